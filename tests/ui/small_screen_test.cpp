/*
 * Tests how both windows adapt to the screen rectangle passed to FitScreen, so no real small
 * screen is needed. Where the design and its frame fit, the layout stays as designed; otherwise
 * the content moves into one scrolling column named CompactColumn, with the buttons outside it.
 * Each test starts with zeroed global scores and new windows, and fits them before showing them.
 * One test also fits an open window again, as when a phone is turned, and expects ticks and scores
 * to survive.
 */
#include "ApplicationSetup.h"
#include "AreaTexts.h"
#include "ModalDriver.h"
#include "ProgramWindows.h"
#include "QuestionnaireGrid.h"
#include "ScoreTally.h"
#include "StatementCatalogue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// The least height in pixels accepted for a statement's row or a button in the column layout.
constexpr int FingerHeight = 44;
// The least font size in pixels accepted for a statement in the column layout.
constexpr int ReadablePixels = 16;
const QRect Desktop(0, 0, 1280, 900);

// The statements as the design shows them, read column by column from the top.
QList<int> ReadingOrder() {
    QList<int> order;
    for (int n = 1; n <= assessment::StatementCount; ++n)
        order.append(n);
    // Pairs compare x first and y second, so a box low in the left column comes before one at the
    // top of the next. This needs the boxes of a column to share exactly the same x.
    std::sort(order.begin(), order.end(), [](int a, int b) {
        const QRect ra = StatementRect(a);
        const QRect rb = StatementRect(b);
        return std::pair(ra.x(), ra.y()) < std::pair(rb.x(), rb.y());
    });
    return order;
}

// Object names along the keyboard order, from the window round to it again.
QStringList KeyboardOrder(QWidget* window) {
    // The focus chain is a ring, so the walk ends when it meets the window again. Widgets that
    // take no focus, such as labels, are in the ring too and are left out.
    QStringList names;
    for (QWidget* next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain())
        if (next->focusPolicy() != Qt::NoFocus && window->isAncestorOf(next))
            names.append(next->objectName());
    return names;
}

// Keeps the order in which the window holds its children, so a comparison also notices a control
// put back in another position.
QStringList ChildNames(const QWidget* window) {
    QStringList names;
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names.append(child->objectName());
    return names;
}

// The window's frame and all it holds lie within `screen`; every descendant lies within
// its parent's width.
void VerifyWithin(const QWidget* window, const QRect& screen) {
    QVERIFY2(screen.contains(window->frameGeometry()), "the window is larger than the screen");
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        // Leaves out hidden widgets and those without a name. isVisibleTo also works for a window
        // that is not shown itself.
        if (!child->isVisibleTo(window) || child->parentWidget() == nullptr ||
            child->objectName().isEmpty())
            continue;
        const QRect place = child->geometry();
        // right() is the last pixel inside, so a child as wide as a 390 pixel parent ends at 389
        // and passes. Height is not checked, as the column may scroll downwards.
        QVERIFY2(place.left() >= 0 && place.right() < child->parentWidget()->width(),
                 qPrintable(child->objectName() + QStringLiteral(" is wider than its window")));
    }
}

} // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;

    [[nodiscard]] TForm1& form() const { return windows->questionnaire; }
    // Null while the window has its designed layout, which the tests use to tell the two layouts
    // apart.
    [[nodiscard]] QScrollArea* column(QWidget* window) const {
        return window->findChild<QScrollArea*>(QStringLiteral("CompactColumn"));
    }
    // Reads the text from a new window that was never fitted, because the column layout changes
    // the labels of the one under test.
    [[nodiscard]] static QString DesignText(const char* label) {
        const TForm1 design;
        return design.findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    [[nodiscard]] QPushButton* button(QWidget* window, const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() {
        // The scores are global and outlive the windows, so ticks from an earlier test would
        // otherwise be counted here.
        assessment::AreaScores = {};
        windows = std::make_unique<ProgramWindows>();
    }
    void cleanup() { windows.reset(); }

    void keepsTheDesignWhereThePageHoldsIt_data() {
        QTest::addColumn<QRect>("screen");
        QTest::newRow("desktop") << Desktop;
        QTest::newRow("tablet 820 x 1180") << QRect(0, 0, 820, 1180);
        // The smallest screen that keeps the design: 792 + 8 wide and 555 + 27 high. The phone
        // test takes one pixel less in height and expects the column.
        QTest::newRow("just the design and its frame") << QRect(0, 0, 800, 582);
    }
    void keepsTheDesignWhereThePageHoldsIt() {
        QFETCH(QRect, screen);
        form().FitScreen(screen);
        windows->result.FitScreen(screen);
        QCOMPARE(form().size(), QSize(792, 555));
        QCOMPARE(windows->result.size(), QSize(400, 511));
        QVERIFY(column(&form()) == nullptr);
        for (int n = 1; n <= assessment::StatementCount; ++n)
            QCOMPARE(windows->Statement(n)->geometry(), StatementRect(n));
    }

    void phoneHasOneColumnOfFingerSizedRowsInReadingOrder_data() {
        QTest::addColumn<QRect>("screen");
        QTest::newRow("phone upright") << QRect(0, 0, 390, 844);
        QTest::newRow("phone sideways") << QRect(0, 0, 844, 390);
        QTest::newRow("narrowest reflow width") << QRect(0, 0, 320, 568);
        QTest::newRow("one pixel too short") << QRect(0, 0, 800, 581);
    }
    void phoneHasOneColumnOfFingerSizedRowsInReadingOrder() {
        QFETCH(QRect, screen);
        form().FitScreen(screen);
        QVERIFY(windows->ShowQuestionnaire());
        VerifyWithin(&form(), screen);

        QScrollArea* list = column(&form());
        QVERIFY(list != nullptr);
        // A maximum of 0 means there is nothing to scroll to sideways.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        int below = 0;
        for (const int n : ReadingOrder()) {
            QCheckBox* box = windows->Statement(n);
            // All rows share one parent, so their positions can be compared directly.
            QCOMPARE(box->parentWidget(), list->widget());
            QVERIFY2(box->y() >= below, qPrintable(box->objectName() + " out of order"));
            QVERIFY(box->height() >= FingerHeight);
            QVERIFY(box->font().pixelSize() >= ReadablePixels);
            QVERIFY(box->geometry().right() < list->viewport()->width());
            // The first free pixel under this row: a row at y 0 and 44 high has its bottom at 43,
            // so the next may start at 44. Rows may have gaps but not overlap.
            below = box->geometry().bottom() + 1;
        }
        // The instructions above it, whole, as one paragraph; the buttons and the status
        // bar below it.
        const QRect listPlace = list->geometry();
        const auto* instructions = form().findChild<QLabel*>(QStringLiteral("Label1"));
        // Label1 takes over the text of both labels and wraps it, which is why Label2 has to be
        // hidden.
        QCOMPARE(instructions->text(), DesignText("Label1") + ' ' + DesignText("Label2"));
        QVERIFY(instructions->geometry().bottom() < listPlace.top());
        // A wrapped label needs more height the narrower it is, so the need is worked out for its
        // present width.
        QVERIFY(instructions->height() >= instructions->heightForWidth(instructions->width()));
        QVERIFY(!form().findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
        const QRect bar = form().findChild<QStatusBar*>(QStringLiteral("stb1"))->geometry();
        QCOMPARE(bar.bottom(), form().height() - 1);
        QCOMPARE(bar.width(), form().width());
        for (const char* name : {"BitBtn1", "BitBtn2"}) {
            const QRect place = button(&form(), name)->geometry();
            QVERIFY(place.height() >= FingerHeight);
            QVERIFY(place.top() > listPlace.bottom() && place.bottom() < bar.top());
        }
    }

    void tapTicksEveryStatementAndTheButtonsStillAct() {
        form().FitScreen(QRect(0, 0, 390, 844));
        QVERIFY(windows->ShowQuestionnaire());
        QScrollArea* list = column(&form());
        for (int n = 1; n <= assessment::StatementCount; ++n) {
            QCheckBox* box = windows->Statement(n);
            // Scrolls the row into view first, since most rows start outside the visible part of
            // the list.
            list->ensureWidgetVisible(box);
            // Anywhere on the row, also beside a caption's last line.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, 4));
            // Waits for the tick for a while instead of expecting it at once after the click.
            QTRY_VERIFY2(box->isChecked(), qPrintable(box->objectName()));
        }
        // The sum over all areas equals the number of statements only if each tap was counted
        // once.
        QCOMPARE(std::accumulate(assessment::AreaScores.begin(), assessment::AreaScores.end(), 0),
                 assessment::StatementCount);
        QTest::mouseClick(button(&form(), "BitBtn2"), Qt::LeftButton);
        for (int n = 1; n <= assessment::StatementCount; ++n)
            QVERIFY(!windows->Statement(n)->isChecked());
        QCOMPARE(assessment::AreaScores, (std::array<std::int32_t, assessment::AreaCount>{}));
    }

    void turningThePhoneKeepsTheTicksAndTheDesignComesBackWhole() {
        // A window that was never fitted, as the pattern for the orders compared at the end.
        TForm1 fresh;
        const QStringList designKeyboard = KeyboardOrder(&fresh);
        const QStringList designChildren = ChildNames(&fresh);

        form().FitScreen(QRect(0, 0, 390, 844));
        QVERIFY(windows->ShowQuestionnaire());
        for (const int n : {1, 41, 58, 80})
            windows->Statement(n)->setChecked(true);
        // Copied after the ticks, to show that moving the boxes to another layout neither loses a
        // tick nor counts it again.
        const auto scores = assessment::AreaScores;
        form().FitScreen(QRect(0, 0, 844, 390));
        VerifyWithin(&form(), QRect(0, 0, 844, 390));
        QVERIFY(column(&form()) != nullptr);
        QCOMPARE(assessment::AreaScores, scores);

        form().FitScreen(Desktop);
        QVERIFY(column(&form()) == nullptr);
        QCOMPARE(form().size(), QSize(792, 555));
        for (int n = 1; n <= assessment::StatementCount; ++n) {
            const QCheckBox* box = windows->Statement(n);
            QCOMPARE(box->parentWidget(), &form());
            QCOMPARE(box->geometry(), StatementRect(n));
            QCOMPARE(box->font().pixelSize(), 8);
            // Exactly the four statements ticked on the phone are still ticked.
            QCOMPARE(box->isChecked(), n == 1 || n == 41 || n == 58 || n == 80);
        }
        QCOMPARE(form().font().pixelSize(), 11);
        for (const char* name : {"Label1", "Label2"}) {
            const auto* label = form().findChild<QLabel*>(QString::fromLatin1(name));
            QCOMPARE(label->text(), DesignText(name));
            QVERIFY(label->isVisible() && !label->wordWrap());
        }
        // Moving a widget to another parent and back puts it last among the children and can
        // change the Tab order, so both orders have to be restored and not only the places.
        QCOMPARE(ChildNames(&form()), designChildren);
        QCOMPARE(KeyboardOrder(&form()), designKeyboard);
    }

    void resultFitsThePhoneWithEveryTextWholeAndOkInReach_data() {
        QTest::addColumn<QRect>("screen");
        QTest::newRow("phone upright") << QRect(0, 0, 390, 844);
        QTest::newRow("phone sideways") << QRect(0, 0, 844, 390);
    }
    void resultFitsThePhoneWithEveryTextWholeAndOkInReach() {
        QFETCH(QRect, screen);
        TForm2& result = windows->result;
        result.FitScreen(screen);
        // The longest of the areas' texts in every box.
        const auto longest = std::max_element(
            assessment::AreaTexts.begin(), assessment::AreaTexts.end(),
            [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
        // The longest text was chosen by its UTF-8 bytes, where an accented letter counts as two.
        // Its length is passed along because a string_view need not end in a null.
        for (std::size_t rank = 0; rank < 3; ++rank)
            result.AppendLine(
                rank, QString::fromUtf8(longest->data(), static_cast<qsizetype>(longest->size())));
        WhileModal([&] { result.ShowModal(); },
                   [&] {
                       VerifyWithin(&result, screen);
                       QScrollArea* list = column(&result);
                       QVERIFY(list != nullptr);
                       // Each box has grown to hold its whole text, so only the outer column
                       // scrolls and never a box inside it.
                       for (std::size_t rank = 0; rank < 3; ++rank)
                           QCOMPARE(result.Memo(rank)->verticalScrollBar()->maximum(), 0);
                       QPushButton* ok = button(&result, "Button1");
                       QVERIFY(ok->height() >= FingerHeight);
                       // OK stands below the scrolling column, not in it, so it can be tapped
                       // without scrolling.
                       QVERIFY(ok->geometry().top() > list->geometry().bottom());
                       QTest::mouseClick(ok, Qt::LeftButton);
                   });
        QVERIFY(!result.isVisible());
    }
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
