#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// Where each part of a window stands on the page, from where it stands in the window:
// plain numbers in, plain numbers out, no toolkit.

// A part of a window's flow in creation order, which the keyboard follows: a statement,
// what is docked at the bottom (the status bar), or anything else. Its left edge, top and
// bottom (the last row of pixels it covers) are the window's.
struct LayoutBox {
    enum class Kind { Statement, Docked, Other };
    Kind kind;
    int left;
    int top;
    int bottom;
};

// A cell of the page's grid, counted from 1 as CSS counts them.
struct LayoutCell {
    int row;
    int column;
    int span;
    bool operator==(const LayoutCell&) const = default;
};

// Where one box stands in the design's arrangement.
struct BoxPlace {
    std::optional<LayoutCell> cell; // or none, where the grid has no place for it
    // Whether the box must be put in its cell: the others are where the grid's own flow,
    // column by column in their order, puts them (grid-auto-flow: column).
    bool placed = false;
};

struct WindowLayout {
    // The grid's columns: one for each left edge the statements share; none in a window
    // without statements, whose parts flow one under the other.
    int columns = 0;
    std::vector<BoxPlace> places;     // one for each box, in the boxes' order
    std::vector<std::size_t> reading; // the boxes' indices, in the single column's order
};

// Each column lists its statements in keyboard order, so that what is seen, what a reader
// reads and what Tab reaches agree. What stands above the statements takes the first row,
// each part reaching as far as the next one to its right; what is docked takes the row
// under the longest column. The single column reads what stands above the statements,
// then column by column, then what is docked. Only the statements that the grid's flow
// would put elsewhere need placing.
[[nodiscard]] WindowLayout LayOutWindow(const std::vector<LayoutBox>& boxes);
