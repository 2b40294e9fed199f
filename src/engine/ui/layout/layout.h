#pragma once

#include <span>

#include "engine/ui/box.h"

namespace engine::ui {

/// What an object asks of the layout above it, in place of what its content would ask.
/// A negative value asks nothing.
class LayoutSize final : public Element {
public:
    Vec2 minimum{-1.0f};    ///< without one, it is never made smaller than `preferred`
    Vec2 preferred{-1.0f};  ///< also keeps it from being stretched across a stack
    Vec2 flexible{0.0f};    ///< its share of the room that is left over
    bool ignoreLayout = false;
    /// The box takes its preferred width or height by itself, outside any layout.
    bool fitWidth = false;
    bool fitHeight = false;
};

/// One child as a layout sees it along one axis.
struct LayoutItem {
    float minimum = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    bool fixed = false;  ///< its size was asked for outright
    float start = 0.0f;  ///< set by the layout: from the left or the top edge
    float size = 0.0f;   ///< set by the layout
};

/// Places and sizes the active children of its object: all widths first, then all heights.
class Layout : public Element {
public:
    Insets padding;
    Vec2 align = Anchor::TopLeft;  ///< where the children sit when there is room to spare

    /// The minimum and preferred size that the children need along an axis, without the padding.
    virtual LayoutItem Measure(Orientation axis, std::span<const LayoutItem> items) const = 0;
    /// Sets each item's start and size within `room`, which is inside the padding.
    virtual void Arrange(Orientation axis, float room, std::span<LayoutItem> items) const = 0;

protected:
    /// The share of spare room that comes before the children.
    float Lead(Orientation axis) const {
        return axis == Orientation::Horizontal ? align.x : 1.0f - align.y;
    }
};

/// A row or a column. A child is as large as its `LayoutSize` says, else as its text or its own
/// layout needs, else as its box was made.
class StackLayout final : public Layout {
public:
    Orientation orientation = Orientation::Vertical;
    float spacing = 0.0f;
    bool stretch = true;  ///< children without a size of their own fill the stack's breadth
    bool expand = false;  ///< all children share the stack's length equally

    LayoutItem Measure(Orientation axis, std::span<const LayoutItem> items) const override;
    void Arrange(Orientation axis, float room, std::span<LayoutItem> items) const override;

private:
    void ArrangeAlong(float room, std::span<LayoutItem> items) const;
};

/// Cells of one size, filled row by row.
class GridLayout final : public Layout {
public:
    Vec2 cellSize{100.0f};  ///< with `columns`, a width of 0 shares out the grid's
    Vec2 spacing{0.0f};
    int columns = 0;  ///< 0 is as many as fit

    LayoutItem Measure(Orientation axis, std::span<const LayoutItem> items) const override;
    void Arrange(Orientation axis, float room, std::span<LayoutItem> items) const override;

private:
    size_t ColumnCount() const;
};

/// Lays out a box and all below it now, also while it is inactive or asleep.
void RebuildLayout(Box& box);
/// The size that a box would ask of a layout, its height being for its present width.
Vec2 PreferredSize(Box& box);

}  // namespace engine::ui
