#include "vehicle_views/cameras/driving_camera.h"

#include "engine/animation/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/input/input_manager.h"
#include "vehicle_sim/trailer/truck_trailer.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float OrbitResetSeconds = 2.0f;
constexpr float OrbitResetSpeed = 25.0f;   // km/h
constexpr float LeastShakingSpeed = 5.0f;  // m/s, into the surface
constexpr float AutoFocusSeconds = 3.0f;
/// A car's origin lies on the road, from where every kerb and crest would block the view.
constexpr float SightHeight = 0.8f;

}  // namespace

std::optional<RaycastHit> CastPastVehicle(const Traxvel_CarControllerV3& car, Ray ray,
                                          float distance, LayerMask layers) {
    std::array<RaycastHit, 16> hits;
    const int count =
        Physics::RaycastAll(ray.origin, ray.direction, distance, hits, {layers, Triggers::Ignore});
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        const Object& struck = hit.collider->Owner();
        const bool towed = car.linkedTrailer && struck.IsWithin(car.linkedTrailer->Owner());
        if (!towed && !struck.IsWithin(car.Owner())) return hit;
    }
    return std::nullopt;
}

std::optional<RaycastHit> Traxvel_Camera::ObstacleInView(const Traxvel_CarControllerV3& car) const {
    const Vec3 from = car.Owner().TransformPoint(Axis::Up * SightHeight);
    const Vec3 toCamera = Owner().Position() - from;
    if (Normalized(toCamera) == Vec3(0.0f)) return std::nullopt;
    return CastPastVehicle(car, {from, Normalized(toCamera)}, Length(toCamera), occlusionLayerMask);
}

void Traxvel_Camera::ReadOrbitInput() {
    if (durationSinceSpawn < 1.0f) return;
    const Traxvel_Inputs& inputs = *Traxvel_InputManager::Instance().inputs;
    orbitX += inputs.orbitX;
    orbitY = Clamp(orbitY - inputs.orbitY, minOrbitY, maxOrbitY);
    orbitX_Smoothed = Lerp(orbitX_Smoothed, orbitX, orbitSmooth * Time::Delta());
    orbitY_Smoothed = Lerp(orbitY_Smoothed, orbitY, orbitSmooth * Time::Delta());
    state.zoomScroll = Clamp(state.zoomScroll + inputs.scroll.y * zoomScrollMultiplier,
                             minimumScroll, maximumScroll);
}

void Traxvel_Camera::OnDrag(float x, float y) {
    orbitX += x * orbitXRate / 10.0f;
    orbitY -= y * orbitYRate / 10.0f;
    state.orbitResetDurationr = 0.0f;
}

void Traxvel_Camera::ResetOrbitWhenIdle() {
    float& left = state.orbitResetDurationr;
    if (orbitX != oldOrbitX || orbitY != oldOrbitY) left = OrbitResetSeconds;
    oldOrbitX = orbitX;
    oldOrbitY = orbitY;
    if (left > 0.0f) left -= Time::Delta();
    if (orbitReset && left <= 0.0f && cameraTarget.Speed() >= OrbitResetSpeed)
        orbitX = orbitY = 0.0f;
}

void Traxvel_Camera::Collision(const engine::Collision& collision) {
    if (!Enabled() || !isRendering || camMode != CameraMode::TPS || !TPSCollision ||
        collision.contacts.empty())
        return;
    // Landings count for less than walls.
    const Vec3 normal = collision.contacts.front().normal;
    const Vec3 blow = collision.relativeVelocity * (1.0f - std::abs(Dot(Owner().Up(), normal)));
    if (std::abs(Dot(normal, blow)) < LeastShakingSpeed) return;

    const Vec3 collisionDirection = Owner().InverseTransformDirection(blow) / 30.0f;
    state.collisionPos -= collisionDirection * 5.0f;
    state.collisionRot =
        Euler(-10.0f * Vec3(collisionDirection.z, collisionDirection.y, collisionDirection.x));
    goalFieldOfView =
        actualCamera->lens.fieldOfView - std::min(Length(collision.relativeVelocity), 15.0f);
}

void Traxvel_Camera::SettleShake() {
    const float delta = Time::Delta();
    state.collisionPos = Lerp(state.collisionPos, Vec3(0.0f), 5.0f * delta);
    state.collisionRot = Nlerp(state.collisionRot, Quat(), 5.0f * delta);
    pivot->SetLocalPose({Lerp(pivot->LocalPosition(), state.collisionPos, 10.0f * delta),
                         Nlerp(pivot->LocalRotation(), state.collisionRot, 10.0f * delta)});
}

Routine Traxvel_Camera::ProcessAutoFocus() {
    const Ref<Traxvel_CarControllerV3>& car = cameraTarget.playerVehicle;
    return ProcessAutoFocus(std::vector{car ? Ref(car->Owner()) : Ref<Object>()});
}

Routine Traxvel_Camera::ProcessAutoFocus(Ref<Object> first, Ref<Object> second) {
    return ProcessAutoFocus(std::vector{first, second});
}

Routine Traxvel_Camera::ProcessAutoFocus(std::vector<Ref<Object>> objects) {
    float size = 0.0f;
    for (const Ref<Object>& object : objects)
        size += object ? Traxvel_GetBounds::ProcessMaxBoundsExtent(*object) : 0.0f;
    if (size <= 0.0f) co_return;

    // Another component may be running this, and may outlive the camera.
    const Ref<Traxvel_Camera> self = *this;
    const auto ease = [&](float share) {
        TPSDistance = Lerp(TPSDistance, 2.8f * size, share);
        TPSHeight = Lerp(TPSHeight, 0.65f * size, share);
    };
    for (float left = AutoFocusSeconds; left > 0.0f;) {
        left -= Time::Delta();
        ease(2.0f * Time::Delta());
        co_await NextFrame();
        if (!self) co_return;
    }
    ease(1.0f);
}

}  // namespace Tarmavion
