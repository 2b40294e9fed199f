#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
class RigidBody;
class WheelCollider;
struct Collision;
}  // namespace engine

namespace Tarmavion {

class CrushBoostEffect;
class CrushCollisionProxy;
class CrushImpactAudio;
class CrushImpactCamera;
class CrushLevel;
class CrushTarget;

/// The car's side of destruction training: turns hits into a capped loss of speed with a kick and
/// a thud, tracks the finish, rings and ramps, and steadies the car's flight after a ramp.
class CrushVehicleImpact final : public engine::Component {
public:
    static constexpr float MaximumNoseDown = 8.0f;  ///< degrees

    float minimumImpactSpeed = 4.0f;  ///< m/s
    float impactSlowdown = 0.85f;
    float maximumSpeedLoss = 2.4f;  ///< m/s
    float maximumSpeedLossFraction = 0.16f;
    float impactCooldown = 0.25f;  ///< s

    /// Drives on `course`, or on none between runs.
    void Bind(CrushLevel* course);
    void BindCamera(CrushImpactCamera* camera);
    void BindAudio(CrushImpactAudio* audio);
    void BindBoostEffect(CrushBoostEffect* effect);

    void HitTarget(engine::Collider& other);
    void HitDebris(const engine::Collision& collision);
    /// Whether `other` is part of a structure of the last level driven.
    bool IsStructureDebris(const engine::Collider& other) const;

    bool BoostFlightActive() const { return boostFlightActive; }
    CrushCollisionProxy* Proxy() const { return proxy.Get(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStep() override;

    void CreateProxy();
    void QueueImpact(float speed, float mass, CrushTarget* target);
    void ApplyPendingLoss(double now);
    void SteadyBoostFlight(double now);
    float HorizontalSpeed() const;

    engine::Ref<CrushLevel> level;
    engine::Ref<CrushLevel> debrisLevel;
    engine::RigidBody* body = nullptr;
    engine::Ref<CrushCollisionProxy> proxy;
    engine::Ref<CrushImpactCamera> impactCamera;
    engine::Ref<CrushImpactAudio> impactAudio;
    engine::Ref<CrushBoostEffect> boostEffect;

    engine::Ref<CrushTarget> pendingSoundTarget;
    float pendingSpeedLoss = 0.0f;
    double nextImpactTime = 0.0;

    std::vector<engine::Ref<engine::Collider>> carColliders;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::LayerMask> originalColliderExclusions;
    engine::LayerMask originalBodyExclusions = 0;

    engine::Vec3 previousPosition{0.0f};
    bool trackStunts = false;
    bool boostFlightActive = false;
    bool boostAirborne = false;
    double boostFlightUntil = 0.0;
};

}  // namespace Tarmavion
