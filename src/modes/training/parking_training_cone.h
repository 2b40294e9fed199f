#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

class ParkingTrainingMode;

/// A cone of a parking course: the first knock by the training car counts one hit.
class ParkingTrainingCone final : public engine::Component {
public:
    /// Remembers the mode, the cone's body and where it stands. Works before the cone is created.
    void Bind(ParkingTrainingMode& mode);
    /// Stands the cone back up where it began, still, and ready to count again.
    void ResetCone();

    bool Counted() const { return counted; }

private:
    void OnCollisionEnter(const engine::Collision& collision) override;

    ParkingTrainingMode* owner = nullptr;
    engine::Ref<engine::RigidBody> body;
    engine::Vec3 startPosition{0.0f};
    engine::Quat startRotation{};
    bool counted = false;
};

/// Counts the training car's knocks against anything but cones and the ground, once a second
/// for the same thing and never twice within 0.35 s.
class ParkingImpactSensor final : public engine::Component {
public:
    static constexpr float MinImpactSpeed = 0.25f;
    static constexpr float MaxUpwardNormal = 0.65f;
    static constexpr float SameObjectCooldown = 1.0f;
    static constexpr float AnyObjectCooldown = 0.35f;

    void Bind(ParkingTrainingMode& mode, engine::RigidBody& body);

private:
    void OnCollisionEnter(const engine::Collision& collision) override;

    ParkingTrainingMode* mode = nullptr;
    engine::Ref<engine::RigidBody> body;
    const engine::Collider* lastCollider = nullptr;
    double lastImpact = -1e300;
};

}  // namespace Tarmavion
