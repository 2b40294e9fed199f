/*
 * Turns flat outlines and paths into triangles and quads, with the second coordinate of a plan
 * point becoming depth and heights given apart. Upright is the base of Sides and Prism, and Sweep
 * the base of Ribbon. The order in which points are given decides which way a face looks, so
 * callers reverse a path or swap two ends to turn a wall round.
 */
#include "procedural/city/kit/shapes.h"

namespace Tarmavion::Content::City {

using namespace engine;

void Fill(MeshBuilder& mesh, const Outline& outline, float y) {
    std::vector<Vec3> corners;
    for (Vec2 point : outline) corners.push_back(AtHeight(point, y));
    mesh.Polygon(corners);
}

// Both outlines need at least one point. Each step makes one triangle and moves on by one point,
// so outlines of 4 and 6 points give 10 triangles.
void Band(MeshBuilder& mesh, const Outline& outer, float outerY, const Outline& inner,
          float innerY) {
    const auto fromStart = [&](Vec2 point) { return DistanceSquared(point, outer[0]); };
    // The inner walk starts opposite the outer one; otherwise the first triangles would stretch
    // across the shape.
    const size_t nearest = std::ranges::min_element(inner, {}, fromStart) - inner.begin();
    const auto outerAt = [&](size_t i) { return AtHeight(outer[i % outer.size()], outerY); };
    const auto innerAt = [&](size_t i) {
        return AtHeight(inner[(nearest + i) % inner.size()], innerY);
    };
    // Walks round both, always taking the step that leaves the shorter diagonal, unless that would
    // fold a triangle over.
    for (size_t o = 0, i = 0; o < outer.size() || i < inner.size();) {
        // The penalty of 1e4 outweighs a real diagonal but still lets a folding step be taken when
        // both would fold.
        const auto cost = [&](Vec3 next, Vec3 across) {
            const bool folds = Cross(next - outerAt(o), innerAt(i) - outerAt(o)).y < 0.0f;
            return Distance(next, across) + (folds ? 1e4f : 0.0f);
        };
        const bool stepsOutside =
            i == inner.size() || (o < outer.size() && cost(outerAt(o + 1), innerAt(i)) <
                                                          cost(innerAt(i + 1), outerAt(o)));
        mesh.Triangle(outerAt(o), stepsOutside ? outerAt(o + 1) : innerAt(i + 1), innerAt(i));
        ++(stepsOutside ? o : i);
    }
}

void Upright(MeshBuilder& mesh, Vec2 from, Vec2 to, float bottom, float top) {
    mesh.Quad(AtHeight(to, bottom), AtHeight(to, top), AtHeight(from, top), AtHeight(from, bottom));
}

// The path is not closed here, so a caller with an outline passes it through Opened first.
void Sides(MeshBuilder& mesh, const Path& path, float bottom, float top) {
    for (size_t i = 1; i < path.size(); ++i) Upright(mesh, path[i - 1], path[i], bottom, top);
}

void Prism(MeshBuilder& mesh, const Outline& outline, float bottom, float top) {
    Sides(mesh, Opened(outline), bottom, top);
    Fill(mesh, outline, top);
}

void Ribbon(MeshBuilder& mesh, const Path& path, float width, float y) {
    Sweep(mesh, path, {{-width / 2, y}, {width / 2, y}});
}

// Each dash is one straight quad centred on its station, so it does not follow a bend within its
// own length.
void Dashes(MeshBuilder& mesh, const Path& path, float width, float dash, float period) {
    for (const Station& at : StationsAlong(path, period)) {
        const Vec2 half = at.forward * (dash / 2);
        mesh.Quad(
            AtHeight(at.Beside(-width / 2) - half, 0), AtHeight(at.Beside(-width / 2) + half, 0),
            AtHeight(at.Beside(width / 2) + half, 0), AtHeight(at.Beside(width / 2) - half, 0));
    }
}

void Sweep(MeshBuilder& mesh, const Path& path, ListOf<Vec2> profile) {
    Path left = Shifted(path, profile[0].x);
    for (size_t edge = 1; edge < profile.size(); ++edge) {
        Path right = Shifted(path, profile[edge].x);
        const float leftY = profile[edge - 1].y, rightY = profile[edge].y;
        for (size_t i = 1; i < path.size(); ++i) {
            mesh.Quad(AtHeight(left[i - 1], leftY), AtHeight(left[i], leftY),
                      AtHeight(right[i], rightY), AtHeight(right[i - 1], rightY));
        }
        // The right edge of this strip is the left edge of the next, which saves shifting the path
        // twice.
        left = std::move(right);
    }
}

void Roof(MeshBuilder& mesh, Vec3 eaves, Vec2 size, float rise, float hip, Color color,
          Color gableColor) {
    // One slope and one end are built, then repeated turned by half a circle. A size of 2.6 by 2.6
    // with a hip of 1.3 puts the ridge at 0, which makes a pyramid.
    for (float turn : {0.0f, 180.0f}) {
        const float x = size.x / 2, z = size.y / 2, ridge = x - hip;
        mesh.Push(eaves, Euler(0, turn, 0)).Paint(color);
        mesh.Quad({-x, 0, -z}, {-ridge, rise, 0}, {ridge, rise, 0}, {x, 0, -z});
        mesh.Paint(hip > 0.0f ? color : gableColor);
        mesh.Triangle({x, 0, -z}, {ridge, rise, 0}, {x, 0, z}).Pop();
    }
}

void Truss(MeshBuilder& mesh, Vec3 from, Vec3 to, float width) {
    const float length = Distance(from, to), bar = width * 0.07f;
    const Vec3 along = (to - from) / length;
    // An almost vertical girder needs another reference direction, since up would be parallel to
    // it. The two ends must differ, or the division above has no direction to give.
    mesh.Push(from, LookRotation(along, std::abs(along.y) > 0.99f ? Axis::Forward : Axis::Up));
    const Path corners = Opened(Rectangle(Vec2(width)));
    const int bays = std::max(RoundToInt(length / width / 1.3f), 1);
    for (size_t side = 0; side < 4; ++side) {
        mesh.Cylinder({corners[side], 0}, {corners[side], length}, bar * 1.3f, 4, false);
        for (int bay = 0; bay < bays; ++bay) {
            // Odd bays swap the two corners, so the diagonals run on as a zigzag. For the last
            // side, `side + 1` is 4, the repeated first corner that Opened supplies.
            mesh.Cylinder({corners[side + bay % 2], length * bay / bays},
                          {corners[side + 1 - bay % 2], length * (bay + 1) / bays}, bar, 3, false);
        }
    }
    mesh.Pop();
}

void Arch(MeshBuilder& mesh, Vec3 foot, Vec2 size, bool pointed) {
    // An opening 2 wide and 4 high curves from height 3 when round and from 2.4 when pointed. The
    // height must exceed the rise, or the curve starts below the foot.
    const float half = size.x / 2, rise = half * (pointed ? 1.6f : 1.0f), spring = size.y - rise;
    std::vector<Vec3> corners{foot + Vec3(half, 0, 0)};
    for (int i = 0; i <= 6; ++i) {
        const Vec2 round = DirectionOf(90.0f - 30.0f * i);
        // Mixing in a straight slope pulls the shoulders in while the top stays at 1: at 60
        // degrees from the top, 0.5 becomes about 0.34.
        const float lift = pointed ? std::lerp(round.y, 1.0f - std::abs(round.x), 0.45f) : round.y;
        corners.push_back(foot + Vec3(round.x * half, spring + lift * rise, 0));
    }
    corners.push_back(foot - Vec3(half, 0, 0));
    mesh.Polygon(corners);
}

}  // namespace Tarmavion::Content::City
