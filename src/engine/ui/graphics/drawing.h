#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace engine::ui {

/// A one-colour vector picture that stays crisp at any size. It is drawn on a grid, 24 square
/// unless said otherwise, with y up; degrees run clockwise from straight up.
///
///     Sprite::FromDrawing(Drawing().Disc({12, 12}, 10).Cut().Line({{7, 12}, {11, 8}, {17, 15}}))
class Drawing {
public:
    explicit Drawing(Vec2 gridSize = Vec2(24.0f)) : gridSize(gridSize) {}

    /// The width of the lines that follow, 2.2 at first. Their ends and joins are round.
    Drawing& Pen(float width);
    /// What follows is cut out of what is there, until `Add`.
    Drawing& Cut();
    Drawing& Add();

    Drawing& Line(std::vector<Vec2> points);
    /// A line that returns to its start.
    Drawing& Loop(std::vector<Vec2> points);
    /// A line from `from` to `to` that bends toward `control`.
    Drawing& Curve(Vec2 from, Vec2 control, Vec2 to);
    Drawing& Arc(Vec2 center, float radius, float from, float to);
    Drawing& Ring(Vec2 center, float radius);
    /// The outline of a rectangle.
    Drawing& Frame(Vec2 min, Vec2 max, float cornerRadius = 0.0f);

    Drawing& Disc(Vec2 center, float radius);
    /// A filled rectangle.
    Drawing& Block(Vec2 min, Vec2 max, float cornerRadius = 0.0f);
    /// A filled polygon, grown by `rounding` on all sides.
    Drawing& Polygon(std::vector<Vec2> points, float rounding = 0.0f);

    /// Both move everything drawn so far, about the middle of the grid.
    Drawing& Rotate(float degrees);
    Drawing& MirrorX();

    /// The point at an angle and a distance from a centre.
    static Vec2 Polar(Vec2 center, float radius, float degrees);

    Vec2 GridSize() const { return gridSize; }
    /// To the nearest edge, in grid units; negative inside.
    float DistanceAt(Vec2 point) const;

private:
    /// Everything within `reach` of a path, or of the area that the path encloses.
    struct Shape {
        std::vector<Vec2> points;
        float reach = 0.0f;
        bool filled = false;
        bool cut = false;
    };

    Drawing& Append(std::vector<Vec2> points, float reach, bool filled);

    Vec2 gridSize;
    std::vector<Shape> shapes;
    float penWidth = 2.2f;
    bool cutting = false;
};

}  // namespace engine::ui
