/*
 * Checks how area scores become three ranks and how ranks become result texts. The tests write
 * AreaScores directly, call RankTopThree or RankResultLines, and compare the returned areas or
 * lines, along with RankScores. These variables and ResultText are shared by all tests, so each
 * test sets the ones it depends on first.
 */
#include "AreaTexts.h"
#include "Ranking.h"
#include "ScoreTally.h"

#include <gtest/gtest.h>

#include <map>

using namespace assessment;

namespace {

struct RankingCase {
    const char* name;
    // Keys must lie between 1 and 8, because the test subtracts 1 to index AreaScores.
    std::map<int, std::int32_t> scores; // area number -> score; the others are 0
    std::array<int, RankCount> ranks;   // area numbers; 0 for a rank left without an area
    std::array<std::int32_t, RankCount> rankScores;
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as
// RankingCase; failures then show the case's name.
void PrintTo(const RankingCase& c, std::ostream* os) {
    *os << c.name;
}

class RankTopThreeTest : public ::testing::TestWithParam<RankingCase> {};

std::array<int, RankCount> Numbers(const RankAreas& areas) {
    std::array<int, RankCount> numbers{};
    // An empty rank becomes 0, which is free for this use because areas are numbered from 1.
    for (std::size_t i = 0; i < RankCount; ++i)
        numbers[i] = areas[i] ? AreaNumber(*areas[i]) : 0;
    return numbers;
}

} // namespace

TEST_P(RankTopThreeTest, RanksTheAreasOfTheThreeHighestDistinctScores) {
    const RankingCase& c = GetParam();
    AreaScores.fill(0);
    for (const auto& [area, score] : c.scores)
        AreaScores[static_cast<std::size_t>(area - 1)] = score;
    // Ranks without an area must be overwritten with 0, so any 99 that survives fails the
    // comparison below.
    RankScores = {99, 99, 99}; // left over from an earlier ranking

    // This must come before the check of RankScores, which the call fills in.
    EXPECT_EQ(Numbers(RankTopThree()), c.ranks);
    EXPECT_EQ(RankScores, c.rankScores);
}

// Each rank takes the highest score below the previous rank's, and the lowest area number holding
// it; a score of 0 earns no rank. With areas 4 and 6 at 2 and area 1 at 1, area 4 comes first,
// area 6 is dropped and area 1 is second.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankTopThreeTest,
    ::testing::Values(
        RankingCase{"NothingTicked", {}, {0, 0, 0}, {0, 0, 0}},
        RankingCase{"ThreeDistinctScores", {{8, 3}, {2, 2}, {5, 1}}, {8, 2, 5}, {3, 2, 1}},
        RankingCase{"AreaTiedWithRankTwoIsNotListed",
                    {{8, 5}, {2, 3}, {7, 3}, {5, 1}},
                    {8, 2, 5},
                    {5, 3, 1}},
        RankingCase{"TieAtTheTopGivesRankTwoToTheNextLowerScore",
                    {{4, 2}, {6, 2}, {1, 1}},
                    {4, 1, 0},
                    {2, 1, 0}},
        RankingCase{"AllAreasEqualRankOnlyTheFirst",
                    {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
                    {1, 0, 0},
                    {1, 0, 0}},
        RankingCase{"EqualSecondScoresGoToTheLowerArea",
                    {{3, 4}, {5, 3}, {1, 2}, {2, 2}},
                    {3, 5, 1},
                    {4, 3, 2}},
        RankingCase{
            "RankThreeSkipsAScoreTakenByRankOne", {{1, 3}, {2, 2}, {3, 3}}, {1, 2, 0}, {3, 2, 0}},
        RankingCase{
            "HighestScoreInTheLastAreaStillWins", {{1, 1}, {7, 2}, {8, 10}}, {8, 7, 1}, {10, 2, 1}},
        RankingCase{"FourDistinctScoresListOnlyTheTopThree",
                    {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
                    {4, 3, 2},
                    {4, 3, 2}}),
    [](const ::testing::TestParamInfo<RankingCase>& row) { return row.param.name; });

TEST(LookUpResultText, SetsTheTextOfEachAreaFromOneToEight) {
    for (int n = 1; n <= 8; ++n) {
        LookUpResultText(n);
        EXPECT_EQ(ResultText, AreaTexts[static_cast<std::size_t>(n - 1)]) << n;
    }
}

TEST(LookUpResultText, LeavesTheTextUnchangedOutsideOneToEight) {
    // Area 3 sets a known text first, so each number outside the range, including the neighbours 0
    // and 9, must leave exactly that one standing.
    LookUpResultText(3);
    for (const int n : {0, 9, -1, 100}) {
        LookUpResultText(n);
        EXPECT_EQ(ResultText, AreaTexts[2]) << n;
    }
}

TEST(RankResultLines, GivesEachRankItsAreasTextAndNoLineForARankWithoutArea) {
    AreaScores.fill(0);
    AreaScores[3] = 2; // area 4
    AreaScores[5] = 2; // area 6, tied with rank 1 and not listed
    AreaScores[0] = 1; // area 1
    // With only two distinct scores the third rank has no area, and its line must be empty rather
    // than repeat this leftover or the second rank's text.
    ResultText = "left from an earlier result";

    const ResultLines lines = RankResultLines();
    EXPECT_EQ(lines[0], std::string(AreaTexts[3]));
    EXPECT_EQ(lines[1], std::string(AreaTexts[0]));
    EXPECT_FALSE(lines[2].has_value());
    AreaScores.fill(0);
}
