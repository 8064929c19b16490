// The walk of the windows into the page's data refuses, by name, every part the page
// cannot show, and gives ids that do not hang on the order the windows are walked in.
#include "ApplicationWindows.h"
#include "PageWalk.h"
#include "Paragraph.h"
#include "UQuest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// A window of one statement and the "Resultado" button, which the page can show.
std::unique_ptr<QWidget> SmallWindow(const QString& name) {
    // The parent owns each child made below, so returning the window hands the whole tree to the
    // caller. The children are made in keyboard order (label, check box, button), which the case
    // about the keyboard order later breaks.
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    window->resize(400, 200);
    auto* label = new QLabel(QStringLiteral("Marque as frases."), window.get());
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(8, 0, 300, 13);
    auto* box = new QCheckBox(QStringLiteral("Uma frase"), window.get());
    box->setObjectName(QStringLiteral("CheckBox1"));
    box->setGeometry(8, 31, 230, 18);
    // The number marks the box as a statement. Without it, or with one outside the catalogue, the
    // walk would refuse the window before a test reached its own point.
    box->setProperty(StatementProperty, 1);
    auto* button = new QPushButton(QStringLiteral("Resultado"), window.get());
    button->setObjectName(QStringLiteral("BitBtn1"));
    button->setGeometry(300, 4, 85, 25);
    button->setProperty(ActionProperty, QStringLiteral("result"));
    return window;
}

using Change = std::function<void(QWidget&)>;

} // namespace

// Lets Qt Test carry a Change in a data column. It specialises a Qt template, so it has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class PageDataTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. Each row spoils a fresh valid window in one way and gives the whole message
    // expected.
    void refusesWhatThePageCannotShowByName_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a kind of widget it has no element for") << Change([](QWidget& window) {
            (new QSlider(&window))->setObjectName(QStringLiteral("Slider1"));
        }) << QStringLiteral("Slider1 is a QSlider, which the page cannot show");
        // No ActionProperty is set on this button, and that alone makes it unknown.
        QTest::newRow("a button that does nothing it knows") << Change([](QWidget& window) {
            (new QPushButton(QStringLiteral("Ajuda"), &window))
                ->setObjectName(QStringLiteral("BitBtn9"));
        }) << QStringLiteral("BitBtn9 does nothing the page knows");
        QTest::newRow("a check box that is no statement") << Change([](QWidget& window) {
            window.findChild<QCheckBox*>()->setProperty(StatementProperty, 81);
        }) << QStringLiteral("CheckBox1 is no statement of the catalogue");
        // With its object name emptied, the label can only be told by its class and by the window
        // it is in.
        QTest::newRow("a widget with no name")
            << Change([](QWidget& window) { window.findChild<QLabel*>()->setObjectName({}); })
            << QStringLiteral("a QLabel of Window has no name");
        QTest::newRow("a keyboard order that is not the creation order")
            << Change([](QWidget& window) {
                   auto* second = new QCheckBox(QStringLiteral("Outra frase"), &window);
                   second->setObjectName(QStringLiteral("CheckBox2"));
                   second->setProperty(StatementProperty, 2);
                   // Moves the button to just after the new box. Creation order is CheckBox1,
                   // BitBtn1, CheckBox2; the keyboard order becomes CheckBox1, CheckBox2, BitBtn1.
                   QWidget::setTabOrder(second, window.findChild<QPushButton*>());
               })
            << QStringLiteral("the keyboard order of Window is not its creation order");
    }

    void refusesWhatThePageCannotShowByName() {
        QFETCH(Change, change);
        QFETCH(QString, refusal);
        const auto window = SmallWindow(QStringLiteral("Window"));
        change(*window);
        // Built after the change, so it is given the window as the walk will find it.
        PageIds ids(*window);
        try {
            (void)WalkWindow(*window, QStringLiteral("main"), QStringLiteral("questionnaire"), ids);
            // Reached only when the walk throws nothing, so a window wrongly accepted fails the
            // row.
            QFAIL("the walk took the window");
        } catch (const PageError& error) {
            QCOMPARE(QString::fromStdString(error.what()), refusal);
        }
    }

    void givesIdsWhateverOrderTheWindowsAreWalkedIn() {
        const auto main = SmallWindow(QStringLiteral("Form1"));
        const auto dialog = SmallWindow(QStringLiteral("Form2"));
        // Flattens a window to its ids in control order, with a paragraph's lines right after the
        // paragraph, so comparing two lists checks order as well as names.
        const auto idsOf = [](const PageWindow& window) {
            QStringList ids;
            for (const auto& control : window.controls) {
                ids << control->id;
                if (const auto* paragraph = dynamic_cast<const ParagraphControl*>(control.get()))
                    for (const ParagraphControl::Line& line : paragraph->lines)
                        ids << line.id;
            }
            return ids;
        };
        // Both PageIds start from the main window, and each serves both walks; only the order of
        // the walks differs.
        PageIds mainFirst(*main);
        const PageWindow main1 = WalkWindow(*main, QStringLiteral("main"), {}, mainFirst);
        const PageWindow dialog1 = WalkWindow(*dialog, QStringLiteral("dialog"), {}, mainFirst);
        PageIds dialogFirst(*main);
        const PageWindow dialog2 = WalkWindow(*dialog, QStringLiteral("dialog"), {}, dialogFirst);
        const PageWindow main2 = WalkWindow(*main, QStringLiteral("main"), {}, dialogFirst);
        QCOMPARE(idsOf(main1), idsOf(main2));
        QCOMPARE(idsOf(dialog1), idsOf(dialog2));
        // Both windows hold a Label1: the dialog's takes its window's name as a prefix, while the
        // main window's stays bare.
        QVERIFY(idsOf(dialog1).contains(QStringLiteral("Form2_Label1")));
        QVERIFY(idsOf(main1).contains(QStringLiteral("Label1")));
    }

    // Each window's text, its paragraphs in order, describes the control it opens on, as
    // a desktop reader says it with the window; the result window's first box brings its
    // own lines, in their place.
    void describesTheControlAWindowOpensOnByTheWindowsText() {
        ApplicationWindows windows;
        // One PageIds serves both walks, as the two windows share a page.
        PageIds ids(windows.questionnaire);
        const PageWindow questionnaire = WalkWindow(windows.questionnaire, QStringLiteral("main"),
                                                    QStringLiteral("questionnaire"), ids);
        const PageWindow result =
            WalkWindow(windows.result, QStringLiteral("dialog"), QStringLiteral("result"), ids);
        QCOMPARE(questionnaire.opening, QStringLiteral("Form1Text1"));
        // The opening is a list of ids parted by spaces, and their order counts.
        QCOMPARE(result.opening, QStringLiteral("Form2Text1 Memo1Lines Form2Text2"));
    }
};

// Supplies main() with the application object that widgets need before they are made.
QTEST_MAIN(PageDataTest)
#include "page_data_test.moc"
