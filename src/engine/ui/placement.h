#pragma once

#include "engine/core/geometry.h"

namespace engine::ui {

/// Its value is the index of the axis in a vector.
enum class Orientation { Horizontal, Vertical };

/// Places in a rectangle, as shares of its size: for anchors, pivots and alignment.
namespace Anchor {
inline constexpr Vec2 TopLeft{0.0f, 1.0f}, Top{0.5f, 1.0f}, TopRight{1.0f, 1.0f};
inline constexpr Vec2 Left{0.0f, 0.5f}, Center{0.5f, 0.5f}, Right{1.0f, 0.5f};
inline constexpr Vec2 BottomLeft{0.0f, 0.0f}, Bottom{0.5f, 0.0f}, BottomRight{1.0f, 0.0f};
}  // namespace Anchor

/// Distances inward from the four edges of a rectangle.
struct Insets {
    constexpr Insets(float all = 0.0f) : Insets(all, all) {}
    constexpr Insets(float sides, float ends) : Insets(sides, ends, sides, ends) {}
    constexpr Insets(float left, float bottom, float right, float top)
        : left(left), bottom(bottom), right(right), top(top) {}

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Shrink(const Rect& rect) const {
        return Rect::FromMinMax(rect.Min() + Low(), rect.Max() - High());
    }
    bool operator==(const Insets&) const = default;

    float left, bottom, right, top;
};

}  // namespace engine::ui
