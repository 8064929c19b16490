/*
 * Works out where a statement's check box stands from fixed tables. The statement number becomes a
 * slot, the slot picks a column and a row in it, and the width is looked up by the statement
 * number itself, not the slot. No state is kept, so calls may come in any order.
 */
#include "QuestionnaireGrid.h"

#include <array>
#include <span>

namespace {

constexpr int BoxHeight = 18;
constexpr int BoxWidth = 230;

struct WideBox {
    int statement;
    int width;
};
// The captions longer than the usual box.
constexpr std::array<WideBox, 5> WideBoxes{{{27, 281}, {66, 241}, {71, 281}, {75, 273}, {78, 272}}};

constexpr std::array<int, 27> TwentySevenRowTops{31,  50,  68,  87,  106, 124, 143, 162, 180,
                                                 199, 218, 236, 255, 274, 292, 311, 329, 348,
                                                 367, 385, 404, 423, 441, 460, 479, 497, 516};
constexpr std::array<int, 26> TwentySixRowTops{31,  50,  70,  89,  109, 128, 147, 167, 186,
                                               206, 225, 244, 264, 283, 303, 322, 341, 361,
                                               380, 400, 419, 438, 458, 477, 497, 516};

struct Column {
    int left;
    std::span<const int> rowTops;
    int firstStatement;
};
// Kept in ascending order of firstStatement: the search in StatementRect takes the last column
// that starts at or before the slot.
const std::array<Column, 3> Columns{{
    {8, TwentySevenRowTops, 1},
    {292, TwentySevenRowTops, 28},
    {504, TwentySixRowTops, 55},
}};

// Statements 41 and 42 trade places: 42 stands above 41.
constexpr int SlotOf(int n) {
    return n == 41 ? 42 : n == 42 ? 41 : n;
}

int WidthOf(int n) {
    for (const WideBox& wide : WideBoxes)
        if (wide.statement == n)
            return wide.width;
    return BoxWidth;
}

} // namespace

QRect StatementRect(int n) {
    const int slot = SlotOf(n);
    const Column* column = &Columns.front();
    for (const Column& candidate : Columns)
        if (slot >= candidate.firstStatement)
            column = &candidate;
    // For n = 42 the slot is 41 and its column starts at 28, so the row is 13 and the top 274.
    const auto row = static_cast<std::size_t>(slot - column->firstStatement);
    return {column->left, column->rowTops[row], WidthOf(n), BoxHeight};
}
