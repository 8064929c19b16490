/*
 * Exercises the status bar that types two texts in turn, one character a tick, with a label beside
 * them. The phase, the position and the two texts are globals of `assessment` that outlive the
 * windows, so init() puts them at a known start before it opens new windows, and the build's own
 * texts go back after the last test. Tests that need an exact number of ticks call the timer's
 * slot themselves, back to back. Tests of the running program let the real timer work and wait for
 * the position to move.
 */
#include "ApplicationSetup.h"
#include "ModalDriver.h"
#include "ProgramWindows.h"
#include "ScoreTally.h"
#include "UQuest.h"
#include "UResul.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// 48 characters each, like the shipped texts.
const QString Credits = QStringLiteral("Equipe Alfa & Equipe Beta & Equipe Gama & Delta!");
const QString Contact = QStringLiteral("alfa@example.org & beta@example.org & g@x.org.br");

// Counts paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Counts, then passes on the base class's false, so that the watched widget still gets the
    // event and paints; true would swallow it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// QObject has to stay the first base, as moc requires. The fixture's pointers are set by init()
// and null again after cleanup().
class MarqueeTest : public QObject, WindowsFixture {
    Q_OBJECT

    std::string_view savedCredits;
    // Like savedCredits, a view and not a copy: it points at the build's own characters.
    std::string_view savedContact;
    // These two strings own the characters that CreditText and ContactText view during a test, so
    // they are members and not locals of typeTexts().
    std::string keptCredits;
    std::string keptContact;

    // Texts other than the build's, kept here while the status bar reads them.
    void typeTexts(const QString& newCredits, const QString& newContact = Contact) {
        // The strings change first and the views are set after them: assigning to a std::string
        // may move its characters, which would leave a view taken earlier dangling.
        keptCredits = newCredits.toStdString();
        keptContact = newContact.toStdString();
        assessment::CreditText = keptCredits;
        assessment::ContactText = keptContact;
    }

    [[nodiscard]] QLabel* panel(int n) const {
        return form->findChild<QLabel*>(QStringLiteral("stb1Panel%1").arg(n));
    }
    [[nodiscard]] QTimer* timer() const {
        return form->findChild<QTimer*>(QStringLiteral("Timer1"));
    }
    void ticks(int count) {
        // The slot is called directly, without going back to the event loop between calls, so the
        // real timer cannot add a tick to the count.
        for (int i = 0; i < count; ++i)
            form->Timer1Timer();
    }

private slots:
    void initTestCase() {
        SetUpApplication();
        // Read here, before the first init() replaces both texts.
        savedCredits = assessment::CreditText;
        savedContact = assessment::ContactText;
    }
    void init() {
        // What the last test left in the globals is overwritten before the windows exist, so
        // nothing they read while being built or at their first tick comes from that test.
        assessment::MarqueePhase = assessment::TMarqueePhase::Credits;
        assessment::MarqueePos = 1;
        typeTexts(Credits);
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }
    void cleanupTestCase() {
        // The kept strings die with this object; the globals must not go on viewing them.
        assessment::CreditText = savedCredits;
        assessment::ContactText = savedContact;
    }

    void typesTheTextsTheBuildWasGiven() {
        // Set over init()'s texts with the windows already open: the panels are expected to follow
        // the globals as they are at each tick, not as they were at opening.
        assessment::CreditText = savedCredits;
        assessment::ContactText = savedContact;
        // Cuts by code point, as the typing counts characters: an accented letter is one step
        // although UTF-8 stores it in two bytes. A text shorter than the phase stays whole, since
        // substr() stops at its end.
        const auto seen = [](const QString& text) {
            return QString::fromStdU32String(
                text.toStdU32String().substr(0, assessment::PhaseLength - 1));
        };
        ticks(assessment::PhaseLength - 1);
        QCOMPARE(panel(1)->text(), seen(QString::fromUtf8(savedCredits)));
        ticks(assessment::PhaseLength - 1);
        QCOMPARE(panel(0)->text(), QStringLiteral("E-mail"));
        QCOMPARE(panel(1)->text(), seen(QString::fromUtf8(savedContact)));
    }

    void hasTwoPanelsStartingWithTheCreditLabel() {
        QCOMPARE(panel(0)->text(), QStringLiteral("Produzido por:"));
        QVERIFY(panel(1)->text().isEmpty());
        QCOMPARE(panel(0)->width(), 80);
        QVERIFY(panel(0)->fontMetrics().horizontalAdvance(panel(0)->text()) <=
                panel(0)->contentsRect().width());
        auto* bar = form->findChild<QStatusBar*>(QStringLiteral("stb1"));
        QVERIFY(bar->isSizeGripEnabled());
        // The bar takes the lowest 19 pixels: 536 + 19 = 555, the window's height. At 900 by 600
        // it has to move to 600 - 19 = 581 and widen, while the last box stays where it was.
        QCOMPARE(bar->geometry(), QRect(0, 536, 792, 19));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form, ActivationLimit));
        form->resize(900, 600);
        // The new layout may arrive with later events, hence the wait; the comparison after it
        // prints both rectangles should they differ.
        QVERIFY(QTest::qWaitFor([&] { return bar->geometry() == QRect(0, 581, 900, 19); }, 10000));
        QCOMPARE(bar->geometry(), QRect(0, 581, 900, 19));
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("CheckBox80"))->pos(), QPoint(504, 516));
    }

    void timerTicksEveryHundredMillisecondsFromTheStart() {
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 100);
        QVERIFY(!timer()->isSingleShot());
    }

    // The panels show what the core's typing gives, tick for tick, across both phases
    // and into the next cycle; the typing itself is the core's and tested there.
    void eachTickShowsTheCoresTyping_data() {
        QTest::addColumn<int>("tick");
        for (const int tick : {1, 53, 54, 106, 107, 108})
            QTest::addRow("tick %d", tick) << tick;
    }
    void eachTickShowsTheCoresTyping() {
        QFETCH(int, tick);
        timer()->stop();
        ticks(tick);
        const std::string credits = Credits.toStdString();
        const std::string contact = Contact.toStdString();
        // The form's ticks have moved the shared phase and position, so both go back to the start
        // before the core types the same number of ticks into panels of its own. The two runs
        // cannot take turns, as both advance the same globals.
        assessment::MarqueePhase = assessment::TMarqueePhase::Credits;
        assessment::MarqueePos = 1;
        assessment::StatusPanels core;
        for (int i = 0; i < tick; ++i)
            assessment::MarqueeTick(core, credits, contact);
        QCOMPARE(panel(0)->text(), QString::fromStdString(core.label));
        QCOMPARE(panel(1)->text(), QString::fromStdString(core.typed));
    }

    // Screen readers get the whole line as the status bar's text, and nothing of the
    // typing, which would reach them ten times a second.
    void givesScreenReadersTheWholeLineAndNoneOfTheTyping() {
        timer()->stop();
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(form->findChild<QStatusBar*>());
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        // The two-argument arg() fills both places in one pass, so a percent sign and digit within
        // the credits would not be taken for a place.
        QCOMPARE(bar->text(QAccessible::Name),
                 QStringLiteral("Produzido por: %1 E-mail %2").arg(Credits, Contact));
        // The panels are labels inside the bar, yet it must report no children, or a reader
        // walking through it would come upon the typing.
        QCOMPARE(bar->childCount(), 0);

        // A panel asked by itself gives the line too: a label with a name of its own sends
        // no change of name as its text changes (the Orca test hears that none comes).
        ticks(assessment::PhaseLength + 5); // both panels have changed
        for (int n = 0; n < 2; ++n)
            QCOMPARE(QAccessible::queryAccessibleInterface(panel(n))->text(QAccessible::Name),
                     bar->text(QAccessible::Name));
    }

    void keepsTypingWhileTheResultWindowIsOpen() {
        QVERIFY(windows->ShowQuestionnaire());
        const std::int32_t before = assessment::MarqueePos;
        WhileModal([&] { result->ShowModal(); },
                   [&] {
                       // Three steps of the real 100 ms timer, to show that it goes on under a
                       // modal window. A failed check leaves this lambda only, before the close();
                       // WhileModal then closes the window at its time limit.
                       QVERIFY(QTest::qWaitFor([&] { return assessment::MarqueePos >= before + 3; },
                                               10000));
                       result->close();
                   });
    }

    void aTickRepaintsOnlyTheStatusBar() {
        form->show();
        // Becoming active repaints the focused box: that must come before the count.
        QVERIFY(WaitUntilActive(form));
        timer()->stop();
        // Paints still pending from the showing must not count against the ticks.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        auto* bar = form->findChild<QStatusBar*>(QStringLiteral("stb1"));
        PaintCounter outside;
        QList<QRect> places;
        // Direct children only, so the panels nested in the bar are not counted as outside it.
        const QList<QWidget*> others = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* widget : others) {
            if (widget != bar) {
                widget->installEventFilter(&outside);
                places << widget->geometry();
            }
        }
        // A real window may be exposed in several passes: wait until no paint has come
        // for a quarter of a second.
        QElapsedTimer quiet;
        quiet.start();
        int seen = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Each new paint restarts the quarter second; a window that never settles fails at
                // ten seconds.
                if (outside.paints == seen)
                    return quiet.elapsed() >= 250;
                seen = outside.paints;
                quiet.restart();
                return false;
            },
            10000));
        outside.paints = 0;
        PaintCounter inside;
        panel(1)->installEventFilter(&inside);
        // 120 ticks run through both phases and into the next cycle, so the change of label is
        // covered too. Events are processed after each tick, or Qt would merge the paints of
        // several.
        for (int tick = 0; tick < 120; ++tick) {
            form->Timer1Timer();
            QApplication::processEvents();
        }
        // Without this a window that paints nothing at all would pass the next check.
        QVERIFY(inside.paints > 0);
        QCOMPARE(outside.paints, 0);
        QList<QRect> after;
        for (QWidget* widget : others)
            if (widget != bar)
                after << widget->geometry();
        QCOMPARE(after, places);
    }

    void doubleClickShowsTheMotto_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("closeBy");
        // Three targets by four ways of closing make twelve rows. The panels are named besides the
        // bar because each lies over it and gets the mouse first.
        for (const char* target : {"stb1", "stb1Panel0", "stb1Panel1"})
            for (const char* closeBy : {"Enter", "Escape", "OK", "close box"})
                QTest::addRow("%s, %s", target, closeBy) << target << closeBy;
    }
    void doubleClickShowsTheMotto() {
        QFETCH(QString, target);
        QFETCH(QString, closeBy);
        QVERIFY(windows->ShowQuestionnaire());
        auto* widget = form->findChild<QWidget*>(target);
        QVERIFY(widget);
        const std::int32_t before = assessment::MarqueePos;
        WhileModal(
            [&] { QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(4, 4)); },
            [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), QStringLiteral("Quelvane"));
                QCOMPARE(box->text(), MottoText);
                QCOMPARE(box->icon(), QMessageBox::NoIcon);
                QCOMPARE(box->buttons().size(), 1);
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
                // QMessageBox ignores its close box when it has no escape button, so the last two
                // ways of closing depend on this.
                QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ok));
                QVERIFY(QTest::qWaitFor([&] { return assessment::MarqueePos != before; }, 10000));
                if (closeBy == "Enter")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                else if (closeBy == "Escape")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                else if (closeBy == "OK")
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                else
                    box->close();
            });
        // Neither the double click nor the key that closed the box may have reached the statements
        // or opened the result.
        QCOMPARE(assessment::AreaScores, (std::array<std::int32_t, assessment::AreaCount>{}));
        QVERIFY(!result->isVisible());
    }
};

// Creates the application object and runs the private slots. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MarqueeTest)
#include "marquee_test.moc"
