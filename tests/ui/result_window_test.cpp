/*
 * Builds the result window afresh for each test and checks its layout, the way its boxes fill,
 * what screen readers hear, its focus and keys, and its ways of closing. A test first puts lines
 * into the boxes through AppendLine where it needs them, then either inspects the form directly or
 * opens it with WhileModal, which takes one lambda that opens the window and one that acts on it
 * while it is open. What must survive or vanish at a closing is checked after WhileModal or in a
 * further opening of the same form. The tests share the form, the Form2 pointer to it and the map
 * of accessibility events, all of which are reset between tests.
 */
#include "ApplicationSetup.h"
#include "AreaTexts.h"
#include "DesignWidgets.h"
#include "ModalDriver.h"
#include "ProgramWindows.h"
#include "UResul.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <map>
#include <memory>

namespace {

// The last word readers got of each object: shown or hidden.
std::map<QObject*, QAccessible::Event> LastShownOrHidden;

// Each event overwrites the one before it for the same object, so the map ends up with the last
// word and not a history. The objects serve as keys only and are not dereferenced through the map.
void RecordShownOrHidden(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide)
        LastShownOrHidden[event->object()] = event->type();
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for its
// namesake, which then runs once for each row, with init and cleanup around each run.
class ResultWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm2> form;

    // Counts from 1, as the object names do, while AppendLine counts ranks from 0: rank 0 is
    // written to Memo1. The result is null if no such box exists.
    [[nodiscard]] QPlainTextEdit* memo(int n) const {
        return form->findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(n));
    }
    [[nodiscard]] QPushButton* ok() const {
        return form->findChild<QPushButton*>(QStringLiteral("Button1"));
    }
    // Marks the text with the box number, so that a line in the wrong box shows up: "texto"
    // becomes "texto 1" in Memo1 and "texto 3" in Memo3.
    void fillEachBoxWith(const QString& line) {
        // The line must hold no place marker such as %1, because the second arg call would fill
        // that one in instead of the number.
        for (std::size_t rank = 0; rank < 3; ++rank)
            form->AppendLine(rank, QStringLiteral("%1 %2").arg(line).arg(rank + 1));
    }
    // Sends the key to whatever has the focus, as a keyboard would, so a wrong focus makes the
    // calling test fail too. A failing QVERIFY here is recorded but leaves only this helper; the
    // caller goes on.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Gives an empty name when nothing has the focus, so that a comparison fails with a readable
    // message instead of dereferencing null.
    [[nodiscard]] static QString focusName() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private slots:
    // Runs once, before init builds the first form, so that every form is created under the
    // program's application settings.
    void initTestCase() { SetUpApplication(); }
    void init() {
        form = std::make_unique<TForm2>();
        // Form2 only borrows the form; the unique_ptr owns it.
        Form2 = form.get();
    }
    // Runs after a failed or skipped test as well. The recorder goes first, so that destroying the
    // form cannot add entries to the map, and Form2 is cleared before the object it points to is
    // gone.
    void cleanup() {
        QAccessible::installUpdateHandler(nullptr);
        LastShownOrHidden.clear();
        Form2 = nullptr;
        form.reset();
    }

    void hasTheDesignedWindowSettings() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Resultado"));
        QCOMPARE(form->size(), QSize(400, 511));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(!form->isVisible());
        QCOMPARE(form->font().pixelSize(), 11);
        // QFontInfo tells the family really in use, not the one asked for, so a silent replacement
        // by some other font fails here.
        QVERIFY((DesignFaces() << QStringLiteral("Liberation Sans"))
                    .contains(QFontInfo(form->font()).family()));
    }

    // The boxes are 89 high and start 104 apart, which leaves a gap of 15 between them. They
    // differ only in place and text colour; the remaining checks hold for all three.
    void placesEachControlAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QColor>("text");
        QTest::newRow("Memo1") << "Memo1" << QRect(16, 48, 361, 89) << QColor(255, 255, 255);
        QTest::newRow("Memo2") << "Memo2" << QRect(16, 152, 361, 89) << QColor(0, 255, 0);
        QTest::newRow("Memo3") << "Memo3" << QRect(16, 256, 361, 89) << QColor(255, 255, 0);
    }
    void placesEachControlAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QColor, text);
        auto* box = form->findChild<QPlainTextEdit*>(name);
        QVERIFY(box);
        QCOMPARE(box->geometry(), rect);
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(box->palette().color(QPalette::Text), text);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(box->toPlainText().isEmpty());
        // Only the presence of a name is checked here; its wording has a test of its own.
        QVERIFY(!box->accessibleName().isEmpty());
    }

    void placesTheButtonAsDesigned() {
        QCOMPARE(ok()->geometry(), QRect(152, 472, 75, 25));
        QCOMPARE(ok()->text(), QStringLiteral("OK"));
    }

    void showsEveryLabelWholeInBlueInsideTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1" << QPoint(16, 16)
                                << "Estas são, pela ordem, as áreas que mais despertam seu "
                                   "interesse.";
        QTest::newRow("Label2") << "Label2" << QPoint(16, 360)
                                << "Sentir atração por áreas muito diferentes é bastante comum.";
        // These labels continue in steps of 16: Label3 is at 360 + 16 * 1 = 376 and Label6 at 360
        // + 16 * 4 = 424, which puts Label7 at 440 on the same grid. Their empty text means that
        // the wording is not compared.
        for (int n = 3; n <= 6; ++n)
            QTest::addRow("Label%d", n)
                << QStringLiteral("Label%1").arg(n) << QPoint(16, 360 + 16 * (n - 2)) << QString();
        QTest::newRow("Label7") << "Label7" << QPoint(16, 440) << "trabalhistas, por exemplo";
    }
    void showsEveryLabelWholeInBlueInsideTheWindow() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        auto* label = form->findChild<QLabel*>(name);
        QVERIFY(label);
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), place);
        // Guards against clipped text: a font wider or taller than the label would cut the line
        // off without any other sign.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        QVERIFY(label->height() >= label->fontMetrics().height());
        QVERIFY(form->rect().contains(label->geometry()));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    void readsTheAdviceAsOneParagraph() {
        QStringList lines;
        for (int n = 2; n <= 7; ++n)
            lines << form->findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->text();
        // Joining with a space lets a phrase be found even where it breaks across two labels.
        const QString paragraph = lines.join(' ');
        for (const char* part : {"ciências exatas", "humanas", "estatística", "ciências sociais",
                                 "negócios", "economia", "urbanismo", "trabalhistas"})
            QVERIFY2(paragraph.contains(QString::fromUtf8(part)), part);
        QVERIFY(!paragraph.endsWith('.'));
    }

    void namesEachBoxByItsRankForScreenReaders() {
        for (int n = 1; n <= 3; ++n) {
            // Asks for the name through the accessibility interface, as a screen reader does,
            // rather than from the widget's own property.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(memo(n));
            QVERIFY(a);
            QVERIFY(a->text(QAccessible::Name).startsWith(QStringLiteral("%1ª").arg(n)));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(ok())->text(QAccessible::Name),
                 QStringLiteral("OK"));
    }

    // The box wraps a result over its width; a screen reader on any part of it hears it
    // whole, and starts at the newest one.
    void readsABoxToScreenReadersALineAsItWasWrittenFromTheNewestOne() {
        const QString first = QString::fromUtf8(assessment::AreaTexts[0]);
        const QString second = QString::fromUtf8(assessment::AreaTexts[1]);
        form->AppendLine(0, first);
        form->AppendLine(0, second);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The newest line has to wrap, or the reading below would prove nothing: the line on the
        // screen and the line as written would be the same.
        QVERIFY(memo(1)->document()->lastBlock().layout()->lineCount() > 1);

        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(memo(1))->textInterface();
        QVERIFY(text);
        // The newest line starts just behind the line break that ends the first. If the first had
        // 40 characters, the break would be at 40 and the cursor at 41.
        QCOMPARE(text->cursorPosition(), static_cast<int>(first.size()) + 1);
        int start = -1;
        int end = -1;
        QCOMPARE(
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            second);
        // Offset 5 lies within the first line. That line comes back with its line break, while the
        // last line above had none to return.
        QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end),
                 first + QLatin1Char('\n'));
        QCOMPARE(text->characterCount(), static_cast<int>(memo(1)->toPlainText().size()));
        QVERIFY(QAccessible::queryAccessibleInterface(memo(1))->state().readOnly);
    }

    // Only the result window's boxes are read as written; any other text box keeps the
    // toolkit's own reading, editing included.
    void leavesTextBoxesOutsideTheResultWindowToTheToolkit() {
        // A plain text box without the result window as its parent; it must still offer the
        // editing interface that the memos withhold.
        QWidget elsewhere;
        auto* box = new QPlainTextEdit(&elsewhere);
        QAccessibleInterface* other = QAccessible::queryAccessibleInterface(box);
        QVERIFY(other);
        QVERIFY(other->editableTextInterface());
        QVERIFY(!other->state().readOnly);
        QVERIFY(!QAccessible::queryAccessibleInterface(memo(1))->editableTextInterface());
    }

    void appendsEachLineBelowTheOnesAlreadyThere() {
        form->AppendLine(0, QStringLiteral("primeira"));
        QCOMPARE(Lines(memo(1)), QStringList{"primeira"});
        form->AppendLine(0, QStringLiteral("segunda"));
        QCOMPARE(Lines(memo(1)), (QStringList{"primeira", "segunda"}));
        // Rank 0 must reach the first box alone.
        QVERIFY(Lines(memo(2)).isEmpty());
        QVERIFY(Lines(memo(3)).isEmpty());
    }

    void okEmptiesTheThreeBoxesAndCloses() {
        fillEachBoxWith(QStringLiteral("texto"));
        WhileModal([&] { form->ShowModal(); }, [&] { QTest::mouseClick(ok(), Qt::LeftButton); });
        QVERIFY(!form->isVisible());
        for (int n = 1; n <= 3; ++n)
            QVERIFY(memo(n)->toPlainText().isEmpty());
    }

    // Unlike OK, this way of closing empties nothing, so the lines of the next filling are added
    // below the old ones.
    void theCloseBoxClosesAndKeepsTheLines() {
        fillEachBoxWith(QStringLiteral("antes"));
        WhileModal([&] { form->ShowModal(); }, [&] { form->close(); });
        fillEachBoxWith(QStringLiteral("depois"));
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       // The second box shows both fillings in order, each with the suffix 2 that
                       // fillEachBoxWith gave it.
                       QCOMPARE(Lines(memo(2)), (QStringList{"antes 2", "depois 2"}));
                       form->close();
                   });
    }

    // A reader keeps the last word it got of each control. Told "hidden" at a closing, one
    // that asks about the window at the next opening before it reads the controls' news
    // of being shown again hears none of them (Orca 48 does, finding the new window as it
    // handles the key that opened it). So, after every way of closing, the last word of
    // each control is "shown", and the window's own is "hidden".
    void leavesReadersToldThatItsControlsAreShownAfterEachWayOfClosing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("OK") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("the close box") << 2;
    }
    void leavesReadersToldThatItsControlsAreShownAfterEachWayOfClosing() {
        QFETCH(int, way);
        fillEachBoxWith(QStringLiteral("texto"));
        // Installed after the form is built and filled, so the map holds only what the openings
        // and closings below report.
        QAccessible::installUpdateHandler(RecordShownOrHidden);
        // The second round checks that the reports also come out right for a window that has been
        // shown and closed before.
        for (int opening = 0; opening < 2; ++opening) {
            WhileModal([&] { form->ShowModal(); },
                       [&] {
                           if (way == 0)
                               QTest::mouseClick(ok(), Qt::LeftButton);
                           else if (way == 1)
                               press(Qt::Key_Escape);
                           else
                               form->close();
                       });
            // Qt 6.4 hands the events to a recorder only while a reader is on.
            if (LastShownOrHidden.count(form.get()) == 0 && !QAccessible::isActive())
                QSKIP("this toolkit shows no reader's events to the test");
            QCOMPARE(LastShownOrHidden[form.get()], QAccessible::ObjectHide);
            const QList<QWidget*> controls = form->findChildren<QWidget*>();
            // Keeps the loop below from passing on an empty or nearly empty list.
            QVERIFY(controls.size() > 5);
            // The form is hidden by now, so isVisible would be false for all of them; isVisibleTo
            // asks whether a control would show along with the form. A control that reported
            // nothing gets a zero entry from the map, which is not ObjectShow, so silence fails
            // too.
            for (QWidget* control : controls)
                if (control->isVisibleTo(form.get()))
                    QVERIFY2(LastShownOrHidden[control] == QAccessible::ObjectShow,
                             qPrintable(QStringLiteral("%1 (%2)").arg(
                                 control->objectName(),
                                 QLatin1String(control->metaObject()->className()))));
        }
    }

    void centresOnTheDesktopOnlyTheFirstTime() {
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       // The outer size used for centring is 8 wider and 27 higher than the 400 by
                       // 511 of the window's inside.
                       QCOMPARE(form->pos(), DesktopCentre(desktop, QSize(408, 538)));
                       // Moves the window off the centre, so that a second centring would be
                       // noticed at the next opening.
                       form->move(form->pos() + QPoint(5, 7));
                       form->close();
                   });
        const QPoint moved = form->pos();
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       QCOMPARE(form->pos(), moved);
                       form->close();
                   });
    }

    void centringNeverStartsLeftOfOrAboveTheDesktop_data() {
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("expected");
        // Half of the space left over on each axis: (1920 - 408) / 2 = 756 and (1080 - 538) / 2 =
        // 271.
        QTest::newRow("wide") << QRect(0, 0, 1920, 1080) << QSize(408, 538) << QPoint(756, 271);
        // The halves are 112.5 and 93.5, and both lose their fraction.
        QTest::newRow("odd halves round down")
            << QRect(0, 0, 1025, 769) << QSize(800, 582) << QPoint(112, 93);
        // The offset counts from the desktop's own left edge: (3200 - 800) / 2 = 1200, added to
        // -1280, gives -80. A negative position is right here, so the limit cannot simply be zero.
        QTest::newRow("second screen left")
            << QRect(-1280, 0, 3200, 1024) << QSize(800, 582) << QPoint(-1280 + 1200, 221);
        // Plain halving would give -80 and -51; both are held at the desktop's edge, which keeps
        // the top left corner of the window in reach.
        QTest::newRow("too small") << QRect(0, 0, 640, 480) << QSize(800, 582) << QPoint(0, 0);
    }
    void centringNeverStartsLeftOfOrAboveTheDesktop() {
        QFETCH(QRect, desktop);
        QFETCH(QSize, outer);
        QFETCH(QPoint, expected);
        QCOMPARE(DesktopCentre(desktop, outer), expected);
    }

    void focusStartsInTheFirstBoxAndEnterThereStaysInIt() {
        fillEachBoxWith(QStringLiteral("linha"));
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       QCOMPARE(focusName(), QStringLiteral("Memo1"));
                       // Neither the main Enter key nor the one on the keypad may press OK from a
                       // box or add a line to its text.
                       press(Qt::Key_Return);
                       press(Qt::Key_Enter, Qt::KeypadModifier);
                       QVERIFY(form->isVisible());
                       QCOMPARE(Lines(memo(1)), QStringList{"linha 1"});
                       form->close();
                   });
    }

    void tabWalksTheBoxesThenOkAndEnterOnOkCloses() {
        fillEachBoxWith(QStringLiteral("linha"));
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       // Starts from Memo1, so the fourth Tab has to wrap round from the button to
                       // the first box.
                       const QStringList forward{"Memo2", "Memo3", "Button1", "Memo1"};
                       for (const QString& next : forward) {
                           press(Qt::Key_Tab);
                           QCOMPARE(focusName(), next);
                       }
                       // Goes back over the same wrap, from Memo1 to the button, which puts the
                       // Return below on OK.
                       press(Qt::Key_Backtab);
                       QCOMPARE(focusName(), QStringLiteral("Button1"));
                       QVERIFY(!memo(1)->toPlainText().contains('\t'));
                       press(Qt::Key_Return);
                   });
        QVERIFY(!form->isVisible());
        QVERIFY(memo(1)->toPlainText().isEmpty());
    }

    void closesAsEnterOnOkOrEscapeIsReleased_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter on OK") << "Button1" << int(Qt::Key_Return);
        QTest::newRow("Escape in a box") << "Memo2" << int(Qt::Key_Escape);
    }
    void closesAsEnterOnOkOrEscapeIsReleased() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       auto* control = form->findChild<QWidget*>(focus);
                       control->setFocus();
                       // Sends the press without the release. Handling the pending events next
                       // gives a close that was wrongly tied to the press the chance to happen
                       // before the window is checked.
                       QTest::keyPress(control, static_cast<Qt::Key>(key));
                       QApplication::processEvents();
                       QVERIFY(form->isVisible());
                       QTest::keyRelease(control, static_cast<Qt::Key>(key));
                   });
        QVERIFY(!form->isVisible());
    }

    // Three openings of one form: the first leaves the focus in Memo2, the second finds it there
    // and moves it on to the button, and the third finds it on the button.
    void laterOpeningsReturnTheFocusToWhereItWas() {
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       press(Qt::Key_Tab);
                       QCOMPARE(focusName(), QStringLiteral("Memo2"));
                       form->close();
                   });
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       QCOMPARE(focusName(), QStringLiteral("Memo2"));
                       press(Qt::Key_Tab);
                       press(Qt::Key_Tab);
                       // Space presses the focused OK button, so this closing goes through OK, and
                       // the focus must be remembered after that as well.
                       press(Qt::Key_Space);
                   });
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       QCOMPARE(focusName(), QStringLiteral("Button1"));
                       form->close();
                   });
    }

    void longestResultTextWrapsOntoSeveralLinesOfItsBox() {
        const QString text = QString::fromUtf8(assessment::AreaTexts[4]);
        form->AppendLine(0, text);
        WhileModal([&] { form->ShowModal(); },
                   [&] {
                       // A block is one line as written, however often it wraps; the line count of
                       // its layout is the number of rows on the screen. So the text must stay one
                       // block, spread over two or three rows.
                       const QTextBlock block = memo(1)->document()->firstBlock();
                       QCOMPARE(block.text(), text);
                       QVERIFY(block.layout()->lineCount() >= 2);
                       QVERIFY(block.layout()->lineCount() <= 3);
                       form->close();
                   });
    }
};

// Supplies a main that creates the application object before the tests run. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ResultWindowTest)
#include "result_window_test.moc"
