#include "PageLayout.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <tuple>

namespace {

bool IsStatement(const LayoutBox& box) {
    return box.kind == LayoutBox::Kind::Statement;
}

// Columns are counted by the left edges at or before x; 0 is left of them all.
int ColumnOf(const std::vector<int>& lefts, int x) {
    return static_cast<int>(std::upper_bound(lefts.begin(), lefts.end(), x) - lefts.begin());
}

void PlaceInGrid(const std::vector<LayoutBox>& boxes, WindowLayout& layout) {
    std::vector<int> lefts;
    for (const LayoutBox& box : boxes)
        if (IsStatement(box))
            lefts.push_back(box.left);
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    layout.columns = static_cast<int>(lefts.size());
    if (lefts.empty())
        return;

    std::vector<int> filled(lefts.size(), 1);
    int top = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (IsStatement(boxes[i])) {
            const int column = ColumnOf(lefts, boxes[i].left);
            layout.places[i].cell =
                LayoutCell{++filled[static_cast<std::size_t>(column - 1)], column, 1};
            top = std::min(top, boxes[i].top);
        }

    std::vector<std::size_t> above;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].kind == LayoutBox::Kind::Other && boxes[i].bottom < top)
            above.push_back(i);
    std::stable_sort(above.begin(), above.end(),
                     [&](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
    for (std::size_t i = 0; i < above.size(); ++i) {
        const int column = std::max(1, ColumnOf(lefts, boxes[above[i]].left));
        int end = layout.columns + 1;
        for (std::size_t j = i + 1; j < above.size(); ++j)
            if (const int next = ColumnOf(lefts, boxes[above[j]].left); next > column) {
                end = next;
                break;
            }
        layout.places[above[i]].cell = LayoutCell{1, column, end - column};
    }

    const int bottom = *std::max_element(filled.begin(), filled.end()) + 1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].kind == LayoutBox::Kind::Docked)
            layout.places[i].cell = LayoutCell{bottom, 1, layout.columns};
}

// Where a grid's column-wise flow (CSS's grid-auto-flow: column, sparse) puts each box
// that is not placed: down each column, then on to the next, in the boxes' order, past
// the cells that placed boxes take. The rows are those the placed boxes reach.
std::vector<std::optional<LayoutCell>> Flow(const WindowLayout& layout) {
    int rows = 0;
    for (std::size_t i = 0; i < layout.places.size(); ++i)
        if (layout.places[i].placed)
            rows = std::max(rows, layout.places[i].cell->row);
    const auto width = static_cast<std::size_t>(layout.columns);
    std::vector<bool> taken(static_cast<std::size_t>(rows) * width, false);
    const auto at = [&](int row, int column) {
        return static_cast<std::size_t>(row - 1) * width + static_cast<std::size_t>(column - 1);
    };
    for (std::size_t i = 0; i < layout.places.size(); ++i)
        if (layout.places[i].placed)
            for (int column = 0; column < layout.places[i].cell->span; ++column)
                taken[at(layout.places[i].cell->row, layout.places[i].cell->column + column)] =
                    true;
    std::vector<std::optional<LayoutCell>> flowed(layout.places.size());
    int row = 1;
    int column = 1;
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        if (layout.places[i].placed)
            continue;
        while (column <= layout.columns && (row > rows || taken[at(row, column)])) {
            if (row > rows) {
                row = 1;
                ++column;
            } else {
                ++row;
            }
        }
        if (column > layout.columns)
            break; // past the grid: a cell of no column here
        flowed[i] = LayoutCell{row, column, 1};
        taken[at(row, column)] = true;
        ++row;
    }
    return flowed;
}

// Everything but the statements is placed; a statement only where the flow would put it
// in another cell, the first such one at a time, as each placed one moves the rest.
void ChoosePlaced(WindowLayout& layout, const std::vector<LayoutBox>& boxes) {
    if (layout.columns == 0)
        return;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        layout.places[i].placed = !IsStatement(boxes[i]) && layout.places[i].cell.has_value();
    for (bool moved = true; moved;) {
        moved = false;
        const auto flowed = Flow(layout);
        for (std::size_t i = 0; i < boxes.size() && !moved; ++i)
            if (IsStatement(boxes[i]) && !layout.places[i].placed &&
                flowed[i] != layout.places[i].cell)
                moved = layout.places[i].placed = true;
    }
}

} // namespace

WindowLayout LayOutWindow(const std::vector<LayoutBox>& boxes) {
    WindowLayout layout;
    layout.places.resize(boxes.size());
    PlaceInGrid(boxes, layout);
    ChoosePlaced(layout, boxes);

    layout.reading.resize(boxes.size());
    std::iota(layout.reading.begin(), layout.reading.end(), std::size_t{0});
    const auto key = [&](std::size_t i) {
        const auto& cell = layout.places[i].cell;
        return std::tuple(boxes[i].kind == LayoutBox::Kind::Docked, boxes[i].left,
                          cell ? cell->row : boxes[i].top);
    };
    std::stable_sort(layout.reading.begin(), layout.reading.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return layout;
}
