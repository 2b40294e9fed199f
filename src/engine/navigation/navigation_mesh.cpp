/*
 * Wraps a Detour mesh and the query object that searches it. Nearest turns points into spots, and
 * the other methods take those spots to slide along the mesh or to find the next corner of a path.
 * The methods are const, yet they share one query whose search memory Detour writes to, so a mesh
 * must not be asked from two threads at once.
 */
#include "engine/navigation/navigation_mesh.h"

#include <DetourNavMeshQuery.h>

#include <array>

#include "engine/navigation/tile_baker.h"

namespace engine {

namespace {

constexpr int SearchNodes = 8192;
constexpr int LongestCorridor = 1024;

const dtQueryFilter anyPolygon;

}  // namespace

void NavigationMesh::Free::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavigationMesh::Free::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavigationMesh::NavigationMesh(std::span<const Vec3> corners, const BakeSettings& settings,
                               std::stop_token cancel)
    : mesh(dtAllocNavMesh()), query(dtAllocNavMeshQuery()) {
    // A bake that is canceled, or whose scenery is too wide, leaves the mesh with fewer tiles or
    // none, and Nearest then finds nothing there.
    BakeTiles(corners, settings, cancel, *mesh);
    query->init(mesh.get(), SearchNodes);
}

std::optional<MeshSpot> NavigationMesh::Nearest(Vec3 point, Vec3 reach) const {
    MeshSpot spot;
    query->findNearestPoly(&point.x, &reach.x, &anyPolygon, &spot.polygon, &spot.point.x);
    // Detour answers with any polygon whose bounds reach into the box.
    const bool near = glm::all(glm::lessThanEqual(glm::abs(spot.point - point), reach));
    return spot.polygon && near ? std::optional(spot) : std::nullopt;
}

Vec3 NavigationMesh::Slide(const MeshSpot& from, Vec3 offset) const {
    const Vec3 wanted = from.point + offset;
    Vec3 end = from.point;
    std::array<dtPolyRef, 32> crossed;
    int count = 0;
    query->moveAlongSurface(from.polygon, &from.point.x, &wanted.x, &anyPolygon, &end.x,
                            crossed.data(), &count, crossed.size());
    end.y = from.point.y;
    // Detour's move does not follow the ground's height, so that is read from the last polygon
    // entered. The starting height stands in if there is none.
    if (count > 0) query->getPolyHeight(crossed[count - 1], &end.x, &end.y);
    return end;
}

Vec3 NavigationMesh::NextCorner(const MeshSpot& from, const MeshSpot& goal,
                                Corridor& corridor) const {
    // A corridor over open ground bends at the corners of tiles, which are not really there.
    if (InSight(from, goal)) return goal.point;

    std::vector<dtPolyRef>& polygons = corridor.polygons;
    // Drops the polygons already left behind: with A, B, C, D and the agent on C, C and D remain.
    // An agent that has strayed from the corridor empties it, which calls for a new plan.
    polygons.erase(polygons.begin(), std::ranges::find(polygons, from.polygon));
    if (polygons.empty() || corridor.goal != goal.polygon) Plan(from, goal, corridor);

    std::array<Vec3, 3> corners;
    int count = 0;
    query->findStraightPath(&from.point.x, &goal.point.x, polygons.data(),
                            static_cast<int>(polygons.size()), &corners[0].x, nullptr, nullptr,
                            &count, corners.size());
    if (count < 2) return from.point;
    // The first corner found is the start itself, so the next one is the target. Once that is
    // within 0.2 of the agent, the last corner found takes over, so that the agent does not stall
    // there.
    const bool atCorner = Distance(corners[1], from.point) < 0.2f;
    return corners[atCorner ? count - 1 : 1];
}

bool NavigationMesh::InSight(const MeshSpot& from, const MeshSpot& goal) const {
    float share = 0.0f;
    Vec3 wallNormal;
    std::array<dtPolyRef, 128> crossed;
    int count = 0;
    // Detour sets `share` to the largest float when no wall is hit, and to a fraction of the way
    // otherwise.
    query->raycast(from.polygon, &from.point.x, &goal.point.x, &anyPolygon, &share, &wallNormal.x,
                   crossed.data(), &count, crossed.size());
    // The ray is level, so it may have ended on a floor above or below the goal.
    return share > 1.0f && count > 0 && crossed[count - 1] == goal.polygon;
}

void NavigationMesh::Plan(const MeshSpot& from, const MeshSpot& goal, Corridor& corridor) const {
    int count = 0;
    corridor.goal = goal.polygon;
    corridor.polygons.resize(LongestCorridor);
    query->findPath(from.polygon, goal.polygon, &from.point.x, &goal.point.x, &anyPolygon,
                    corridor.polygons.data(), &count, LongestCorridor);
    corridor.polygons.resize(count);
}

}  // namespace engine
