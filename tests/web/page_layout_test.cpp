// The page's grid and reading order from the windows' places, without widgets or a browser.
#include "PageLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = LayoutBox::Kind;
using Cell = std::optional<LayoutCell>;

LayoutBox Statement(int left, int top) {
    return {Kind::Statement, left, top, top + 17};
}
LayoutBox Other(int left, int top, int height = 13) {
    return {Kind::Other, left, top, top + height - 1};
}
LayoutBox Docked(int top) {
    return {Kind::Docked, 0, top, top + 18};
}

struct LayoutCase {
    std::string name;
    std::vector<LayoutBox> boxes; // in creation order
    int columns;
    std::vector<Cell> cells;
    std::vector<bool> placed;
    std::vector<std::size_t> reading; // the boxes, in the single column's order
};

// A questionnaire in small: a paragraph and a row of buttons above three columns of
// statements, the status bar docked under them.
const std::vector<LayoutBox> Questionnaire{
    Other(8, 0, 27),                        // the instructions, two labels
    Statement(8, 31),                       // column 1
    Statement(8, 50),   Statement(292, 31), // column 2
    Statement(504, 31),                     // column 3
    Other(536, 4, 25),                      // the buttons' row
    Docked(536),
};

constexpr bool Placed = true;
constexpr bool Flowed = false;

std::vector<LayoutCase> Cases() {
    return {
        // The flow goes on down the second column, so the third column's statement is
        // placed.
        {"ThreeColumnsEachInCreationOrder",
         Questionnaire,
         3,
         {LayoutCell{1, 1, 2}, LayoutCell{2, 1, 1}, LayoutCell{3, 1, 1}, LayoutCell{2, 2, 1},
          LayoutCell{2, 3, 1}, LayoutCell{1, 3, 1}, LayoutCell{4, 1, 3}},
         {Placed, Flowed, Flowed, Flowed, Placed, Placed, Placed},
         {0, 1, 2, 3, 4, 5, 6}},
        // Columns that fill the rows down to the status bar: the flow puts every statement
        // in its cell, the one created last too, and only the rest is placed.
        {"FullColumnsFlowIntoTheirCells",
         {Other(8, 0), Statement(8, 31), Statement(8, 50), Statement(292, 31), Other(300, 4, 25),
          Statement(292, 50), Docked(100)},
         2,
         {LayoutCell{1, 1, 1}, LayoutCell{2, 1, 1}, LayoutCell{3, 1, 1}, LayoutCell{2, 2, 1},
          LayoutCell{1, 2, 1}, LayoutCell{3, 2, 1}, LayoutCell{4, 1, 2}},
         {Placed, Flowed, Flowed, Flowed, Placed, Flowed, Placed},
         {0, 1, 2, 3, 5, 4, 6}},
        // Statement 42 stands above 41 in the window; the keyboard reaches 41 first, and
        // so does the page's column, eye and reader alike.
        {"StatementsSwappedInTheWindowFollowTheKeyboard",
         {Statement(292, 31), Statement(292, 70), Statement(292, 50)},
         1,
         {LayoutCell{2, 1, 1}, LayoutCell{3, 1, 1}, LayoutCell{4, 1, 1}},
         {Placed, Placed, Placed},
         {0, 1, 2}},
        // A statement created after the buttons ends its column, wherever it stands.
        {"AStatementCreatedLastEndsItsColumn",
         {Statement(504, 31), Statement(504, 70), Other(536, 4, 25), Statement(504, 50)},
         1,
         {LayoutCell{2, 1, 1}, LayoutCell{3, 1, 1}, LayoutCell{1, 1, 1}, LayoutCell{4, 1, 1}},
         {Placed, Placed, Placed, Placed},
         {0, 1, 3, 2}},
        // Parts above the statements each reach to the next one on their right; one left
        // of every column starts in the first.
        {"PartsAboveReachToTheNextOnTheirRight",
         {Other(0, 0), Other(300, 0), Statement(8, 31), Statement(292, 31), Statement(504, 31)},
         3,
         {LayoutCell{1, 1, 1}, LayoutCell{1, 2, 2}, LayoutCell{2, 1, 1}, LayoutCell{2, 2, 1},
          LayoutCell{2, 3, 1}},
         {Placed, Placed, Placed, Flowed, Flowed},
         {0, 2, 3, 1, 4}},
        // The status bar takes the row under the longest column, across all of them, and
        // is read last though it stands left of everything.
        {"TheDockedBarSpansTheRowUnderTheLongestColumn",
         {Statement(8, 31), Statement(292, 31), Statement(292, 50), Statement(292, 70),
          Docked(100)},
         2,
         {LayoutCell{2, 1, 1}, LayoutCell{2, 2, 1}, LayoutCell{3, 2, 1}, LayoutCell{4, 2, 1},
          LayoutCell{5, 1, 2}},
         {Placed, Placed, Placed, Placed, Placed},
         {0, 1, 2, 3, 4}},
        // Anything else among the statements has no place in the grid.
        {"APartAmongTheStatementsHasNoCell",
         {Statement(8, 31), Other(8, 40), Statement(8, 60)},
         1,
         {LayoutCell{2, 1, 1}, std::nullopt, LayoutCell{3, 1, 1}},
         {Placed, Flowed, Placed},
         {0, 2, 1}},
        // Without statements there is no grid: the parts read column by column, top down,
        // the docked ones last.
        {"AWindowWithoutStatementsReadsLeftThenTop",
         {Other(8, 100), Other(8, 8), Docked(0), Other(152, 50)},
         0,
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {Flowed, Flowed, Flowed, Flowed},
         {1, 0, 3, 2}},
        {"AnEmptyWindow", {}, 0, {}, {}, {}},
    };
}

// Named, not dumped as bytes, in the test's listing.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class PageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutTest, PlacesEachPartAndReadsThemInOrder) {
    const LayoutCase& c = GetParam();
    const WindowLayout layout = LayOutWindow(c.boxes);
    EXPECT_EQ(layout.columns, c.columns);
    ASSERT_EQ(layout.places.size(), c.cells.size());
    std::vector<bool> placed;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        EXPECT_EQ(layout.places[i].cell, c.cells[i]) << "box " << i;
        placed.push_back(layout.places[i].placed);
    }
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(layout.reading, c.reading);
}

INSTANTIATE_TEST_SUITE_P(Windows, PageLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& each) {
                             return each.param.name;
                         });

} // namespace
