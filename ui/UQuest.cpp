#include "UQuest.h"

#include "ApplicationSetup.h"
#include "BuildSettings.h"
#include "BuiltInPictures.h"
#include "DesignWidgets.h"
#include "QuestionnaireGrid.h"
#include "Ranking.h"
#include "ScoreTally.h"
#include "StatementCatalogue.h"
#include "UResul.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

using assessment::InterestArea;

TForm1* Form1 = nullptr;

const QString MottoText = QStringLiteral("O fracasso é o sucesso quando aprendemos com ele.");

namespace {

constexpr QSize ClientSize{792, 555};

// The window's parts in creation order, which is the keyboard's, the one "Limpar" walks
// and the web page's markup: the statements in number order, the buttons, then the one
// statement the design created after them.
constexpr int LateStatement = 58;

struct ButtonDesign {
    QPushButton* TForm1::*button;
    const char* name;
    const char* glyph; // the stock kind's picture
    const char* caption;
    QRect place;
    void (TForm1::*click)();
    const char* action; // on the page
};
constexpr int StatusBarHeight = 19;
constexpr int PhaseLabelWidth = 80;
constexpr int PanelMargin = 2;

using AreaHandler = void (TForm1::*)(QCheckBox*);
// In area order: every statement reports its tick through the handler of its area.
constexpr std::array<AreaHandler, assessment::AreaCount> AreaHandlers{
    &TForm1::CheckBox7Click,  &TForm1::CheckBox12Click, &TForm1::CheckBox3Click,
    &TForm1::CheckBox4Click,  &TForm1::CheckBox5Click,  &TForm1::CheckBox6Click,
    &TForm1::CheckBox11Click, &TForm1::CheckBox27Click,
};

// The platform's status-bar font, made smaller by half points only where the phase labels
// would not fit their panel: the largest such size. Each size tried loads a font, so the
// search starts from the size that the width at the platform's size points to.
QFont StatusBarFont(const QWidget& bar, int textWidth) {
    QFont font = QApplication::font(&bar);
    font.setResolveMask(QFont::AllPropertiesResolved);
    const qreal platformSize = font.pointSizeF();
    const auto widestAt = [&font](qreal size) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        return std::max(metrics.horizontalAdvance(QString::fromUtf8(assessment::CreditLabelText)),
                        metrics.horizontalAdvance(QString::fromUtf8(assessment::ContactLabelText)));
    };
    constexpr qreal Smallest = 6;
    const int widest = widestAt(platformSize);
    if (widest <= textWidth || platformSize <= Smallest)
        return font;
    // Half points below the platform's size, from the estimate: down while too wide, then
    // up while the next size still fits.
    const auto sizeAt = [platformSize](int step) { return platformSize - 0.5 * step; };
    const int lastStep = static_cast<int>(std::ceil((platformSize - Smallest) / 0.5));
    int step = std::clamp(
        static_cast<int>(std::ceil((platformSize - platformSize * textWidth / widest) / 0.5)), 1,
        lastStep);
    while (step < lastStep && widestAt(sizeAt(step)) > textWidth)
        ++step;
    while (step > 1 && widestAt(sizeAt(step - 1)) <= textWidth)
        --step;
    font.setPointSizeF(sizeAt(step));
    return font;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle);
    setFont(DesignFont(11));
    resize(ClientSize);

    const QLabel* intro =
        CreateDesignLabel(this, QStringLiteral("Label1"), {8, 0},
                          QStringLiteral("Este teste ajuda você a indentificar suas áreas de "
                                         "interesse."));
    const QLabel* task =
        CreateDesignLabel(this, QStringLiteral("Label2"), {8, 14},
                          QStringLiteral("Sem pensar nos motivos de sua escolha, marque na lista "
                                         "abaixo as frases que mais chamaram sua atenção"));
    QCheckBox* first = nullptr;
    for (int n = 1; n <= assessment::StatementCount; ++n) {
        if (n == LateStatement)
            continue;
        QCheckBox* box = CreateStatement(n);
        if (!first)
            first = box;
    }
    // The stock glyphs are fixed pictures, never looked up in the desktop's icon theme.
    const std::array<ButtonDesign, 2> buttons{{
        {&TForm1::BitBtn1,
         "BitBtn1",
         "yes",
         "Resultado",
         {536, 4, 85, 25},
         &TForm1::BitBtn1Click,
         "result"},
        {&TForm1::BitBtn2,
         "BitBtn2",
         "cancel",
         "Limpar",
         {632, 4, 85, 25},
         &TForm1::BitBtn2Click,
         "clear"},
    }};
    for (const ButtonDesign& design : buttons) {
        auto* button =
            new QPushButton(BuiltInIcon(design.glyph), QString::fromUtf8(design.caption), this);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setGeometry(design.place);
        button->setProperty(ActionProperty, QString::fromLatin1(design.action));
        connect(button, &QPushButton::clicked, this, design.click);
        this->*design.button = button;
    }
    CreateStatement(LateStatement);
    CreateStatusBar();
    DockStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    // What to do, said by a screen reader with the first statement, where the focus is as
    // the window opens, and not with the others; gone once the focus leaves it (by Tab, or
    // as the result opens), so that coming back does not say it again. Orca 48 no longer
    // says a window's own description as it opens.
    first->setAccessibleDescription(intro->text() + QLatin1Char(' ') + task->text());
    first->installEventFilter(this);
    instructed = first;
    first->setFocus();
}

TForm1::~TForm1() = default;

QCheckBox* TForm1::CreateStatement(int n) {
    const assessment::Statement& statement =
        assessment::StatementCatalogue[static_cast<std::size_t>(n - 1)];
    auto* box = new QCheckBox(QString::fromUtf8(statement.caption), this);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
    box->setProperty(StatementProperty, n);
    box->setFont(DesignFont(8));
    box->setGeometry(StatementRect(n));
    // toggled() fires on every real change, by the user or the program, and never else.
    const AreaHandler handler = AreaHandlers[assessment::AreaIndex(statement.area)];
    connect(box, &QCheckBox::toggled, this, [this, box, handler] { (this->*handler)(box); });
    return box;
}

void TForm1::CreateStatusBar() {
    stb1 = new QStatusBar(this);
    stb1->setObjectName(QStringLiteral("stb1"));
    stb1->setSizeGripEnabled(true);
    stb1->setFont(StatusBarFont(*stb1, PhaseLabelWidth - 2 * PanelMargin));
    const assessment::StatusPanels initial;
    const std::array<QString, 2> initialTexts{QString::fromStdString(initial.label),
                                              QString::fromStdString(initial.typed)};
    const std::array<const char*, 2> shows{"label", "typed"};
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        auto* panel = new QLabel(initialTexts[i], stb1);
        panel->setObjectName(QStringLiteral("stb1Panel%1").arg(i));
        panel->setProperty(PanelProperty, QString::fromLatin1(shows[i]));
        panel->setTextFormat(Qt::PlainText);
        panel->setContentsMargins(PanelMargin, 0, PanelMargin, 0);
        Panels[i] = panel;
    }
    Panels[0]->setFixedWidth(PhaseLabelWidth);
    // The typed text never resizes its panel, so a tick repaints that panel alone.
    Panels[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stb1->addWidget(Panels[0]);
    stb1->addWidget(Panels[1], 1);
    // Readers get the whole line, and the panels' typing sends them nothing: a label with a
    // name of its own announces no change of its text.
    const QString line = QString::fromStdString(
        assessment::CreditLine(assessment::CreditText, assessment::ContactText));
    stb1->setAccessibleName(line);
    for (QLabel* panel : Panels)
        panel->setAccessibleName(line);
    stb1->installEventFilter(this);
    for (QWidget* part : stb1->findChildren<QWidget*>())
        part->installEventFilter(this);
}

void TForm1::CheckBox7Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::Arts, Sender->isChecked());
}
void TForm1::CheckBox12Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::ExactSciences, Sender->isChecked());
}
void TForm1::CheckBox3Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::LifeAndHealth, Sender->isChecked());
}
void TForm1::CheckBox4Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::Communications, Sender->isChecked());
}
void TForm1::CheckBox5Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::PeopleAndCommunity, Sender->isChecked());
}
void TForm1::CheckBox6Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::Business, Sender->isChecked());
}
void TForm1::CheckBox11Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::SocietyAndEnvironment, Sender->isChecked());
}
void TForm1::CheckBox27Click(QCheckBox* Sender) {
    assessment::AdjustAreaScore(InterestArea::Engineering, Sender->isChecked());
}

void TForm1::BitBtn1Click() {
    const assessment::ResultLines lines = assessment::RankResultLines();
    for (std::size_t rank = 0; rank < lines.size(); ++rank)
        if (lines[rank])
            Form2->AppendLine(rank, QString::fromStdString(*lines[rank]));
    // The keyboard comes back here when it closes, as Enter and Escape act on this window
    // again; not every platform hands the activation back by itself (the browser's does
    // not).
    connect(Form2, &QDialog::finished, this, &QWidget::activateWindow, Qt::SingleShotConnection);
    Form2->ShowModal();
}

void TForm1::BitBtn2Click() {
    for (QObject* child : children())
        if (auto* box = qobject_cast<QCheckBox*>(child))
            box->setChecked(false);
}

void TForm1::Timer1Timer() {
    // Panel 1's own text is what the tick appends to.
    assessment::StatusPanels panels{Panels[0]->text().toStdString(),
                                    Panels[1]->text().toStdString()};
    const assessment::StatusPanels before = panels;
    assessment::MarqueeTick(panels, assessment::CreditText, assessment::ContactText);
    // The label changes twice a cycle: only what changed is set, and repainted.
    if (panels.label != before.label)
        Panels[0]->setText(QString::fromStdString(panels.label));
    if (panels.typed != before.typed)
        Panels[1]->setText(QString::fromStdString(panels.typed));
}

void TForm1::stb1DblClick() {
    ShowMotto();
}

QMessageBox* TForm1::ShowMotto() {
    // Parentless, so that it centres on the screen; modal to the whole program.
    auto* box = new QMessageBox(QMessageBox::NoIcon, ApplicationTitle, MottoText, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("MottoBox"));
    box->setWindowModality(Qt::ApplicationModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    // A screen reader that takes the box's opening for a mouse action reads only the
    // focused button; the motto comes with it.
    box->button(QMessageBox::Ok)->setAccessibleDescription(MottoText);
    connect(box, &QDialog::finished, this, &QWidget::activateWindow);
    connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->show();
    return box;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const bool plain =
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // "Resultado" is the default button, but a button with the focus takes Enter itself.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused != nullptr ? focused : BitBtn1)->click();
        return;
    }
    case Qt::Key_Escape:
        BitBtn2->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm1::DockStatusBar() {
    stb1->setGeometry(0, height() - StatusBarHeight, width(), StatusBarHeight);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    DockStatusBar();
    QWidget::resizeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    CentreOnFirstShow(*this);
    QWidget::showEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == instructed && event->type() == QEvent::FocusOut) {
        instructed->setAccessibleDescription({});
        instructed->removeEventFilter(this);
        instructed = nullptr;
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        stb1DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
