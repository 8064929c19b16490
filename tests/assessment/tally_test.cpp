/*
 * Checks that ticking adds one to the counter of the statement's area and unticking takes one
 * away, leaving the other counters alone. AdjustAreaScore works on the shared array AreaScores,
 * which the tests read back directly.
 */
#include "ScoreTally.h"

#include <gtest/gtest.h>

using namespace assessment;

namespace {

class ScoreTally : public ::testing::Test {
protected:
    // The counters outlive each test, so without this reset the exact values expected below would
    // depend on which tests ran before.
    void SetUp() override { AreaScores.fill(0); }
};

} // namespace

TEST_F(ScoreTally, TickingAndUntickingAStatementLeavesItsCounterWhereItWas) {
    AdjustAreaScore(InterestArea::Arts, true);
    AdjustAreaScore(InterestArea::Arts, true);
    EXPECT_EQ(AreaScores[0], 2);
    AdjustAreaScore(InterestArea::Arts, false);
    EXPECT_EQ(AreaScores[0], 1);
}

TEST_F(ScoreTally, TicksInTwoAreasMoveOnlyTheirTwoCounters) {
    AdjustAreaScore(InterestArea::ExactSciences, true);
    AdjustAreaScore(InterestArea::Engineering, true);
    // Comparing the whole array also catches a change to any of the six other counters.
    EXPECT_EQ(AreaScores, (std::array<std::int32_t, AreaCount>{0, 1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(ScoreTally, UntickingEveryTickedStatementBringsAllCountersBackToZero) {
    for (int i = 0; i < 3; ++i)
        AdjustAreaScore(InterestArea::Business, true);
    AdjustAreaScore(InterestArea::ExactSciences, true);
    EXPECT_EQ(AreaScores[AreaIndex(InterestArea::Business)], 3);
    for (int i = 0; i < 3; ++i)
        AdjustAreaScore(InterestArea::Business, false);
    AdjustAreaScore(InterestArea::ExactSciences, false);
    // The empty braces give an array of eight zeros.
    EXPECT_EQ(AreaScores, (std::array<std::int32_t, AreaCount>{}));
}
