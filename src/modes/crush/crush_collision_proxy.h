#pragma once

#include <array>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace Tarmavion {

class CrushVehicleImpact;

/// A kinematic copy of the car's body shapes on the destruction layer alone, kept one step ahead of
/// the car: it feels the targets the car itself passes through, shoves loose debris out of the way
/// and lets pieces slide off the roof.
class CrushCollisionProxy final : public engine::Component {
public:
    static constexpr float Clearance = 0.04f;         ///< m around each box
    static constexpr float SlideAcceleration = 2.5f;  ///< m/s²
    static constexpr float MaximumSlideSpeed = 1.6f;  ///< m/s
    static constexpr float DeepOverlap = 0.02f;       ///< m

    /// Copies the solid, enabled shapes of `vehicle` from `sources` onto `layer`.
    static CrushCollisionProxy& Create(CrushVehicleImpact& owner, engine::RigidBody& vehicle,
                                       std::span<engine::Collider* const> sources, int layer);

    void SnapTo(const engine::RigidBody& vehicle);
    /// Carries the proxy to where the car will be after this step.
    void Follow(const engine::RigidBody& vehicle);

    engine::RigidBody& Body() const { return *body; }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    void SeparateDebris(engine::Collider& other);
    void SlideOffCar(const engine::Collision& collision);
    /// +1 when `point` lies on the car's right of its centre of mass, -1 on its left.
    static float SideOf(const engine::RigidBody& car, engine::Vec3 point,
                        const engine::RigidBody& piece);

    CrushVehicleImpact* owner = nullptr;
    engine::RigidBody* body = nullptr;
    engine::Ref<engine::RigidBody> vehicle;
    std::vector<engine::Collider*> shapes;
    std::vector<engine::Pose> localPoses;
    engine::PhysicMaterialPtr debrisMaterial;
    std::array<const engine::RigidBody*, 64> slidingPieces{};
    int slidingCount = 0;
    double slidingStep = -std::numeric_limits<double>::infinity();
};

}  // namespace Tarmavion
