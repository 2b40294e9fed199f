/*
 * Builds the right half of the roof, its side and its glass as one patch, and derives regions of
 * the deck and the tailgate from the same geometry. The roof line becomes a row of stations; each
 * gives a column down the side and a row over the roof, which meet at the station's point. The
 * surface is cut a little below the deck, and only then are windows taken out of it and put back
 * as glass and seal. Charts carry the flat coordinates for those cuts, with the height above the
 * deck as their third component.
 */
#include <algorithm>

#include "procedural/cars/body/skin.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// The roof's chart runs along the roof line, and across to this at the start of its rounded edge.
constexpr float roofChartWidth = 0.6f;
constexpr float buried = 0.012f;  // metres of the glasshouse that lie under the deck

/// A point of the roof line.
struct Station {
    Vec2 point;  ///< (z, y)
    Vec2 outward;
    float along = 0.0f;  ///< metres from the front
};

/// Both ends run on into the deck.
std::vector<Station> Stations(const GlasshouseShape& shape, Detail detail) {
    const std::vector<Vec3>& line = shape.line;
    const auto beyond = [](Vec2 end, Vec2 next) {
        // Extends the end by 0.09 m of height along its own slope, so the line may not start or
        // finish level. From (1.0, 0.9) with the next point at (0.4, 1.3), the factor is 0.225 and
        // the result (1.135, 0.81).
        return end + (end - next) * (0.09f / std::abs(end.y - next.y));
    };
    const int steps = detail == Detail::Fine ? 3 : 2;
    std::vector<Vec2> points{beyond(line[0], line[1])};
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec2 corner = line[i];
        const auto toward = [&](Vec2 other) {
            // The rounding may use up at most 0.7 of the edge to a neighbour, however large a
            // radius the sheet asks for.
            return MoveTowards(corner, other, std::min(line[i].z, Distance(corner, other) * 0.7f));
        };
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            // A quadratic curve that starts and ends on the two edges, with the corner as its
            // control point.
            const Vec2 point =
                Lerp(Lerp(toward(line[i - 1]), corner, t), Lerp(corner, toward(line[i + 1]), t), t);
            // Stations must run strictly backward in z. This also reduces a corner with no
            // rounding, whose points coincide, to a single station.
            if (point.x < points.back().x - 0.002f) points.push_back(point);
        }
    }
    points.push_back(beyond(line.back(), line.end()[-2]));

    std::vector<Station> stations;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 before = points[i > 0 ? i - 1 : 0];
        const Vec2 heading = Normalized(points[std::min(i + 1, points.size() - 1)] - before);
        const float along = i > 0 ? stations.back().along + Distance(before, points[i]) : 0.0f;
        // The heading turned a quarter: on a level roof, heading (-1, 0) gives outward (0, 1),
        // which is up.
        stations.push_back({points[i], {heading.y, -heading.x}, along});
    }
    return stations;
}

/// How far along the line one of its coordinates first, or last, passes a value.
float AlongAt(const std::vector<Station>& stations, int axis, float value, bool last) {
    // Stays at this end of the line if the value is never passed.
    float along = last ? stations.back().along : 0.0f;
    for (size_t i = 1; i < stations.size(); ++i) {
        const Station &a = stations[i - 1], &b = stations[i];
        if ((a.point[axis] < value) == (b.point[axis] < value)) continue;
        along = Lerp(a.along, b.along, InverseLerp(a.point[axis], b.point[axis], value));
        if (!last) break;
    }
    return along;
}

class Glasshouse {
public:
    Glasshouse(const HullShape& hull, const GlasshouseShape& shape, Detail detail)
        : hull(hull),
          shape(shape),
          fine(detail == Detail::Fine),
          stations(Stations(shape, detail)),
          foot(shape.line.front().y),
          top(std::ranges::max(shape.line, {}, [](Vec3 point) { return point.y; }).y) {}

    Patch Build() const {
        SkinGrid side, roof;
        for (const Station& station : stations) {
            side.push_back(SideColumn(station));
            roof.push_back(RoofRow(station));
        }
        FindNormals(roof, Axis::Right);
        // Both points have the same position, so sharing the side's normal avoids a crease in the
        // shading along the seam.
        for (size_t i = 0; i < roof.size(); ++i) roof[i].front().normal = side[i].back().normal;

        Patch skin = Facets(side, Finish::Paint, Zones::Side);
        Join(skin, Facets(roof, shape.roof, Zones::Roof));
        // Has to come before the glazing, and leaves the buried lower edge that Footprint looks
        // for.
        skin = Take(skin, Region().BeyondOnChart(Axis::Forward, -buried));
        GlazeSide(skin);
        GlazeEnds(skin);
        return skin;
    }

private:
    float SideX(float z, float y) const {
        // 0 at the foot of the windscreen and 1 at the highest point of the line; below the foot
        // it is negative.
        const float up = (y - foot) / (top - foot);
        const float back =
            (shape.line.front().x - z) / (shape.line.front().x - shape.line.back().x);
        // Widest 0.4 of the way back: 25 mm are lost toward the windscreen, and the whole taper
        // toward the rear.
        const float pinch = back > 0.4f ? shape.taper * Square((back - 0.4f) / 0.6f)
                                        : 0.025f * Square(1.0f - back / 0.4f);
        // The side curves inward as it rises: halfway up, 0.5 * 0.86 = 0.43 of the tumblehome is
        // reached, and all of it at the top.
        return hull.halfWidth - hull.rings.back().side - shape.ledge - pinch -
               shape.tumblehome * up * (0.72f + 0.28f * up);
    }

    SkinPoint Point(Vec3 unswept, Vec2 chart) const {
        const float aboveDeck = unswept.y - DeckHeight(hull, unswept.x, unswept.z);
        // The chart and the height above the deck are taken before the sweep, so cuts made on them
        // follow the swept corners. The normal is a placeholder until SideColumn or FindNormals
        // sets it.
        return {Swept(hull, unswept), Axis::Up, {chart, aboveDeck}};
    }

    std::vector<SkinPoint> SideColumn(const Station& station) const {
        const auto at = [&](float z, float y) { return Point({SideX(z, y), y, z}, {z, y}); };
        const float z = station.point.x;
        // Where the roof line dives under the belt, the column shrinks to a point.
        const float bottom = std::min(hull.belt.Evaluate(z) - 0.03f, station.point.y);
        const int steps = fine ? 2 : 1;
        std::vector<SkinPoint> column;
        for (int step = 0; step <= steps; ++step) {
            const float y = Lerp(bottom, station.point.y, static_cast<float>(step) / steps);
            SkinPoint& point = column.emplace_back(at(z, y));
            // Measured on the surface 2 cm away rather than from neighbours in the column, so it
            // holds even when they coincide. Up crossed with forward points right, out of the car.
            point.normal = glm::normalize(Cross(at(z, y + 0.02f).position - point.position,
                                                at(z + 0.02f, y).position - point.position));
        }
        return column;
    }

    /// From the top of the side, round the edge and over the crown to the centre line.
    std::vector<SkinPoint> RoofRow(const Station& station) const {
        constexpr float edgeTurn = 58.0f * DegToRad;
        const float radius = shape.edgeRadius;
        const int edgeSteps = fine ? 2 : 1, crownSteps = fine ? 4 : 2;
        std::vector<SkinPoint> row;
        Vec3 edge;
        for (int step = 0; step <= edgeSteps; ++step) {
            const float share = static_cast<float>(step) / edgeSteps, angle = edgeTurn * share;
            const Vec2 point = station.point + station.outward * (radius * std::sin(angle));
            edge = {SideX(point.x, point.y) - radius * 1.3f * (1.0f - std::cos(angle)), point.y,
                    point.x};
            // Across the edge the chart falls from 0.6 plus the radius to 0.6, where the crown
            // takes over.
            row.push_back(Point(edge, {roofChartWidth + radius * (1.0f - share), station.along}));
        }
        // Carries the centre line forward at the windscreen and backward at the back window,
        // shifting gradually between them.
        const float bow =
            Lerp(shape.screenBow, -shape.backBow, station.along / stations.back().along);
        for (int step = 1; step <= crownSteps; ++step) {
            // Packs the points toward the edge, where the crown climbs fastest: four steps give
            // shares of about 0.88, 0.65, 0.35 and 0.
            const float share = 1.0f - std::pow(static_cast<float>(step) / crownSteps, 1.5f);
            const float rise = 1.0f - 0.7f * Square(share) - 0.3f * std::pow(share, 8.0f);
            const Vec3 point(edge.x * share, edge.y + shape.crown * rise,
                             edge.z + bow * (1.0f - Square(share)));
            row.push_back(Point(point, {roofChartWidth * share, station.along}));
        }
        return row;
    }

    /// Puts a pane inside a seal.
    void Glaze(Patch& skin, const Region& opening, Finish seal, float sealWidth) const {
        Patch frame = Finished(Take(skin, opening), seal);
        // Without fine detail the whole opening turns to glass and there is no seal.
        if (!fine) return Join(skin, Finished(std::move(frame), Finish::Glass));
        Join(skin, Finished(Take(frame, opening.Shrunk(sealWidth)), Finish::Glass));
        Join(skin, std::move(frame));
    }

    void GlazeSide(Patch& skin) const {
        Outline underRoof{{stations.front().point.x, 0.0f}, {stations.back().point.x, 0.0f}};
        for (const Station& station : stations) underRoof.push_back(station.point);
        // Grown by 1 mm so that no sliver of paint survives along the roof. The window outline is
        // applied afterwards and is not enlarged.
        Region windows = Region(Zones::Side).Within(View::Chart, underRoof).Shrunk(-0.001f);
        windows.Within(View::Chart, shape.sideWindows).BeyondOnChart(Axis::Forward, 0.004f);
        Glaze(skin, windows, shape.seal, 0.017f);

        for (const GlasshouseShape::Pillar& pillar : shape.pillars) {
            const Vec3 ahead(1.0f, pillar.lean, 0.0f);
            // The post's middle satisfies z + lean * y = middle. With z -0.2, lean 0.5 and foot
            // 0.9 that is 0.25, so 0.4 m above the foot the post stands at z -0.4.
            const float middle = pillar.z + pillar.lean * foot;
            // A painted post cuts through the seal to meet the bodywork; any other stops at the
            // seal's inner edge. It is taken out of glass already in the skin, so the windows must
            // be glazed first.
            Region post = windows.Shrunk(pillar.finish == Finish::Paint || !fine ? 0.0f : 0.017f);
            post.BeyondOnChart(ahead, middle - pillar.width / 2.0f);
            post.BeyondOnChart(-ahead, -middle - pillar.width / 2.0f);
            Join(skin, Finished(Take(skin, post), pillar.finish));
        }
    }

    void GlazeEnds(Patch& skin) const {
        const auto pane = [&](float from, float to, float halfWidth) {
            // The rectangle spans the centre line, which keeps its rounded corners at the outer
            // edge. The limit at 24 mm under the deck does not trim the opening, as the skin
            // already ends at 12.
            return Region(Zones::Roof)
                .Within(View::Chart, Rounded(Rectangle({-halfWidth, from}, {halfWidth, to}), 0.06f))
                .BeyondOnChart(Axis::Forward, -buried * 2.0f);
        };
        const float header = AlongAt(stations, 1, shape.windscreenTop, false);
        Glaze(skin,
              pane(-1.0f, header, roofChartWidth - 0.002f).BeyondOnChart(Axis::Forward, 0.002f),
              shape.screenSeal, 0.018f);
        // Equal heights, as in a sheet that sets none, mean no back window.
        if (shape.backWindow.x >= shape.backWindow.y) return;
        Glaze(skin,
              pane(AlongAt(stations, 1, shape.backWindow.y, true),
                   AlongAt(stations, 1, shape.backWindow.x, true), roofChartWidth - 0.035f),
              shape.screenSeal, 0.018f);
    }

    const HullShape& hull;
    const GlasshouseShape& shape;
    bool fine;
    std::vector<Station> stations;
    float foot, top;  ///< heights
};

}  // namespace

Patch GlasshouseSkin(const HullShape& hull, const GlasshouseShape& shape, Detail detail) {
    return Glasshouse(hull, shape, detail).Build();
}

Region Footprint(const Patch& glasshouse) {
    Outline foot;
    for (const Facet& facet : glasshouse) {
        for (const SkinPoint& corner : facet.corners) {
            // Picks the corners on the edge that Build cut, with a tolerance of 0.1 mm, so the
            // patch must still have that edge.
            if (corner.chart.z > 1e-4f - buried) continue;
            foot.emplace_back(corner.position.x, corner.position.z);
            foot.emplace_back(-corner.position.x, corner.position.z);
        }
    }
    // Shallow glass comes out of the deck well inside its buried edge; the steep sides do not.
    Region footprint = Region(Zones::Deck).Within(View::Top, foot);
    for (Region::Limit& limit : footprint.limits) {
        // Pulls limits that face forward or backward in further than those at the sides: 5 mm for
        // a z of 0, 20 mm for 0.4.
        limit.offset -= Lerp(0.005f, 0.03f, std::abs(limit.perPosition.z) * 1.5f);
    }
    return footprint;
}

Region TailgateRegion(const GlasshouseShape& shape, float z) {
    // Uses the fine line whatever the detail of the skin, so the hinge does not shift with it.
    const float hinge = AlongAt(Stations(shape, Detail::Fine), 0, z, true);
    constexpr float halfWidth = roofChartWidth - 0.008f;
    // Wider than the back window's opening, so the lid keeps a frame around the glass; 99 merely
    // reaches past the end of the line.
    return Region(Zones::Roof).Within(View::Chart, Rectangle({-halfWidth, hinge}, {halfWidth, 99}));
}

}  // namespace Tarmavion::Content
