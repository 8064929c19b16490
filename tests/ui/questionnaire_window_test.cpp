/*
 * Drives the questionnaire as a user would, with clicks and keys, and checks what follows in three
 * places: the ticked boxes, the global `AreaScores` and the text boxes of the result window. Each
 * tick or untick moves one area's counter, the result button turns the counters into ranked lines,
 * and the clear button takes the ticks back. Every test starts with zeroed counters and new
 * windows, the questionnaire shown and active, because keys go to the widget with the focus. Fixed
 * positions, sizes, captions and the tab order are compared with the design's numbers.
 */
#include "ApplicationSetup.h"
#include "AreaTexts.h"
#include "ModalDriver.h"
#include "ProgramWindows.h"
#include "ScoreTally.h"
#include "StatementCatalogue.h"
#include "UQuest.h"
#include "UResul.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>

using assessment::AreaScores;

namespace {

using Scores = std::array<std::int32_t, assessment::AreaCount>;

// Areas are numbered from 1 and the table from 0: area 8 is entry 7. Area 0 must not be passed, as
// -1 becomes a huge index when cast to size_t.
QString AreaText(int area) {
    return QString::fromUtf8(assessment::AreaTexts[static_cast<std::size_t>(area - 1)]);
}

} // namespace

// Statements, areas and memos are named by numbers from 1 here, while `AreaScores` and the result
// window's AppendLine() count from 0.
class QuestionnaireWindowTest : public QObject, WindowsFixture {
    Q_OBJECT

    [[nodiscard]] QPushButton* button(const char* name) const {
        // Found by object name, so a button renamed in the form shows up as a null pointer at run
        // time and not as a compile error.
        return form->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    [[nodiscard]] QPlainTextEdit* memo(int n) const {
        return result->findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(n));
    }
    // Real clicks, which flip a box: the same number given twice leaves it as it was. The point
    // (8, 9) is at the left end and half the height of an 18-pixel box, on the part that reacts to
    // the mouse whatever the caption's length.
    void tick(std::initializer_list<int> statements) {
        for (const int n : statements)
            QTest::mouseClick(statement(n), Qt::LeftButton, {}, QPoint(8, 9));
    }
    // Runs `action`; true if it opened the result window, which is then closed by its
    // close box.
    static bool opensResult(const std::function<void()>& action) {
        // The action has to return with the window still open, since the active modal widget is
        // looked up only afterwards.
        action();
        QApplication::processEvents();
        QWidget* modal = QApplication::activeModalWidget();
        // Whatever modal window came up is closed, the result or another, or it would block the
        // input of the steps that follow.
        if (modal != nullptr)
            modal->close();
        return modal != nullptr && modal == Form2;
    }
    void resultada(const std::function<void()>& whileOpen) {
        // `whileOpen` has to close the result window itself; WhileModal waits for that and fails
        // the test if it stays open.
        WhileModal([&] { QTest::mouseClick(button("BitBtn1"), Qt::LeftButton); }, whileOpen);
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() {
        // The counters are global and outlive the windows: ticks left by the last test would
        // otherwise count in this one, whose new boxes all start unticked.
        AreaScores.fill(0);
        OpenWindows();
        // A failure here makes Qt Test skip the test function, which could not rely on the focus.
        QVERIFY(windows->ShowQuestionnaire());
    }
    void cleanup() { CloseWindows(); }

    // On Windows 11 Qt 6.7 and later would choose a style of other metrics, which the
    // fixed layout is not drawn for; the style is the Vista one on every version.
    void drawsWithTheVistaStyleOnWindows() {
#ifdef Q_OS_WIN
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
#else
        QSKIP("the Windows styles exist on Windows only");
#endif
    }

    // Each size is the 16-pixel design enlarged by a whole factor, one square block a
    // design pixel, centred with a transparent border where the factor is not exact.
    void windowIconIsTheDesignAtEverySize() {
        // The toolkit hands out an icon's pixmaps at the display's scale.
        if (qApp->devicePixelRatio() != 1.0)
            QSKIP("the icon's stored sizes are read at scale 1");
        const QIcon icon = QApplication::windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
        // The smallest pixmap serves as the design that every size is compared with.
        const QImage design = icon.pixmap(QSize(16, 16)).toImage();
        for (const QSize size : sizes) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            // Whole-number division: 24 pixels give a factor of 1 and a border of (24 - 16) / 2 =
            // 4, while 48 give a factor of 3 and no border.
            const int scale = size.width() / 16;
            const int border = (size.width() - 16 * scale) / 2;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const bool inside = x >= border && y >= border && x < border + 16 * scale &&
                                        y < border + 16 * scale;
                    // Maps a pixel back to the design pixel whose block it lies in: at 32 pixels x
                    // = 5 gives 5 / 2 = 2. In the border the value must be 0, which is fully
                    // transparent, as pixel() includes the alpha.
                    const QRgb expected =
                        inside ? design.pixel((x - border) / scale, (y - border) / scale) : 0;
                    if (image.pixel(x, y) != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 px icon differs at %2,%3")
                                             .arg(size.width())
                                             .arg(x)
                                             .arg(y)));
                }
            }
        }
    }

    void hasTheDesignedWindowSettings() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Quelvane"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quelvane"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(QUELVANE_PROJECT_VERSION));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(form->size(), QSize(792, 555));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // pixelSize() is -1 for a font set in points, so this holds the unit as well as the size.
        QCOMPARE(form->font().pixelSize(), 11);
        // The virtual geometry spans all screens of the desktop, so with two side by side the
        // centre is that of both together.
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // The size centred is 8 wider and 27 higher than the 792 by 555 checked above; centring
        // the form's own size would give another position.
        QCOMPARE(form->pos(), DesktopCentre(desktop, QSize(800, 582)));
    }

    void startsWithEveryStatementUntickedAndTheFocusOnTheFirst() {
        for (int n = 1; n <= 80; ++n)
            QVERIFY(!statement(n)->isChecked());
        QCOMPARE(QApplication::focusWidget(), statement(1));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("stb1Panel0"))->text(),
                 QStringLiteral("Produzido por:"));
        QVERIFY(!result->isVisible());
    }

    // The rows take the ends of each column, the boxes wider than 230 and those out of step.
    // Columns 1 and 2 hold 27 boxes and column 3 holds 26 over the same height, so its rows lie
    // further apart: 516 - 31 = 485 in 25 steps is 19.4 pixels, which puts box 58, three steps
    // down, at 89. Boxes 41 and 42 have changed places.
    void placesTellingStatements_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("1 first of column 1") << 1 << QRect(8, 31, 230, 18);
        QTest::newRow("27 last of column 1, wide") << 27 << QRect(8, 516, 281, 18);
        QTest::newRow("28 first of column 2") << 28 << QRect(292, 31, 230, 18);
        QTest::newRow("42 above 41") << 42 << QRect(292, 274, 230, 18);
        QTest::newRow("41 below 42") << 41 << QRect(292, 292, 230, 18);
        QTest::newRow("54 last of column 2") << 54 << QRect(292, 516, 230, 18);
        QTest::newRow("55 first of column 3") << 55 << QRect(504, 31, 230, 18);
        QTest::newRow("58 in row 4") << 58 << QRect(504, 89, 230, 18);
        QTest::newRow("66 wide") << 66 << QRect(504, 244, 241, 18);
        QTest::newRow("71 wide") << 71 << QRect(504, 341, 281, 18);
        QTest::newRow("75 wide") << 75 << QRect(504, 419, 273, 18);
        QTest::newRow("78 wide") << 78 << QRect(504, 477, 272, 18);
        QTest::newRow("80 last") << 80 << QRect(504, 516, 230, 18);
    }
    void placesTellingStatements() {
        QFETCH(int, n);
        QFETCH(QRect, rect);
        QCOMPARE(statement(n)->geometry(), rect);
    }

    void showsEveryCaptionWholeWithoutOverlap() {
        for (int n = 1; n <= 80; ++n) {
            QCheckBox* box = statement(n);
            // The catalogue is in the order of the statement numbers, so statement n is row n - 1.
            const auto& row = assessment::StatementCatalogue[static_cast<std::size_t>(n - 1)];
            QCOMPARE(box->text(), QString::fromUtf8(row.caption));
            QCOMPARE(box->font().pixelSize(), 8);
            // Builds the message for the two checks below, with the size needed and the size
            // given, so that a failure on another font can be read from the log.
            const auto fits = [box] {
                return QStringLiteral("%1 needs %2x%3 in %4x%5")
                    .arg(box->objectName())
                    .arg(box->sizeHint().width())
                    .arg(box->sizeHint().height())
                    .arg(box->width())
                    .arg(box->height());
            };
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(fits()));
            QVERIFY2(box->sizeHint().height() <= box->height(), qPrintable(fits()));
            // The status bar takes the last 19 pixels, from 536 on. QRect's bottom() is the last
            // row inside: for the lowest boxes 516 + 18 - 1 = 533.
            QVERIFY(box->geometry().bottom() < form->height() - 19);
            // The boxes of neighbouring columns overlap by design; their captions must not.
            const auto visible = [](const QCheckBox* b) { return QRect(b->pos(), b->sizeHint()); };
            // Starting at n + 1 compares each pair once. Captions in column 2 are the ones at
            // risk: a box there reaches 292 + 230 = 522, past column 3's left edge at 504, so only
            // the size hint tells whether the text does.
            for (int other = n + 1; other <= 80; ++other)
                QVERIFY2(!visible(box).intersects(visible(statement(other))),
                         qPrintable(QStringLiteral("%1 and %2").arg(n).arg(other)));
            QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                     box->text());
        }
    }

    // A window for screen readers, whose commands for the title and the status bar look
    // for one. Its instructions are said with the first statement, where the focus is as
    // it opens, and not again once the focus has left it, by Tab or by the result.
    void isAWindowForScreenReadersWithTheInstructionsUntilTheFirstFocusLeaves_data() {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("the result") << "the result";
    }
    void isAWindowForScreenReadersWithTheInstructionsUntilTheFirstFocusLeaves() {
        QFETCH(QString, leaveBy);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quelvane"));
        QVERIFY(window->text(QAccessible::Description).isEmpty());
        const auto text = [this](const char* name) {
            return form->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        // Asks anew at each call, as the description is expected to change while the window is
        // open.
        const auto described = [this](int n) {
            return QAccessible::queryAccessibleInterface(statement(n))
                ->text(QAccessible::Description);
        };
        QCOMPARE(QApplication::focusWidget(), statement(1));
        QCOMPARE(described(1), text("Label1") + ' ' + text("Label2"));
        QVERIFY(described(2).isEmpty());
        if (leaveBy == "Tab") {
            // Away and back again: the first statement has the focus once more, and still must not
            // repeat the instructions.
            QTest::keyClick(statement(1), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), statement(2));
            QTest::keyClick(statement(2), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), statement(1));
        } else {
            // Here the focus leaves because another window takes it, with no move to another
            // statement.
            QVERIFY(opensResult([&] { QTest::keyClick(statement(1), Qt::Key_Return); }));
        }
        QVERIFY(described(1).isEmpty());
    }

    void showsTheInstructionsAndButtonsAsDesigned() {
        const auto* label1 = form->findChild<QLabel*>(QStringLiteral("Label1"));
        const auto* label2 = form->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(label1->text(),
                 QStringLiteral("Este teste ajuda você a indentificar suas áreas de interesse."));
        QCOMPARE(label2->pos(), QPoint(8, 14));
        // A label cuts off what does not fit without any sign, so the text's width is measured;
        // reaching under a button would hide it as well.
        for (const QLabel* label : {label1, label2}) {
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QVERIFY(!label->geometry().intersects(button("BitBtn1")->geometry()));
        }
        QCOMPARE(button("BitBtn1")->geometry(), QRect(536, 4, 85, 25));
        QCOMPARE(button("BitBtn2")->geometry(), QRect(632, 4, 85, 25));
        QCOMPARE(button("BitBtn1")->text(), QStringLiteral("Resultado"));
        QCOMPARE(button("BitBtn2")->text(), QStringLiteral("Limpar"));
        QVERIFY(!button("BitBtn1")->icon().isNull());
        QVERIFY(!button("BitBtn2")->icon().isNull());
    }

    void tabWalksTheDesignedKeyboardOrder() {
        QStringList expected;
        // Statement 58 is left out here because it comes after both buttons in the tab order,
        // although it stands in row 4 of its column.
        for (int n = 2; n <= 80; ++n)
            if (n != 58)
                expected << QStringLiteral("CheckBox%1").arg(n);
        expected << "BitBtn1"
                 << "BitBtn2"
                 << "CheckBox58"
                 << "CheckBox1";
        QStringList walked;
        // The walk starts from statement 1, which has the focus at opening. 78 statements, two
        // buttons, 58 and 1 make 82 steps, and ending on statement 1 shows that the ring closes
        // with no other stop in it.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
        // By keyboard 41 comes before 42, though on screen 42 is the upper one.
        QVERIFY(walked.indexOf("CheckBox41") < walked.indexOf("CheckBox42"));
    }

    void everyStatementMovesExactlyItsOwnAreaCounter() {
        for (int n = 1; n <= 80; ++n) {
            const auto area = assessment::StatementCatalogue[static_cast<std::size_t>(n - 1)].area;
            // The whole array is compared, so a statement that moved a second counter, or the
            // wrong one, fails as well. The second click has to bring it back to all zeros before
            // the next statement is tried.
            Scores expected{};
            expected[assessment::AreaIndex(area)] = 1;
            tick({n});
            QVERIFY2(AreaScores == expected, qPrintable(QStringLiteral("statement %1").arg(n)));
            tick({n});
            QVERIFY2(AreaScores == Scores{}, qPrintable(QStringLiteral("statement %1").arg(n)));
        }
    }

    void spaceTogglesTheFocusedStatement() {
        statement(12)->setFocus();
        QTest::keyClick(statement(12), Qt::Key_Space);
        QVERIFY(statement(12)->isChecked());
        // Statement 12 belongs to area 2, which is counter 1.
        QCOMPARE(AreaScores[1], 1);
        QTest::keyClick(statement(12), Qt::Key_Space);
        QCOMPARE(AreaScores[1], 0);
    }

    void settingAStateItAlreadyHasChangesNothing() {
        // Setting a state a box already has sends no toggled signal. Were it counted, area 3 would
        // stand at -1 here and at 2 after the setChecked(true) below.
        statement(3)->setChecked(false);
        QCOMPARE(AreaScores, Scores{});
        tick({3});
        statement(3)->setChecked(true);
        QCOMPARE(AreaScores[2], 1);
    }

    void enterAndEscapeActByFocusAndModifiers_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("showsResult");
        QTest::addColumn<bool>("clears");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Enter on a statement")
            << "CheckBox5" << int(Qt::Key_Return) << none << true << false;
        // Qt marks keys of the numeric pad with a modifier of its own; unlike Shift, Ctrl and Alt,
        // it must not stop the key from acting.
        QTest::newRow("keypad Enter on a statement")
            << "CheckBox5" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
            << true << false;
        QTest::newRow("Enter on Resultado")
            << "BitBtn1" << int(Qt::Key_Return) << none << true << false;
        // On the clear button Enter presses that button and does not show the result, whereas
        // Escape clears from any of the controls tried.
        QTest::newRow("Enter on Limpar")
            << "BitBtn2" << int(Qt::Key_Return) << none << false << true;
        QTest::newRow("Escape on a statement")
            << "CheckBox5" << int(Qt::Key_Escape) << none << false << true;
        QTest::newRow("Escape on Resultado")
            << "BitBtn1" << int(Qt::Key_Escape) << none << false << true;
        QTest::newRow("Shift+Enter") << "CheckBox5" << int(Qt::Key_Return)
                                     << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
        QTest::newRow("Ctrl+Enter") << "CheckBox5" << int(Qt::Key_Return)
                                    << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false;
        QTest::newRow("Alt+Enter on Resultado")
            << "BitBtn1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false
            << false;
        QTest::newRow("Shift+Escape") << "CheckBox5" << int(Qt::Key_Escape)
                                      << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
        QTest::newRow("Ctrl+Escape")
            << "CheckBox5" << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << false << false;
    }
    void enterAndEscapeActByFocusAndModifiers() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, showsResult);
        QFETCH(bool, clears);
        // One ticked statement makes clearing visible: it is unticked afterwards if, and only if,
        // the key cleared.
        tick({2});
        auto* target = form->findChild<QWidget*>(focus);
        // The click on statement 2 took the focus, so it is moved after the tick and not before.
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        const bool opened =
            opensResult([&] { QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers); });
        QCOMPARE(opened, showsResult);
        QCOMPARE(statement(2)->isChecked(), !clears);
    }

    // Enter and Escape act as the key comes up, once however long it is held, and only
    // where it went down; typed on the control, or on the window as the window system
    // hands keys over.
    void enterAndEscapeActAsTheyAreReleased_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toWindow");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter through the window") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape through the window") << int(Qt::Key_Escape) << true;
    }
    void enterAndEscapeActAsTheyAreReleased() {
        QFETCH(int, key);
        QFETCH(bool, toWindow);
        const auto typed = static_cast<Qt::Key>(key);
        // Looks up the focused widget at each call, so a release goes to whichever control has the
        // focus by then, as it does with a real keyboard. Through the window handle Qt makes that
        // choice itself.
        const auto type = [&](bool press) {
            QWidget* focused = QApplication::focusWidget();
            if (toWindow)
                press ? QTest::keyPress(form->windowHandle(), typed)
                      : QTest::keyRelease(form->windowHandle(), typed);
            else
                press ? QTest::keyPress(focused, typed) : QTest::keyRelease(focused, typed);
        };
        // Escape shows in statement 2 losing its tick, Enter in a modal window coming up; events
        // are processed first so that delayed work counts too.
        const auto acted = [&] {
            QApplication::processEvents();
            return key == Qt::Key_Escape ? !statement(2)->isChecked()
                                         : QApplication::activeModalWidget() != nullptr;
        };
        tick({2});
        statement(2)->setFocus();
        type(true);
        for (int repeat = 0; repeat < 3; ++repeat) {
            // The last argument marks the event as an auto-repeat, as a key held down sends it.
            // QTest's key functions have no such setting, so the event is built by hand.
            QKeyEvent held(QEvent::KeyPress, typed, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(
                toWindow ? static_cast<QObject*>(form->windowHandle()) : statement(2), &held);
        }
        QVERIFY(!acted());
        // The focus moved meanwhile: the release is another control's.
        statement(3)->setFocus();
        // Pressed on statement 2 and released on 3: neither may act.
        type(false);
        QVERIFY(!acted());
        // A release with no press before it, which must not be paired with the earlier one.
        type(false);
        QVERIFY(!acted());
        // A full press and release on statement 3 now. The press alone does nothing yet; the
        // release below has to act, which shows that the abandoned press has not blocked the key
        // for good.
        type(true);
        QVERIFY(!acted());
        if (key == Qt::Key_Escape) {
            type(false);
            QVERIFY(acted());
        } else {
            // Goes through opensResult() so that the window is closed again before cleanup().
            QVERIFY(opensResult([&] { type(false); }));
        }
    }

    void limparUnticksOnlyTheTickedStatementsAndLeavesTheResultBoxes() {
        tick({6, 13, 31, 58});
        // Box 0 of AppendLine() is Memo1. The line is put there by hand, so that it is seen to
        // survive the clearing.
        result->AppendLine(0, QStringLiteral("anterior"));
        // The spies are made after the ticks and so count only what the clear button causes. They
        // are held by pointer because a QSignalSpy can be neither copied nor moved into the
        // vector.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int n = 1; n <= 80; ++n)
            spies.push_back(std::make_unique<QSignalSpy>(statement(n), &QCheckBox::toggled));
        QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
        for (int n = 1; n <= 80; ++n) {
            const bool wasTicked = n == 6 || n == 13 || n == 31 || n == 58;
            // A box that was not ticked must send no signal at all, not even one that leaves its
            // state alone.
            QCOMPARE(spies[static_cast<std::size_t>(n - 1)]->count(), wasTicked ? 1 : 0);
            QVERIFY(!statement(n)->isChecked());
        }
        QCOMPARE(AreaScores, Scores{});
        QCOMPARE(Lines(memo(1)), QStringList{"anterior"});
    }

    // Three ticks of area 8, two of area 2, one of area 5.
    void aTypicalRunShowsTheThreeAreasInOrderAndClearsBackToZero() {
        tick({2, 15, 20, 12, 14, 5});
        resultada([&] {
            QCOMPARE(Lines(memo(1)), QStringList{AreaText(8)});
            QCOMPARE(Lines(memo(2)), QStringList{AreaText(2)});
            QCOMPARE(Lines(memo(3)), QStringList{AreaText(5)});
            QTest::mouseClick(result->findChild<QPushButton*>(QStringLiteral("Button1")),
                              Qt::LeftButton);
        });
        QVERIFY(statement(2)->isChecked());
        // Closing the result leaves the ticks and the counters: 2 for area 2, 1 for area 5 and 3
        // for area 8, until the clear button takes them back.
        QCOMPARE(AreaScores, (Scores{0, 2, 0, 0, 1, 0, 0, 3}));
        QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
        QCOMPARE(AreaScores, Scores{});
        for (int n = 1; n <= 80; ++n)
            QVERIFY(!statement(n)->isChecked());
    }

    void resultadoAgainAfterTheCloseBoxAddsASecondSetOfLines() {
        tick({7, 8, 3});
        // The close box leaves the lines in the result window, so the next run adds its own below
        // them: the area comes twice in each box.
        resultada([&] { result->close(); });
        resultada([&] {
            QCOMPARE(Lines(memo(1)), (QStringList{AreaText(1), AreaText(1)}));
            QCOMPARE(Lines(memo(2)), (QStringList{AreaText(3), AreaText(3)}));
            // Button1 also closes the window but empties its boxes, which is why the third run
            // shows a single line again.
            result->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        resultada([&] {
            QCOMPARE(Lines(memo(1)), QStringList{AreaText(1)});
            result->close();
        });
    }

    void aRankWithoutAnAreaShowsNoLine() {
        // With equal counts the lower area number takes the first box. The tied area does not move
        // on to the second, which stays empty like the third.
        tick({4, 6}); // areas 4 and 6 tied at 1
        resultada([&] {
            QCOMPARE(Lines(memo(1)), QStringList{AreaText(4)});
            QVERIFY(memo(2)->toPlainText().isEmpty());
            QVERIFY(memo(3)->toPlainText().isEmpty());
            result->close();
        });
    }
};

QTEST_MAIN(QuestionnaireWindowTest)
#include "questionnaire_window_test.moc"
