/*
 * Tests a step of the car against the ring's plane and, at the first pass within the radius, marks
 * the ring cleared and changes its look.
 */
#include "modes/crush/crush_air_ring.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "modes/crush/rules/crush_scoring.h"

using namespace engine;

namespace Tarmavion {

void CrushAirRing::OnCreate() {
    // Taken once: moving the ring or changing its radius later does not alter the test.
    plane = Owner().WorldPose();
    clearanceSquared = Square(clearanceRadius);
}

bool CrushAirRing::TryClear(Vec3 from, Vec3 to) {
    if (cleared) return false;
    const std::optional<Vec2> point = CrushScoring::TryCrossForward(plane, from, to);
    if (!point || LengthSquared(*point) > clearanceSquared) return false;
    cleared = true;
    if (rim && clearedMaterial) rim->SetMaterial(clearedMaterial);
    // The flames die down, but what is burning finishes.
    if (flames) flames->Stop();
    return true;
}

}  // namespace Tarmavion
