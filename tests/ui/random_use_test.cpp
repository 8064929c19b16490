// Thousands of random steps over the real windows, with the invariants checked after
// each one. QUELVANE_SEED and QUELVANE_STEPS override the defaults; a failure names
// the seed and the step, so that it can be replayed.
#include "ApplicationSetup.h"
#include "ModalDriver.h"
#include "ProgramWindows.h"
#include "Ranking.h"
#include "ScoreTally.h"
#include "StatementCatalogue.h"
#include "UQuest.h"
#include "UResul.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <array>
#include <memory>
#include <random>

namespace {

// Unset, negative, non-numeric or too large text leaves ok false and gives the fallback. A plain
// "0" is valid, so a step count of 0 runs no steps.
std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
    bool ok = false;
    const uint value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class RandomUseTest : public QObject, WindowsFixture {
    Q_OBJECT

    std::mt19937 random;
    // Lines each box should hold by now. They pile up over showings closed by the close box and
    // drop to 0 after OK.
    std::array<qsizetype, 3> expectedLines{};
    QString where;

    [[nodiscard]] QPlainTextEdit* memo(std::size_t rank) const { return result->Memo(rank); }
    // Both ends are included. The standard leaves the distribution's algorithm open, so a seed
    // replays the same steps only with the same standard library.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    QCheckBox* anyStatement() { return statement(pick(1, assessment::StatementCount)); }

    void showResult(bool closeByOk) {
        // Ranked before the click, from the scores as they stand; an empty rank adds no line to
        // its box.
        const assessment::RankAreas ranks = assessment::RankTopThree();
        for (std::size_t rank = 0; rank < ranks.size(); ++rank)
            expectedLines[rank] += ranks[rank] ? 1 : 0;
        WhileModal(
            [&] {
                QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BitBtn1")),
                                  Qt::LeftButton);
            },
            [&] {
                // Counted while the window is still open, because OK empties the boxes. With all
                // three ranks filled, two showings ended by the close box and a third leave 3
                // lines in each.
                for (std::size_t rank = 0; rank < 3; ++rank)
                    QVERIFY2(Lines(memo(rank)).size() == expectedLines[rank], qPrintable(where));
                if (closeByOk)
                    QTest::mouseClick(result->findChild<QPushButton*>(QStringLiteral("Button1")),
                                      Qt::LeftButton);
                else
                    result->close();
            });
        if (closeByOk)
            expectedLines.fill(0);
    }

    void showMotto() {
        auto* bar = form->findChild<QStatusBar*>(QStringLiteral("stb1"));
        WhileModal([&] { QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(10, 5)); },
                   [&] {
                       // The cast gives null unless the double click opened a message box, so this
                       // also proves that it did.
                       auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       QVERIFY2(box, qPrintable(where));
                       QTest::keyClick(box, pick(0, 1) == 0 ? Qt::Key_Return : Qt::Key_Escape);
                   });
    }

    void step() {
        // Out of ten: three mouse clicks, two space keys, one clearing, one result window, two
        // runs of the marquee. The last draws again and shows the motto one time in five, about 2
        // % of all steps.
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
            QTest::mouseClick(anyStatement(), Qt::LeftButton, {}, QPoint(8, 9));
            break;
        case 3:
        case 4: {
            QCheckBox* box = anyStatement();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            break;
        }
        case 5:
            if (pick(0, 1) == 0)
                QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BitBtn2")),
                                  Qt::LeftButton);
            else
                QTest::keyClick(anyStatement(), Qt::Key_Escape);
            for (int n = 1; n <= assessment::StatementCount; ++n)
                QVERIFY2(!statement(n)->isChecked(), qPrintable(where + ": Limpar"));
            break;
        case 6:
            showResult(pick(0, 1) == 0);
            break;
        case 7:
        case 8:
            // Calls the timer's handler directly, so up to 60 ticks pass without waiting.
            for (int tick = pick(1, 60); tick > 0; --tick)
                form->Timer1Timer();
            break;
        default:
            if (pick(0, 4) == 0)
                showMotto();
            break;
        }
    }

    void checkInvariants() {
        // Recounts the ticks from the check boxes and compares them with the running scores, so a
        // missed or doubled update shows at the step that caused it.
        std::array<std::int32_t, assessment::AreaCount> ticked{};
        for (const assessment::Statement& s : assessment::StatementCatalogue)
            ticked[assessment::AreaIndex(s.area)] += statement(s.number)->isChecked() ? 1 : 0;
        QVERIFY2(ticked == assessment::AreaScores, qPrintable(where + ": tally"));

        const bool credits = assessment::MarqueePhase == assessment::TMarqueePhase::Credits;
        const QString text =
            QString::fromUtf8(credits ? assessment::CreditText : assessment::ContactText);
        const auto* label = form->findChild<QLabel*>(QStringLiteral("stb1Panel0"));
        const auto* typed = form->findChild<QLabel*>(QStringLiteral("stb1Panel1"));
        QVERIFY2(label->text() == (credits ? "Produzido por:" : "E-mail"),
                 qPrintable(where + ": phase label"));
        // MarqueePos counts from 1 and names the next character: at 1 nothing is typed yet, at 5
        // the first four are.
        QVERIFY2(typed->text() == text.left(assessment::MarqueePos - 1),
                 qPrintable(where + ": marquee"));
    }

private slots:
    void initTestCase() { SetUpApplication(); }

    void keepsEveryInvariantUnderRandomUse() {
        const std::uint32_t seed = FromEnvironment("QUELVANE_SEED", 20261215);
        const std::uint32_t steps = FromEnvironment("QUELVANE_STEPS", 3000);
        random.seed(seed);
        qInfo("seed %u, %u steps", seed, steps);

        // The scores are global, and must agree with the unticked boxes of new windows.
        assessment::AreaScores.fill(0);
        OpenWindows();
        QVERIFY(windows->ShowQuestionnaire());

        for (std::uint32_t n = 1; n <= steps; ++n) {
            where = QStringLiteral("seed %1, step %2").arg(seed).arg(n);
            step();
            // A failed check returns only from the function it stands in, so the loop has to ask.
            // Otherwise later steps would run on a broken state.
            if (QTest::currentTestFailed())
                return;
            checkInvariants();
            if (QTest::currentTestFailed())
                return;
        }
    }
    void cleanupTestCase() { CloseWindows(); }
};

QTEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
