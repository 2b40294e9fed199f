#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "procedural/cars/body/finish.h"

/// A car is modelled as a smooth skin, out of which windows, lamps and panels are then cut.
namespace Tarmavion::Content {

/// The stretches of the skin, as bits.
namespace Zones {
constexpr int Wall = 1;    ///< all round, from the sill to the shoulder
constexpr int Deck = 2;    ///< on top of that: hood, ledges and trunk
constexpr int Side = 4;    ///< the side of the glasshouse
constexpr int Roof = 8;    ///< its front, top and back
constexpr int Inner = 16;  ///< stays with the body whatever is cut
constexpr int Lower = Wall | Deck, Outer = Lower | Side | Roof;
}  // namespace Zones

struct SkinPoint {
    engine::Vec3 position;
    engine::Vec3 normal;
    /// Its place on the flattened skin: across, along, and the height above the deck.
    engine::Vec3 chart;
    int cutBy = -1;  ///< the limit of the last cut along which the edge from here runs
};

/// A convex face, clockwise from the front.
struct Facet {
    std::vector<SkinPoint> corners;
    Finish finish = Finish::Paint;
    int zone = Zones::Inner;
};

using Patch = std::vector<Facet>;
using SkinGrid = std::vector<std::vector<SkinPoint>>;

/// The plane in which an outline is drawn.
enum class View {
    End,    ///< (x, y)
    Side,   ///< (z, y)
    Top,    ///< (x, z)
    Chart,  ///< (across, along)
};

/// A convex piece of space, and the zones that count inside it.
struct Region {
    /// Inside is where its distance is positive.
    struct Limit {
        engine::Vec3 perPosition, perChart;
        float offset = 0.0f;

        float Distance(const SkinPoint& point) const {
            return engine::Dot(perPosition, point.position) + engine::Dot(perChart, point.chart) +
                   offset;
        }
    };

    explicit Region(int zones = Zones::Outer) : zones(zones) {}

    /// Each narrows it further. An outline counts as its convex hull.
    Region& Within(View view, const std::vector<engine::Vec2>& outline);
    Region& Beyond(engine::Vec3 direction, float distance);
    Region& BeyondOnChart(engine::Vec3 direction, float distance);
    Region Shrunk(float metres) const;

    int zones;
    std::vector<Limit> limits;
};

/// Anticlockwise.
std::vector<engine::Vec2> ConvexHull(std::vector<engine::Vec2> points);
/// The convex hull, with each corner rounded off from `reach` before it.
std::vector<engine::Vec2> Rounded(const std::vector<engine::Vec2>& outline, float reach);
std::vector<engine::Vec2> Rectangle(engine::Vec2 min, engine::Vec2 max);

/// Gives each point the normal of the grid about it, on the side that `outward` is at `[0][0]`.
/// A point on the centre line counts its mirror image as a neighbour.
void FindNormals(SkinGrid& grid, engine::Vec3 outward);
Patch Facets(const SkinGrid& grid, Finish finish, int zone);

Patch Copy(const Patch& patch, const Region& region);
/// Like Copy, and leaves a hole.
Patch Take(Patch& patch, const Region& region);
void Join(Patch& patch, Patch more);

using PointMap = std::function<engine::Vec3(const SkinPoint&)>;
PointMap AlongNormal(float metres);

Patch Moved(Patch patch, const PointMap& map);
Patch Finished(Patch patch, Finish finish);
Patch InZone(Patch patch, int zone);
Patch Flipped(Patch patch);
/// Faces from the edge of a piece just cut to where `map` puts it. They continue the piece, as the
/// rim of a lid does; flipped, they continue what lay around it, as the wall of a pit does.
/// `undercut` slants them in under the piece by so many metres.
Patch Rim(const Patch& piece, const PointMap& map, Finish finish, float undercut = 0.0f);

/// Where a ray first meets the patch.
std::optional<SkinPoint> Probe(const Patch& patch, const engine::Ray& ray);

void Emit(engine::MeshBuilder& mesh, const Patch& patch);

}  // namespace Tarmavion::Content
