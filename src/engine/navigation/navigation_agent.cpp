/*
 * Steers an object toward a stored destination. DesiredVelocity finds the object's spot on a mesh,
 * asks that mesh for the next corner and points there at full speed, while the corridor kept
 * between calls lets the mesh reuse an earlier search. Only Move changes the object's position.
 */
#include "engine/navigation/navigation_agent.h"

#include "engine/navigation/navigation_surface.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

/// How far off the mesh a destination, or a strayed agent, may be and still be planned for; m.
constexpr Vec3 PlanningReach(30.0f);
constexpr float ArrivalDistance = 0.05f;

}  // namespace

bool NavigationAgent::IsOnMesh() const {
    return FindSeat(SeatReach()).has_value();
}

bool NavigationAgent::SetDestination(Vec3 point) {
    if (!IsFinite(point) || !IsOnMesh()) return false;
    destination = point;
    return true;
}

void NavigationAgent::Move(Vec3 offset) {
    const std::optional<Seat> seat = FindSeat(SeatReach());
    if (seat && IsFinite(offset)) Owner().SetPosition(seat->mesh->Slide(seat->spot, offset));
}

Vec3 NavigationAgent::DesiredVelocity() {
    if (!destination) return {};
    // Stays the target if no mesh is in reach, so the way then leads straight to the destination.
    Vec3 corner = *destination;
    std::optional<Seat> seat = FindSeat(SeatReach());
    if (!seat) seat = FindSeat(PlanningReach);
    if (seat) {
        const std::optional<MeshSpot> goal = seat->mesh->Nearest(*destination, PlanningReach);
        if (goal) corner = seat->mesh->NextCorner(seat->spot, *goal, corridor);
    }
    const Vec3 way = Flat(corner - Owner().Position());
    return Length(way) > ArrivalDistance ? Normalized(way) * speed : Vec3(0.0f);
}

// Half the size of the search box: by default 1 m to each side and 4 m up and down.
Vec3 NavigationAgent::SeatReach() const {
    return 2.0f * Vec3(radius, height, radius);
}

std::optional<NavigationAgent::Seat> NavigationAgent::FindSeat(Vec3 reach) const {
    // The first enabled surface with a spot in reach wins, even if a later one has a nearer spot.
    for (NavigationSurface* surface : NavigationSurface::AllEnabled()) {
        const NavigationMesh* mesh = surface->Mesh();
        if (!mesh) continue;
        if (const auto spot = mesh->Nearest(Owner().Position(), reach)) return Seat{mesh, *spot};
    }
    return std::nullopt;
}

}  // namespace engine
