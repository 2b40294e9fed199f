/*
 * Records a picture as a list of paths, each with a reach around it, and answers how far a point
 * lies from the result. Nearly all shapes come down to `Append`, which takes the current cut mode
 * with them, while lines also take the current pen. Order matters: a cut affects only the shapes
 * before it, and so do the turns and mirrorings.
 */
#include "engine/ui/graphics/drawing.h"

#include "engine/ui/graphics/distance_field.h"

namespace engine::ui {
namespace {

constexpr float DegreesPerSegment = 6.0f;

void AppendArc(std::vector<Vec2>& points, Vec2 center, float radius, float from, float to) {
    // A quarter turn gets 15 segments, a full ring 60. At least one is made, so even an arc
    // without a sweep has two points.
    const int segments = std::max(1, CeilToInt(std::abs(to - from) / DegreesPerSegment));
    for (int i = 0; i <= segments; ++i) {
        points.push_back(Drawing::Polar(center, radius, from + (to - from) * i / segments));
    }
}

}  // namespace

Vec2 Drawing::Polar(Vec2 center, float radius, float degrees) {
    // Sine goes to x and cosine to y, so 0 degrees points up and 90 to the right.
    return center + Vec2(std::sin(degrees * DegToRad), std::cos(degrees * DegToRad)) * radius;
}

Drawing& Drawing::Pen(float width) {
    penWidth = width;
    return *this;
}

Drawing& Drawing::Cut() {
    cutting = true;
    return *this;
}

Drawing& Drawing::Add() {
    cutting = false;
    return *this;
}

Drawing& Drawing::Append(std::vector<Vec2> points, float reach, bool filled) {
    if (points.empty()) return *this;
    // `DistanceAt` walks pairs of points, so a lone point is doubled into a segment of no length,
    // which is how a disc works, and a filled path has to return to its start.
    if (filled || points.size() == 1) points.push_back(points.front());
    shapes.push_back({std::move(points), reach, filled, cutting});
    return *this;
}

Drawing& Drawing::Line(std::vector<Vec2> points) {
    return Append(std::move(points), penWidth * 0.5f, false);
}

Drawing& Drawing::Loop(std::vector<Vec2> points) {
    if (!points.empty()) points.push_back(points.front());
    return Line(std::move(points));
}

Drawing& Drawing::Curve(Vec2 from, Vec2 control, Vec2 to) {
    constexpr int Segments = 16;
    std::vector<Vec2> points;
    for (int i = 0; i <= Segments; ++i) {
        const float t = static_cast<float>(i) / Segments;
        // Halfway, this is a quarter of each end and half of `control`.
        points.push_back(Lerp(Lerp(from, control, t), Lerp(control, to, t), t));
    }
    return Line(std::move(points));
}

Drawing& Drawing::Arc(Vec2 center, float radius, float from, float to) {
    std::vector<Vec2> points;
    AppendArc(points, center, radius, from, to);
    return Line(std::move(points));
}

Drawing& Drawing::Ring(Vec2 center, float radius) {
    return Arc(center, radius, 0.0f, 360.0f);
}

Drawing& Drawing::Frame(Vec2 min, Vec2 max, float cornerRadius) {
    const Vec2 low = min + cornerRadius;
    const Vec2 high = max - cornerRadius;
    std::vector<Vec2> points;
    float angle = 0.0f;
    // Clockwise from the upper right, so each arc starts where the last one's direction ended. The
    // lines between neighbouring arcs become the straight sides.
    for (const Vec2& center : {high, Vec2(high.x, low.y), low, Vec2(low.x, high.y)}) {
        AppendArc(points, center, cornerRadius, angle, angle + 90.0f);
        angle += 90.0f;
    }
    return Loop(std::move(points));
}

Drawing& Drawing::Disc(Vec2 center, float radius) {
    return Append({center}, radius, false);
}

Drawing& Drawing::Block(Vec2 min, Vec2 max, float cornerRadius) {
    const Vec2 low = min + cornerRadius;
    const Vec2 high = max - cornerRadius;
    // The reach grows the smaller rectangle back and rounds its corners: 2 to 22 with a radius of
    // 4 is stored as 6 to 18.
    return Polygon({low, {low.x, high.y}, high, {high.x, low.y}}, cornerRadius);
}

Drawing& Drawing::Polygon(std::vector<Vec2> points, float rounding) {
    return Append(std::move(points), rounding, true);
}

Drawing& Drawing::Rotate(float degrees) {
    const Vec2 middle = gridSize * 0.5f;
    const Vec2 up = Polar(Vec2(0.0f), 1.0f, degrees);
    // A quarter turn clockwise from `up`. At 90 degrees `up` is (1, 0) and `right` is (0, -1), so
    // a point above the middle ends up to its right.
    const Vec2 right(up.y, -up.x);
    for (Shape& shape : shapes) {
        for (Vec2& point : shape.points) {
            point = middle + right * (point.x - middle.x) + up * (point.y - middle.y);
        }
    }
    return *this;
}

Drawing& Drawing::MirrorX() {
    for (Shape& shape : shapes) {
        for (Vec2& point : shape.points) point.x = gridSize.x - point.x;
    }
    return *this;
}

float Drawing::DistanceAt(Vec2 point) const {
    float total = Infinity;
    for (const Shape& shape : shapes) {
        float nearest = Infinity;
        bool inside = false;
        for (size_t i = 1; i < shape.points.size(); ++i) {
            const Segment segment{shape.points[i - 1], shape.points[i]};
            nearest = std::min(nearest, segment.DistanceTo(point));
            // Each crossing to the left of the point flips the answer, so where a polygon overlaps
            // itself twice over is outside, whichever way it runs.
            if (shape.filled && segment.Spans(point.y) && segment.XAt(point.y) < point.x) {
                inside = !inside;
            }
        }
        const float distance = (inside ? -nearest : nearest) - shape.reach;
        total = shape.cut ? std::max(total, -distance) : std::min(total, distance);
    }
    return total;
}

}  // namespace engine::ui
