#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct BakeSettings;

/// A point on a navigation mesh, and the polygon that holds it.
struct MeshSpot {
    std::uint32_t polygon = 0;
    Vec3 point;
};

/// The polygons that lead to a goal, kept from one question to the next.
struct Corridor {
    std::uint32_t goal = 0;
    std::vector<std::uint32_t> polygons;
};

/// Where one can go in a scene, and how to get there.
class NavigationMesh {
public:
    /// Takes three corners for each triangle. It needs no World, so it may run on any thread.
    NavigationMesh(std::span<const Vec3> corners, const BakeSettings& settings,
                   std::stop_token cancel = {});

    /// The nearest spot within a box of half size `reach`.
    std::optional<MeshSpot> Nearest(Vec3 point, Vec3 reach) const;
    /// Where a move ends that slides along the mesh's edges.
    Vec3 Slide(const MeshSpot& from, Vec3 offset) const;
    /// The first corner of the way to `goal`, or to the reachable place nearest to it.
    Vec3 NextCorner(const MeshSpot& from, const MeshSpot& goal, Corridor& corridor) const;

private:
    struct Free {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    bool InSight(const MeshSpot& from, const MeshSpot& goal) const;
    void Plan(const MeshSpot& from, const MeshSpot& goal, Corridor& corridor) const;

    std::unique_ptr<dtNavMesh, Free> mesh;
    std::unique_ptr<dtNavMeshQuery, Free> query;
};

}  // namespace engine
