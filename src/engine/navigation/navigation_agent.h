#pragma once

#include <optional>

#include "engine/navigation/navigation_mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Tells whoever carries its object which way leads to a destination. It plans from wherever the
/// object stands, and never travels by itself.
class NavigationAgent final : public Component {
public:
    float radius = 0.5f;  ///< metres; with `height`, how far from the mesh still counts as on it
    float height = 2.0f;  ///< metres
    float speed = 3.5f;   ///< m/s; the length of the desired velocity

    bool IsOnMesh() const;

    /// A destination that cannot be reached leads as near as the mesh allows. Returns false,
    /// keeping the old destination, while the agent is off the mesh.
    bool SetDestination(Vec3 point);
    std::optional<Vec3> Destination() const { return destination; }

    /// Shifts the object over the mesh, sliding along its edges. Does nothing off the mesh.
    void Move(Vec3 offset);

    /// Toward the path's next corner; zero without a destination, and at it.
    Vec3 DesiredVelocity();

private:
    struct Seat {
        const NavigationMesh* mesh;
        MeshSpot spot;
    };

    Vec3 SeatReach() const;
    std::optional<Seat> FindSeat(Vec3 reach) const;

    std::optional<Vec3> destination;
    Corridor corridor;
};

}  // namespace engine
