#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

/// Figures on the ground. A point is (x, z), so north is up and a heading is a yaw.
namespace Tarmavion::Content::City {

using engine::Vec2;
using engine::Vec3;

/// An open line.
using Path = std::vector<Vec2>;
/// A closed line that runs clockwise, with its inside on the right.
using Outline = std::vector<Vec2>;

constexpr Vec3 AtHeight(Vec2 point, float y) {
    return {point.x, y, point.y};
}
constexpr Vec2 OnGround(Vec3 point) {
    return {point.x, point.z};
}
constexpr Vec2 RightOf(Vec2 direction) {
    return {direction.y, -direction.x};
}
float HeadingOf(Vec2 direction);
Vec2 DirectionOf(float heading);

/// A point of a path and the way the path runs there.
struct Station {
    Vec2 point;
    Vec2 forward;

    Vec2 Beside(float toTheRight) const { return point + RightOf(forward) * toTheRight; }
    float Heading() const { return HeadingOf(forward); }
};

/// A rectangle that faces any way.
struct Plot {
    Vec2 center;
    Vec2 size;  ///< across and along its heading
    float heading = 0.0f;

    Vec2 ToWorld(Vec2 local) const;
    Vec2 ToLocal(Vec2 world) const;
    Outline Corners() const;
    bool Contains(Vec2 point, float margin = 0.0f) const;
    bool Overlaps(const Plot& other) const;
    engine::Pose PoseAt(float y) const;
};

Outline Rectangle(Vec2 size, Vec2 center = {});
Outline Ellipse(Vec2 radii, int sides, Vec2 center = {});

/// Negative for a line that runs anticlockwise.
float AreaOf(const Outline& outline);
engine::Rect BoundsOf(const Outline& outline);
bool Contains(const Outline& outline, Vec2 point);
/// The outline as a path that ends where it began.
Path Opened(Outline outline);

/// Moves each edge to its right by its own distance. Edges that are squeezed out disappear.
Outline Inset(const Outline& outline, std::span<const float> distances);
Outline Inset(const Outline& outline, float distance);
/// Moves a path to its right, point for point.
Path Shifted(const Path& path, float distance);
/// Replaces each corner by a curve that begins up to `reach` before it, in steps of so many
/// degrees.
Path RoundedPath(const Path& path, float reach, float step);
Outline RoundedOutline(const Outline& outline, float reach, float step);
/// Adds points until no edge is longer than `longest`.
Outline Subdivided(const Outline& outline, float longest);

float LengthOf(const Path& path);
Station StationAt(const Path& path, float distance);
/// The piece between two distances along the path.
Path Cut(const Path& path, float from, float to);
/// Stations spread evenly, about `spacing` apart and half of that from the ends.
std::vector<Station> StationsAlong(const Path& path, float spacing);
Vec2 NearestOn(const Path& path, Vec2 point);
float DistanceTo(const Path& path, Vec2 point);
/// Where two segments cross or touch.
std::optional<Vec2> Crossing(Vec2 fromA, Vec2 toA, Vec2 fromB, Vec2 toB);
/// Where a path first crosses a segment.
std::optional<Vec2> Crossing(Vec2 from, Vec2 to, const Path& path);

}  // namespace Tarmavion::Content::City
