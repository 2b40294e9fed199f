/*
 * Turns the car's hits into at most one loss of speed per physics step. HitTarget and HitDebris
 * queue a loss, of which only the largest is kept, and OnStep applies it with camera and sound
 * feedback. The first course bound creates a proxy for the destruction layer, while the car's own
 * colliders are made to ignore that layer until OnDestroy restores them. OnStep also follows the
 * finish and stunts and steadies the car after a boost.
 */
#include "modes/crush/crush_vehicle_impact.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_boost_effect.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_collision_proxy.h"
#include "modes/crush/crush_impact_audio.h"
#include "modes/crush/crush_impact_camera.h"
#include "modes/crush/crush_layer.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/rules/crush_feedback.h"

using namespace engine;

namespace Tarmavion {

namespace {

constexpr double BoostFlightSeconds = 4.0;

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void CrushVehicleImpact::OnCreate() {
    body = Owner().Get<RigidBody>();
    if (!body) body = &Owner().Add<RigidBody>();
}

void CrushVehicleImpact::Bind(CrushLevel* course) {
    level = course;
    // Kept when the course is unbound, so IsStructureDebris can still recognise pieces between
    // runs.
    if (course) debrisLevel = course;
    pendingSpeedLoss = 0.0f;
    pendingSoundTarget = nullptr;
    boostFlightActive = boostAirborne = false;
    if (!course) {
        if (impactAudio) impactAudio->Stop();
        if (impactCamera) impactCamera->ClearImpact();
        if (boostEffect) boostEffect->Clear();
    }
    trackStunts = course && course->HasStunts();
    // Without this, the first step's path would start where the car was last tracked and could
    // seem to cross the finish or a ring.
    if (body) previousPosition = body->WorldCenterOfMass();
    if (course && !proxy) CreateProxy();
    if (proxy) {
        proxy->Owner().SetActive(Enabled() && Owner().ActiveInHierarchy());
        proxy->SnapTo(*body);
    }
}

void CrushVehicleImpact::BindCamera(CrushImpactCamera* camera) {
    impactCamera = camera;
}

void CrushVehicleImpact::BindAudio(CrushImpactAudio* audio) {
    impactAudio = audio;
}

void CrushVehicleImpact::BindBoostEffect(CrushBoostEffect* effect) {
    boostEffect = effect;
}

void CrushVehicleImpact::CreateProxy() {
    const int layer = Layers::Named(CrushLayerName);
    if (layer < 0 || !body) {
        LogError("Crush requires the CrushDestruction physics layer.");
        SetEnabled(false);
        return;
    }
    const LayerMask crush = Layers::Mask(layer);
    // Saved for OnDestroy. The destruction layer is added to the existing exclusions rather than
    // replacing them.
    originalBodyExclusions = body->ExcludedLayers();
    body->SetExcludedLayers(originalBodyExclusions | crush);

    std::vector<Collider*> sources = Owner().GetAllInChildren<Collider>(Inactive::Include);
    carColliders.assign(sources.begin(), sources.end());
    wheels.clear();
    originalColliderExclusions.clear();
    // One exclusion is saved for each collider, in the order of `carColliders`; OnDestroy pairs
    // the two lists by index, so no entry may be skipped.
    for (Collider* collider : sources) {
        if (auto* wheel = dynamic_cast<WheelCollider*>(collider)) wheels.emplace_back(*wheel);
        originalColliderExclusions.push_back(collider->ExcludedLayers());
        collider->SetExcludedLayers(collider->ExcludedLayers() | crush);
    }
    proxy = CrushCollisionProxy::Create(*this, *body, sources, layer);
}

void CrushVehicleImpact::OnEnable() {
    if (!proxy || !body) return;
    proxy->SnapTo(*body);
    proxy->Owner().SetActive(true);
}

void CrushVehicleImpact::OnDisable() {
    boostFlightActive = boostAirborne = false;
    pendingSpeedLoss = 0.0f;
    pendingSoundTarget = nullptr;
    if (impactCamera) impactCamera->ClearImpact();
    if (boostEffect) boostEffect->Clear();
    if (proxy) proxy->Owner().SetActive(false);
}

void CrushVehicleImpact::OnDestroy() {
    if (proxy) proxy->Owner().Destroy();
    if (body && !carColliders.empty()) body->SetExcludedLayers(originalBodyExclusions);
    for (std::size_t i = 0; i < carColliders.size(); ++i) {
        if (carColliders[i]) carColliders[i]->SetExcludedLayers(originalColliderExclusions[i]);
    }
}

float CrushVehicleImpact::HorizontalSpeed() const {
    return Length(Horizontal(body->Velocity()));
}

void CrushVehicleImpact::HitTarget(Collider& other) {
    if (!level || !body || body->IsKinematic()) return;
    const float mass = level->HandleImpact(other, *body);
    QueueImpact(HorizontalSpeed(), mass, level->FindTarget(&other));
}

void CrushVehicleImpact::HitDebris(const Collision& collision) {
    if (!level || !body || body->IsKinematic() || !collision.body || collision.contacts.empty()) {
        return;
    }
    // Only speed along the contact normal counts, and no more than the car's own. Debris scraping
    // past at 10 m/s with 1 m/s along the normal falls below the minimum of 4 and is ignored.
    const float along = std::abs(Dot(collision.relativeVelocity, collision.contacts[0].normal));
    QueueImpact(std::min(HorizontalSpeed(), along), collision.body->Mass(),
                level->FindTarget(collision.collider));
}

bool CrushVehicleImpact::IsStructureDebris(const Collider& other) const {
    return debrisLevel && dynamic_cast<CrushBreakable*>(debrisLevel->FindTarget(&other));
}

void CrushVehicleImpact::QueueImpact(float speed, float mass, CrushTarget* target) {
    if (mass <= 0.0f || speed < minimumImpactSpeed || Time::StepTime() < nextImpactTime) return;
    // Heavier objects cost more speed: at 10 m/s, a car of mass 1000 hitting a mass of 250 loses
    // 0.85 * 10 * 250 / 1250 = 1.7 m/s.
    const float loss = Clamp01(impactSlowdown) * speed * mass / (body->Mass() + mass);
    // The largest loss replaces smaller ones instead of adding to them, so striking many parts at
    // once costs no more than the worst single hit.
    if (loss < CrushFeedback::SmallestKick || loss <= pendingSpeedLoss) return;
    pendingSpeedLoss = loss;
    pendingSoundTarget = target;
}

void CrushVehicleImpact::OnStep() {
    if (!body) return;
    if (level && !body->IsKinematic()) {
        const double now = Time::StepTime();
        const Vec3 center = body->WorldCenterOfMass();
        level->TrackFinish(previousPosition, center, now);
        if (trackStunts && level->TrackStunts(*body, previousPosition, center)) {
            boostFlightActive = true;
            boostAirborne = false;
            boostFlightUntil = now + BoostFlightSeconds;
            if (boostEffect) boostEffect->Play();
        }
        // Moved on only after both trackers have used the old value as the start of this step's
        // path.
        previousPosition = center;
        SteadyBoostFlight(now);
        ApplyPendingLoss(now);
    }
    // Comes last, after the body's velocity has been corrected, and also runs when no level is
    // bound.
    if (proxy) proxy->Follow(*body);
}

void CrushVehicleImpact::ApplyPendingLoss(double now) {
    if (pendingSpeedLoss <= 0.0f) return;
    const Vec3 velocity = Horizontal(body->Velocity());
    const float speed = Length(velocity);
    if (speed > 0.01f) {
        // The smallest of three limits wins. At 10 m/s a pending 1.7 is cut to 10 * 0.16 = 1.6; at
        // 20 m/s the fraction would allow 3.2, so the fixed 2.4 is the cap.
        const float applied = std::min(
            {pendingSpeedLoss, maximumSpeedLoss, speed * Clamp01(maximumSpeedLossFraction)});
        body->AddForce(-velocity / speed * applied, ForceMode::VelocityChange);
        if (applied >= CrushFeedback::SmallestKick && impactCamera) impactCamera->Kick(applied);
        if (impactAudio) impactAudio->Play(pendingSoundTarget.Get(), applied);
        // The cooldown starts only when a loss was applied; QueueImpact rejects hits until it
        // ends.
        nextImpactTime = now + impactCooldown;
    }
    // Dropped even if the car was too slow to be braked, so that an old hit cannot slow it later.
    pendingSpeedLoss = 0.0f;
    pendingSoundTarget = nullptr;
}

void CrushVehicleImpact::SteadyBoostFlight(double now) {
    if (!boostFlightActive) return;
    if (now >= boostFlightUntil) {
        boostFlightActive = false;
        return;
    }
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (!wheel || !wheel->Enabled() || !wheel->Owner().ActiveInHierarchy()) continue;
        if (!wheel->IsGrounded()) continue;
        // One grounded wheel is enough to skip the steadying. Before take-off the boost stays
        // active, as the car may still be on the ramp; once it has been airborne, touching down
        // ends it.
        if (boostAirborne) boostFlightActive = false;
        return;
    }
    boostAirborne = true;
    // Keeps the nose from dropping more than a few degrees below level in the air.
    const Quat rotation = body->Rotation();
    const Vec3 right = rotation * Axis::Right;
    // Rounding can carry the value just past 1, where asin would give NaN.
    const float pitch = std::asin(Clamp((rotation * Axis::Forward).y, -1.0f, 1.0f));
    const float turning = Dot(body->AngularVelocity(), right);
    // Positive turning lowers the nose. Level flight allows about 0.56 rad/s of it, 8 degrees down
    // allows none, and 20 degrees down demands about 0.84 rad/s back up.
    const float limit = Clamp((pitch + MaximumNoseDown * DegToRad) * 4.0f, -1.2f, 0.8f);
    // Only the excess about the car's right axis is removed, so roll and yaw are left as they
    // were.
    if (turning > limit)
        body->SetAngularVelocity(body->AngularVelocity() + right * (limit - turning));
}

}  // namespace Tarmavion
