/*
 * Builds the result window once and fills it anew for each result. The questionnaire passes ranked
 * lines to AppendLine(), which adds them to the read-only box of that rank, then calls
 * ShowModal(). OK empties the boxes and closes the window, and the closing signal lets the
 * questionnaire take the keyboard back.
 */
#include "UResul.h"

#include "DesignWidgets.h"
#include "PageRoles.h"
#include "ReaderAccess.h"
#include "WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

TForm2* Form2 = nullptr;

namespace {

constexpr QSize ClientSize{400, 511};

struct MemoDesign {
    int top;
    QColor textColour;
    const char* accessibleName;
};
constexpr int MemoLeft = 16;
constexpr QSize MemoSize{361, 89};
// Indexed by rank, best first. Each box is 89 high and the tops are 104 apart, leaving 15 pixels
// between boxes: 48 + 89 = 137, and the next starts at 152.
const std::array<MemoDesign, assessment::RankCount> MemoDesigns = {{
    {48, QColor(Qt::white), "1ª área de interesse"},
    {152, QColor(0x00, 0xFF, 0x00), "2ª área de interesse"},
    {256, QColor(0xFF, 0xFF, 0x00), "3ª área de interesse"},
}};

constexpr QPoint HeadingPlace{16, 16};
constexpr int AdviceLeft = 16;
constexpr int AdviceTop = 360;
// Six lines from 360 put the last at 360 + 5 * 16 = 440, above the button at 472. The web page
// joins labels into one paragraph only while the gap between them is at most 3 pixels.
constexpr int AdviceLineStep = 16;
// One paragraph, broken where the design breaks it.
const std::array<const char*, 6> AdviceLines = {
    "Sentir atração por áreas muito diferentes é bastante comum.",
    "Quem gosta de ciências exatas e também se interessa pelas ciências",
    "humanas deve pensar em profissões que unam os dois campos, como",
    "estatística e ciências sociais. Quem se interessa por negócios e por",
    "questões sociais deve conhecer a economia, o urbanismo e as leis",
    "trabalhistas, por exemplo",
};

// The type is tested first because the cast below is valid only for a key event.
bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Resultado"));
    setFont(DesignFont(11));
    resize(ClientSize);

    CreateDesignLabel(this, QStringLiteral("Label1"), HeadingPlace,
                      QStringLiteral("Estas são, pela ordem, as áreas que mais "
                                     "despertam seu interesse."));

    for (std::size_t rank = 0; rank < Memos.size(); ++rank) {
        const MemoDesign& design = MemoDesigns[rank];
        // The parent is given at construction because the screen-reader factory recognises a
        // result box by its TForm2 parent.
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Memo%1").arg(rank + 1));
        memo->setAccessibleName(QString::fromUtf8(design.accessibleName));
        memo->setGeometry(QRect(QPoint(MemoLeft, design.top), MemoSize));
        memo->setReadOnly(true);
        // Must follow setReadOnly(), which sets these flags itself; keyboard selection is what
        // lets the caret be moved by keys.
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setTabChangesFocus(true);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, Qt::black);
        palette.setColor(QPalette::Text, design.textColour);
        memo->setPalette(palette);
        memo->installEventFilter(this);
        Memos[rank] = memo;
    }

    for (std::size_t line = 0; line < AdviceLines.size(); ++line) {
        const QPoint place(AdviceLeft, AdviceTop + static_cast<int>(line) * AdviceLineStep);
        // Label1 is the heading, so the advice lines become Label2 to Label7.
        CreateDesignLabel(this, QStringLiteral("Label%1").arg(line + 2), place,
                          QString::fromUtf8(AdviceLines[line]));
    }

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setProperty(ActionProperty, QStringLiteral("ok"));
    Button1->setGeometry(152, 472, 75, 25);
    Button1->setAutoDefault(true); // Enter presses it only while it has the focus
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    Memos[0]->setFocus();
    // Modal to the whole program: open() would make it modal to a parent, and this
    // window has none.
    setWindowModality(Qt::ApplicationModal);
}

TForm2::~TForm2() = default;

// A rank outside the array throws from at(). The first line fills the empty box's only block, so
// no blank line stands above it.
void TForm2::AppendLine(std::size_t rank, const QString& line) {
    QPlainTextEdit* memo = Memos.at(rank);
    memo->appendPlainText(line);
    // The caret at the start of the new line: a screen reader reads from there, all of it.
    QTextCursor caret = memo->textCursor();
    caret.movePosition(QTextCursor::End);
    // Start of block, not of line, as a long text wraps: with "ab" and then "abc" the caret goes
    // from 6 back to 3.
    caret.movePosition(QTextCursor::StartOfBlock);
    memo->setTextCursor(caret);
}

void TForm2::ShowModal() {
    show();
}

// The window is reused and AppendLine() only adds, so text left here would stand above the next
// result.
void TForm2::Button1Click() {
    for (QPlainTextEdit* memo : Memos)
        memo->clear();
    close();
}

void TForm2::setVisible(bool visible) {
    // The base call comes first: hiding sends the readers the news that the call below then
    // corrects.
    QDialog::setVisible(visible);
    if (!visible)
        KeepControlsShownToReaders(*this);
}

void TForm2::showEvent(QShowEvent* event) {
    CentreOnFirstShow(*this);
    QDialog::showEvent(event);
}

// Returning true ends the key press at the box, so it cannot climb to the dialog, whose own Enter
// handling presses a default button.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // A text box keeps Enter for itself, as multi-line boxes do; it never reaches "OK".
    if (IsEnterKey(event) && std::find(Memos.begin(), Memos.end(), watched) != Memos.end())
        return true;
    return QDialog::eventFilter(watched, event);
}
