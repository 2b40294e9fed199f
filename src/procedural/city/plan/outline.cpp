/*
 * Plane geometry for plots, open paths and closed outlines, on which the layout and the map are
 * built. Headings are in degrees clockwise from +y, and right is the positive side throughout:
 * outlines that run clockwise have a positive area, and a positive distance moves their edges
 * inwards. An outline does not repeat its first point, while a path has two separate ends. Turn,
 * the signed product of two directions, underlies the areas, the meeting points and the choice of
 * side in curves.
 */
#include "procedural/city/plan/outline.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

/// Positive when `b` points to the right of `a`.
float Turn(Vec2 a, Vec2 b) {
    return Dot(RightOf(a), b);
}

/// Where two moved edges meet. Those that run on in line meet beside their shared corner.
Vec2 Meet(const Station& a, const Station& b) {
    const float turn = Turn(a.forward, b.forward);
    // Lines this close to parallel would meet very far away or nowhere, and the division below
    // would blow up.
    if (std::abs(turn) < 1e-3f) return b.point;
    // An edge through (1, 0) heading along +y and one through (0, 9) heading along +x have a turn
    // of 1; the first goes 9 along and they meet at (1, 9).
    return a.point + a.forward * (Turn(b.point - a.point, b.forward) / turn);
}

void AddCurve(Path& path, Vec2 before, Vec2 corner, Vec2 after, float reach, float step) {
    const Vec2 in = Normalized(corner - before), out = Normalized(after - corner);
    const float angle = Angle(in, out);
    const int steps = RoundToInt(angle / step);
    // A bend of less than one and a half steps stays a plain corner. This also keeps a straight
    // run, whose tangent is 0, away from the division below.
    if (steps < 2) {
        path.push_back(corner);
        return;
    }
    // Two curves may share an edge. At 0.48 of its length each, they cannot run into one another.
    reach = std::min({reach, Distance(before, corner) * 0.48f, Distance(corner, after) * 0.48f});
    const float side = Sign(Turn(in, out));
    // The sign puts the centre on the inner side of the bend, so one formula serves both
    // directions. A right angle with a reach of 6.5 and a step of 22 gives a radius of 6.5 and 4
    // steps, so 5 points.
    const float radius = side * reach / std::tan(angle * DegToRad / 2);
    const Vec2 center = corner - in * reach + RightOf(in) * radius;
    for (int i = 0; i <= steps; ++i) {
        const float heading = HeadingOf(in) + side * angle * i / steps;
        path.push_back(center - RightOf(DirectionOf(heading)) * radius);
    }
}

}  // namespace

float HeadingOf(Vec2 direction) {
    // x comes first, against the usual order for atan2, so that 0 is along +y and 90 along +x.
    return std::atan2(direction.x, direction.y) * RadToDeg;
}

Vec2 DirectionOf(float heading) {
    return {std::sin(heading * DegToRad), std::cos(heading * DegToRad)};
}

Vec2 Plot::ToWorld(Vec2 local) const {
    const Vec2 forward = DirectionOf(heading);
    return center + RightOf(forward) * local.x + forward * local.y;
}

Vec2 Plot::ToLocal(Vec2 world) const {
    const Vec2 forward = DirectionOf(heading);
    // Undoes ToWorld: x is the distance to the right of the heading, y the distance along it.
    return {Turn(forward, world - center), Dot(forward, world - center)};
}

Outline Plot::Corners() const {
    Outline corners = Rectangle(size);
    for (Vec2& corner : corners) corner = ToWorld(corner);
    return corners;
}

bool Plot::Contains(Vec2 point, float margin) const {
    // A cheap test first: the circle through the corners of the plot, grown by the margin, rules
    // out distant points without any trigonometry.
    if (DistanceSquared(point, center) > LengthSquared(size * 0.5f + margin)) return false;
    const Vec2 outside = glm::abs(ToLocal(point)) - size * 0.5f;
    return outside.x <= margin && outside.y <= margin;
}

bool Plot::Overlaps(const Plot& other) const {
    // Compares the bounds of b, seen along a's axes, with a itself. Turned rectangles can pass
    // this one way and still be apart, so both ways are needed.
    const auto reaches = [](const Plot& a, const Plot& b) {
        Outline corners = b.Corners();
        for (Vec2& corner : corners) corner = a.ToLocal(corner);
        return BoundsOf(corners).Overlaps(Rect::FromMinMax(a.size * -0.5f, a.size * 0.5f));
    };
    return Distance(center, other.center) * 2 < Length(size) + Length(other.size) &&
           reaches(*this, other) && reaches(other, *this);
}

Pose Plot::PoseAt(float y) const {
    return {AtHeight(center, y), Euler(0, heading, 0)};
}

Outline Rectangle(Vec2 size, Vec2 center) {
    const Vec2 half = size * 0.5f, flipped(-half.x, half.y);
    // Clockwise from the corner with the lowest x and y, as Inset and AreaOf expect.
    return {center - half, center + flipped, center + half, center - flipped};
}

Outline Ellipse(Vec2 radii, int sides, Vec2 center) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        // The half step turns a flat side, not a corner, towards +y.
        outline.push_back(center + DirectionOf(360.0f * (i + 0.5f) / sides) * radii);
    }
    return outline;
}

float AreaOf(const Outline& outline) {
    float twice = 0.0f;
    // Adds up a fan of triangles from the first point; fewer than three points give 0.
    for (size_t i = 2; i < outline.size(); ++i) {
        twice += Turn(outline[i - 1] - outline[0], outline[i] - outline[0]);
    }
    return twice / 2;
}

Rect BoundsOf(const Outline& outline) {
    Vec2 low(Infinity), high(-Infinity);
    for (Vec2 point : outline) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

bool Contains(const Outline& outline, Vec2 point) {
    bool inside = false;
    Vec2 a = outline.back();
    for (Vec2 b : outline) {
        // Counts the edges crossed on the way towards +x: an odd number means inside, whichever
        // way the outline runs. The first condition also rules out level edges, which would divide
        // by zero. The outline must not be empty.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) {
            inside = !inside;
        }
        a = b;
    }
    return inside;
}

Path Opened(Outline outline) {
    outline.push_back(outline.front());
    return outline;
}

Outline Inset(const Outline& outline, std::span<const float> distances) {
    std::vector<Station> edges;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 forward = Normalized(outline[(i + 1) % outline.size()] - outline[i]);
        edges.push_back({outline[i] + RightOf(forward) * distances[i], forward});
    }
    const auto startOf = [&](size_t i) {
        return Meet(edges[(i + edges.size() - 1) % edges.size()], edges[i % edges.size()]);
    };
    // An edge is dropped when it runs on in line with the one before, or when moving has shrunk it
    // to nothing or turned it round. Between two right angles, an 8 m edge moved in by 4.5 on all
    // sides would be -1 m long.
    const auto isNeedless = [&](size_t i) {
        const Station& before = edges[(i + edges.size() - 1) % edges.size()];
        return Distance(before.forward, edges[i].forward) < 1e-3f ||
               Dot(startOf(i + 1) - startOf(i), edges[i].forward) < 0.05f;
    };
    for (size_t i = 0; i < edges.size() && edges.size() > 3;) {
        if (isNeedless(i)) {
            // Removing an edge changes where its neighbours meet, so the check starts over. At
            // least three edges stay, and the result may have fewer points than the outline.
            edges.erase(edges.begin() + std::exchange(i, 0));
        } else {
            ++i;
        }
    }
    Outline moved;
    for (size_t i = 0; i < edges.size(); ++i) moved.push_back(startOf(i));
    return moved;
}

Outline Inset(const Outline& outline, float distance) {
    return Inset(outline, std::vector(outline.size(), distance));
}

Path Shifted(const Path& path, float distance) {
    Path moved;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 in = Normalized(path[i] - path[i > 0 ? i - 1 : i]);
        const Vec2 out = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
        const Vec2 between = Normalized(in + out);
        // At a right angle the cosine is 0.71, so a shift of 40 moves the corner 56.6 and leaves
        // both edges 40 away. The floor of 0.5 keeps corners that turn by more than 120 degrees
        // from shooting out beyond twice the distance.
        const float mitre = std::max({Dot(between, in), Dot(between, out), 0.5f});
        moved.push_back(path[i] + RightOf(between) * (distance / mitre));
    }
    return moved;
}

Path RoundedPath(const Path& path, float reach, float step) {
    Path rounded{path.front()};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        AddCurve(rounded, path[i - 1], path[i], path[i + 1], reach, step);
    }
    rounded.push_back(path.back());
    return rounded;
}

Outline RoundedOutline(const Outline& outline, float reach, float step) {
    Outline rounded;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        AddCurve(rounded, outline[(i + count - 1) % count], outline[i], outline[(i + 1) % count],
                 reach, step);
    }
    return rounded;
}

Outline Subdivided(const Outline& outline, float longest) {
    Outline finer;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
        const int pieces = CeilToInt(Distance(from, to) / longest);
        // Leaves out the end point, which the next edge adds as its start. An edge of 25 m with a
        // longest piece of 10 gives three pieces.
        for (int piece = 0; piece < pieces; ++piece) {
            finer.push_back(Lerp(from, to, static_cast<float>(piece) / pieces));
        }
    }
    return finer;
}

float LengthOf(const Path& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

Station StationAt(const Path& path, float distance) {
    size_t i = 0;
    // Stops at the last segment, so a distance beyond the end carries on in its direction. The
    // path needs at least two points.
    for (; i + 2 < path.size() && distance > Distance(path[i], path[i + 1]); ++i) {
        distance -= Distance(path[i], path[i + 1]);
    }
    const Vec2 forward = Normalized(path[i + 1] - path[i]);
    return {path[i] + forward * distance, forward};
}

Path Cut(const Path& path, float from, float to) {
    Path piece{StationAt(path, from).point};
    float along = 0.0f;
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        along += Distance(path[i - 1], path[i]);
        // Corners within 5 cm of a cut are left out, as they would make tiny segments with an
        // unreliable direction.
        if (along > from + 0.05f && along < to - 0.05f) piece.push_back(path[i]);
    }
    piece.push_back(StationAt(path, to).point);
    return piece;
}

std::vector<Station> StationsAlong(const Path& path, float spacing) {
    const float length = LengthOf(path);
    // The spacing is stretched to fit: 110 m at 25 gives 4 stations 27.5 m apart, the first at
    // 13.75. A path shorter than half the spacing gets none.
    const int count = RoundToInt(length / spacing);
    std::vector<Station> stations;
    for (int i = 0; i < count; ++i)
        stations.push_back(StationAt(path, length * (i + 0.5f) / count));
    return stations;
}

Vec2 NearestOn(const Path& path, Vec2 point) {
    Vec2 nearest = path.front();
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 along = path[i] - path[i - 1];
        const Vec2 foot =
            Lerp(path[i - 1], path[i], Dot(point - path[i - 1], along) / LengthSquared(along));
        if (DistanceSquared(foot, point) < DistanceSquared(nearest, point)) nearest = foot;
    }
    return nearest;
}

float DistanceTo(const Path& path, Vec2 point) {
    return Distance(NearestOn(path, point), point);
}

std::optional<Vec2> Crossing(Vec2 fromA, Vec2 toA, Vec2 fromB, Vec2 toB) {
    constexpr float slack = 0.02f;
    const Vec2 a = toA - fromA, b = toB - fromB;
    const float turn = Turn(a, b);
    // Parallel lines count as not crossing, even where they lie on top of each other.
    if (std::abs(turn) < 1e-3f) return std::nullopt;
    const float onA = Turn(fromB - fromA, b) / turn, onB = Turn(fromB - fromA, a) / turn;
    const auto within = [](float share, Vec2 whole) {
        // Measures the overshoot in metres, not as a share: 1.001 is 1 cm too far on a 10 m line
        // and passes, but 10 cm on a 100 m line and fails.
        return (std::abs(share - 0.5f) - 0.5f) * Length(whole) <= slack;
    };
    if (!within(onA, a) || !within(onB, b)) return std::nullopt;
    return fromA + a * onA;
}

std::optional<Vec2> Crossing(Vec2 from, Vec2 to, const Path& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        // Returns the first crossing in the path's order, which need not be the one nearest to
        // `from`.
        if (const auto point = Crossing(from, to, path[i - 1], path[i])) return point;
    }
    return std::nullopt;
}

}  // namespace Tarmavion::Content::City
