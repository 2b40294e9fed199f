/*
 * Builds a Detour mesh from loose triangles, tile by tile, with Recast. TileBaker's constructor
 * measures the scenery and turns the settings into whole cells; Fill then lays out the mesh, sorts
 * the triangles into tiles and bakes each tile that has some. For a tile, FindFloor marks where an
 * agent can stand, Recast outlines that as polygons, and AddTile hands them to the mesh.
 */
#include "engine/navigation/tile_baker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <bit>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/navigation_surface.h"

namespace engine {

namespace {

constexpr int TileCells = 128;
constexpr int MostTiles = 1 << 12;
// Detour's 32-bit references need at least 10 bits for a tile's salt, which leaves 22.
constexpr int PolygonBits = 22;  // shared by a polygon's number and its tile's

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// The scenery cut into squares, each baked with a border so that it fits its neighbours.
class TileBaker {
public:
    // Radius and height round up and the climb rounds down, so that the cells never allow more
    // than the settings do. The 0.01 saves a step that float division leaves just under a whole
    // number. The defaults give 3, 20 and 3 cells, and a border of 6.
    TileBaker(std::span<const Vec3> corners, const BakeSettings& settings)
        : corners(corners),
          settings(settings),
          width(TileCells * settings.cellSize),
          radius(CeilToInt(settings.agentRadius / settings.cellSize)),
          height(CeilToInt(settings.agentHeight / settings.cellHeight)),
          climb(FloorToInt(settings.maxClimb / settings.cellHeight + 0.01)),
          border(radius + 3),
          min(corners.empty() ? Vec3() : corners.front()),
          max(min) {
        for (Vec3 corner : corners) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
        max.y += settings.agentHeight;
        // Needs the final `min` and `max`. With tiles of 64 m, scenery 100 m wide ends in tile 1
        // and so has 2. Without any corners there is a single, empty tile.
        count = TileAt(max) + 1;
    }

    void Fill(dtNavMesh& mesh, std::stop_token cancel) const {
        const bool fits = std::int64_t{count.x} * count.y <= MostTiles;
        // Detour spends whole bits on tile numbers, hence the power of two. For 40 by 30 tiles,
        // 1200 becomes 2048 slots, which leaves 2^22 / 2048 = 2048 polygons for each.
        const unsigned slots = fits ? std::bit_ceil(unsigned(count.x * count.y)) : 1;
        const int polygons = std::min((1 << PolygonBits) / slots, 1u << 15);
        const dtNavMeshParams layout{{min.x, min.y, min.z}, width, width, int(slots), polygons};
        // Done even when the scenery does not fit, so that queries meet an empty mesh and not an
        // uninitialised one.
        mesh.init(&layout);
        if (!fits)
            return LogError("The scenery is too wide for a navigation mesh of such small cells.");

        const std::vector<std::vector<int>> triangles = SortIntoTiles();
        // A request to stop takes effect between tiles, and those already added stay in the mesh.
        for (int i = 0; i < std::ssize(triangles) && !cancel.stop_requested(); ++i) {
            if (!triangles[i].empty()) BakeTile({i % count.x, i / count.x}, triangles[i], mesh);
        }
    }

private:
    glm::ivec2 TileAt(Vec3 point) const {
        return {FloorToInt((point.x - min.x) / width), FloorToInt((point.z - min.z) / width)};
    }

    /// For each tile, the first corners of the triangles that reach into it or its border.
    std::vector<std::vector<int>> SortIntoTiles() const {
        std::vector<std::vector<int>> tiles(count.x * count.y);
        // By default 6 * 0.5 = 3 m. A triangle from 62 to 63 m along x then spans 59 to 66 m, and
        // goes to both tile 0 and tile 1.
        const float margin = border * settings.cellSize;
        for (int i = 0; i + 2 < std::ssize(corners); i += 3) {
            const Vec3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
            const auto first = glm::max(TileAt(glm::min(a, glm::min(b, c)) - margin), 0);
            const auto last = glm::min(TileAt(glm::max(a, glm::max(b, c)) + margin), count - 1);
            for (int z = first.y; z <= last.y; ++z) {
                for (int x = first.x; x <= last.x; ++x) tiles[z * count.x + x].push_back(i);
            }
        }
        return tiles;
    }

    void BakeTile(glm::ivec2 tile, std::span<const int> triangles, dtNavMesh& mesh) const {
        rcContext context(false);
        const Owned<rcCompactHeightfield> floor(rcAllocCompactHeightfield(),
                                                rcFreeCompactHeightfield);
        const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
        const Owned<rcPolyMeshDetail> relief(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);

        constexpr int SmallestIsland = 64;    // cells
        constexpr float OutlineError = 1.3f;  // cells
        // Each step reads what the one before it made, so the first failure ends the chain. A tile
        // without polygons counts as baked, because Detour refuses to build data from none.
        const bool baked =
            FindFloor(context, tile, triangles, *floor) &&
            rcBuildLayerRegions(&context, *floor, border, SmallestIsland) &&
            rcBuildContours(&context, *floor, OutlineError, 0, *outlines) &&
            rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons) &&
            rcBuildPolyMeshDetail(&context, *polygons, *floor, settings.cellSize * 12,
                                  settings.cellHeight * 3, *relief) &&
            (polygons->npolys == 0 || AddTile(tile, *polygons, *relief, mesh));
        if (!baked) LogWarning("The navigation mesh has a hole at tile {}, {}.", tile.x, tile.y);
    }

    bool FindFloor(rcContext& context, glm::ivec2 tile, std::span<const int> triangles,
                   rcCompactHeightfield& floor) const {
        const int cells = TileCells + 2 * border;
        // The grid starts a border before the tile: by default tile 1 begins at 64 m, so its 140
        // cells run from 61 to 131 m.
        const Vec3 low =
            min + Vec3(tile.x, 0, tile.y) * width - Vec3(border, 0, border) * settings.cellSize;
        const Vec3 high(low.x + cells * settings.cellSize, max.y,
                        low.z + cells * settings.cellSize);
        const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        if (!rcCreateHeightfield(&context, *solid, cells, cells, &low.x, &high.x, settings.cellSize,
                                 settings.cellHeight)) {
            return false;
        }
        const float flattest = std::cos(settings.maxSlope * DegToRad);
        for (int i : triangles) {
            const Vec3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
            // The absolute value makes the order of a triangle's corners irrelevant. At 35 degrees
            // the limit is about 0.82.
            const bool walkable = std::abs(Normalized(Cross(b - a, c - a)).y) >= flattest;
            rcRasterizeTriangle(&context, &a.x, &b.x, &c.x,
                                walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid, 1);
        }
        // The first filter makes low steps walkable whatever the headroom above them, so the check
        // for headroom has to follow it.
        rcFilterLowHangingWalkableObstacles(&context, climb, *solid);
        rcFilterWalkableLowHeightSpans(&context, height, *solid);
        return rcBuildCompactHeightfield(&context, height, climb, *solid, floor) &&
               rcErodeWalkableArea(&context, radius, floor);
    }

    bool AddTile(glm::ivec2 tile, rcPolyMesh& polygons, const rcPolyMeshDetail& relief,
                 dtNavMesh& mesh) const {
        // The default filter that the queries use passes over polygons with no flag set.
        std::fill_n(polygons.flags, polygons.npolys, 1);
        dtNavMeshCreateParams source{
            .verts = polygons.verts,
            .vertCount = polygons.nverts,
            .polys = polygons.polys,
            .polyFlags = polygons.flags,
            .polyAreas = polygons.areas,
            .polyCount = polygons.npolys,
            .nvp = polygons.nvp,
            .detailMeshes = relief.meshes,
            .detailVerts = relief.verts,
            .detailVertsCount = relief.nverts,
            .detailTris = relief.tris,
            .detailTriCount = relief.ntris,
            .tileX = tile.x,
            .tileY = tile.y,
            .walkableHeight = settings.agentHeight,
            .walkableRadius = settings.agentRadius,
            .walkableClimb = settings.maxClimb,
            .cs = settings.cellSize,
            .ch = settings.cellHeight,
            .buildBvTree = true,
        };
        rcVcopy(source.bmin, polygons.bmin);
        rcVcopy(source.bmax, polygons.bmax);

        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&source, &data, &size)) return false;
        const bool added = dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
        // On success the mesh owns the data and frees it with the tile; otherwise it is still
        // ours.
        if (!added) dtFree(data);
        return added;
    }

    std::span<const Vec3> corners;
    const BakeSettings& settings;
    float width;                        ///< of a tile, m
    int radius, height, climb, border;  ///< cells
    Vec3 min, max;
    glm::ivec2 count;
};

}  // namespace

// Fill initialises `mesh`, so it should come freshly allocated. The cell sizes are divisors and
// must be above zero.
void BakeTiles(std::span<const Vec3> corners, const BakeSettings& settings, std::stop_token cancel,
               dtNavMesh& mesh) {
    TileBaker(corners, settings).Fill(mesh, cancel);
}

}  // namespace engine
