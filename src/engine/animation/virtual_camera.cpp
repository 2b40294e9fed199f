/*
 * Computes the shot of each virtual camera and picks the one to show from a list kept per run.
 * Shoot moves the object behind its target if there is one, reads the object's pose, then lets
 * extensions correct the shot. The `continues` flag ties shots together: while it is false,
 * damping and slow recovery are skipped.
 */
#include "engine/animation/virtual_camera.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/guard.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace engine {
namespace {

struct Offers {
    std::vector<Ref<VirtualCamera>> cameras;  ///< in the order they were enabled
};

/// The share of a gap that closes in `delta`, when 99 % of it closes in `seconds`.
float Closing(float seconds, float delta) {
    // With 0.5 seconds, a step of 0.25 closes 90 %, and a second closes 90 % of the rest, 99 % in
    // all. The result thus does not depend on the frame rate.
    return seconds > 0.0f ? 1.0f - std::pow(0.01f, delta / seconds) : 1.0f;
}

}  // namespace

float Lens::NearPlaneReach(float aspect) const {
    // A corner stands half the height up, half the width across and the near distance ahead.
    const float halfHeight =
        orthographic ? orthographicSize : nearClip * std::tan(fieldOfView * DegToRad / 2.0f);
    return Length(Vec3(halfHeight * aspect, halfHeight, nearClip));
}

float ShownAspect() {
    const Camera* main = Camera::Main();
    return main ? main->Aspect() : 16.0f / 9.0f;
}

Pose CameraState::FinalPose() const {
    return {pose.position + positionCorrection,
            CorrectedOrientation() * Euler(0.0f, 0.0f, lens.roll)};
}

void VirtualCamera::InvalidatePreviousState() {
    continues = false;
    // Stays set until the next Shoot, so it has to be read before that.
    cutRequested = true;
}

VirtualCamera* VirtualCamera::Foremost() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& camera : PerRun<Offers>().cameras) {
        // `>=` lets the later of two equals win: of 10, 20 and 20 the third is taken.
        if (!best || camera->priority >= best->priority) best = camera.Get();
    }
    return best;
}

void VirtualCamera::OnEnable() {
    continues = false;
    PerRun<Offers>().cameras.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(PerRun<Offers>().cameras, Ref<VirtualCamera>(this));
}

CameraState VirtualCamera::Shoot(float delta) {
    if (follow) Follow(delta);
    CameraState state{Owner().WorldPose(), lens};
    for (Component& component : Owner().Components()) {
        auto* extension = dynamic_cast<CameraExtension*>(&component);
        if (!extension || !extension->Enabled()) continue;
        Guarded(extension, [&] { extension->Correct(state, continues ? delta : -1.0f); });
    }
    continues = true;
    cutRequested = false;
    return state;
}

void VirtualCamera::Follow(float delta) {
    const Pose target = follow->WorldPose();
    // Built from the target's right axis, so pitching the target does not tilt the heading.
    const Quat heading = LookRotation(Cross(target.rotation * Axis::Right, Axis::Up));
    if (continues) {
        Vec3 gap = Inverse(heading) * (target.position - dampedTarget);
        for (int axis = 0; axis < 3; ++axis) gap[axis] *= Closing(rig.damping[axis], delta);
        dampedTarget += heading * gap;
    } else {
        dampedTarget = target.position;
    }

    // The view is tested from the target itself, which unlike the shoulder is never inside a wall.
    const Vec3 wanted =
        dampedTarget + heading * rig.shoulderOffset + target.rotation * Axis::Back * rig.distance;
    const Vec3 arm = wanted - target.position;
    const float clear = ClearShare(target.position, arm);
    // The camera moves in at once but back out gradually: from 0.4 toward 1, half of
    // recoverySeconds brings it to 0.94.
    const bool recovering = continues && clear > reach;
    reach = recovering ? Lerp(reach, clear, Closing(rig.recoverySeconds, delta)) : clear;
    Owner().SetWorldPose({target.position + arm * reach, target.rotation});
}

float VirtualCamera::ClearShare(Vec3 from, Vec3 arm) const {
    const float length = Length(arm);
    if (length < 1e-3f) return 1.0f;
    std::array<RaycastHit, 8> hits;
    const float radius = std::max(rig.cameraRadius, lens.NearPlaneReach(ShownAspect()));
    const int count = Physics::SphereCastAll(from, radius, arm / length, length, hits,
                                             {rig.obstacleMask, Triggers::Ignore});
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        // A hit at distance 0 would put the camera onto the target. The first hit that counts
        // decides, so nearer hits have to come first.
        if (hit.distance > 0.0f && !follow->IsWithin(hit.collider->Owner())) {
            return hit.distance / length;
        }
    }
    return 1.0f;
}

}  // namespace engine
