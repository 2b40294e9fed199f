/*
 * Measures and places equal cells, row by row, deriving whatever column count or cell size was
 * left open.
 */
#include "engine/ui/layout/layout.h"

namespace engine::ui {
namespace {

// There is one gap fewer than cells: 3 cells of 100 with gaps of 10 span 320.
float Span(size_t cells, float size, float spacing) {
    return cells == 0 ? 0.0f : cells * (size + spacing) - spacing;
}

// Rounds up, so 7 cells in 3 columns take 3 rows; `columns` must not be 0.
size_t RowsFor(size_t cells, size_t columns) {
    return (cells + columns - 1) / columns;
}

}  // namespace

size_t GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    // The extra spacing stands for the gap the last column lacks, and 0.01 absorbs rounding: 320
    // units fit (320 + 10) / 110 = 3 columns.
    const float room = GetBox().Width() - padding.Total().x + spacing.x + 0.01f;
    return std::max(1, FloorToInt(room / std::max(1.0f, cellSize.x + spacing.x)));
}

LayoutItem GridLayout::Measure(Orientation axis, std::span<const LayoutItem> items) const {
    if (axis == Orientation::Vertical) {
        const float height = Span(RowsFor(items.size(), ColumnCount()), cellSize.y, spacing.y);
        return {height, height};
    }
    // Can shrink to one column, but prefers one row.
    if (columns <= 0) return {cellSize.x, Span(items.size(), cellSize.x, spacing.x)};
    const float width = Span(columns, cellSize.x, spacing.x);
    return {width, width};
}

void GridLayout::Arrange(Orientation axis, float room, std::span<LayoutItem> items) const {
    const bool across = axis == Orientation::Horizontal;
    const size_t perRow = ColumnCount();
    const size_t places = across ? perRow : RowsFor(items.size(), perRow);
    const float gap = across ? spacing.x : spacing.y;
    float size = across ? cellSize.x : cellSize.y;
    // Inverts Span: 320 units in 3 places give 330 / 3 - 10 = 100.
    if (size <= 0.0f && places > 0) size = (room + gap) / places - gap;

    const float lead = std::max(0.0f, room - Span(places, size, gap)) * Lead(axis);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].start = lead + (across ? i % perRow : i / perRow) * (size + gap);
        items[i].size = size;
    }
}

}  // namespace engine::ui
