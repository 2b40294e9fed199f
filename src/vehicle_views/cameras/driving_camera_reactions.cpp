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
constexpr float LeastNearClip = 0.01f;  // metres; nearer, the depth buffer runs short far away
constexpr float BodyClearance = 0.1f;   // metres between the near plane and the car's paint

}  // namespace

std::optional<RaycastHit> CastPastVehicle(const Traxvel_CarControllerV3& car, Ray ray,
                                          float distance, LayerMask layers, float radius) {
    std::array<RaycastHit, 16> hits;
    const QueryFilter filter{layers, Triggers::Ignore};
    const int count =
        radius > 0.0f
            ? Physics::SphereCastAll(ray.origin, radius, ray.direction, distance, hits, filter)
            : Physics::RaycastAll(ray.origin, ray.direction, distance, hits, filter);
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        // A sphere that starts in something cannot be helped by moving along the ray.
        if (radius > 0.0f && hit.distance <= 0.0f) continue;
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

bool Traxvel_Camera::KeepNearPlaneClear(const Traxvel_CarControllerV3& car) {
    // Keeping the eye itself off a wall is not enough: the corners of the near plane reach
    // further, the more so in a wide picture, and where they pass a wall the view sees through it.
    const float reach = actualCamera->lens.NearPlaneReach(ShownAspect());
    const Vec3 from = car.Owner().TransformPoint(Axis::Up * SightHeight);
    const Vec3 eye = actualCamera->Owner().Position(), toEye = eye - from;
    if (Normalized(toEye) == Vec3(0.0f)) return false;
    const Ray sight{from, Normalized(toEye)};
    const auto wall = CastPastVehicle(car, sight, Length(toEye), occlusionLayerMask, reach);
    if (wall) Owner().SetPosition(Owner().Position() + sight.At(wall->distance) - eye);
    return wall.has_value();
}

void Traxvel_Camera::KeepOutOfBody(const Traxvel_CarControllerV3& car) {
    // Squeezed between the car and a wall, the view would look out from inside the body. Over the
    // roof it still shows the car and the way ahead, and the wall stays beside it.
    if (bodyBoxOf.Get() != &car) {
        bodyBox = Traxvel_GetBounds::MeshesInOwnAxes(car.Owner());
        bodyBoxOf = car;
    }
    const float radius = actualCamera->lens.NearPlaneReach(ShownAspect()) + BodyClearance;
    const Vec3 eye = car.Owner().InverseTransformPoint(actualCamera->Owner().Position());
    const Vec3 apart = glm::abs(eye - bodyBox.center) - bodyBox.extents;
    if (glm::any(glm::greaterThanEqual(apart, Vec3(radius)))) return;
    const float rise = bodyBox.Max().y + radius - eye.y;
    const Vec3 up = car.Owner().Up();
    const auto ceiling = CastPastVehicle(car, {actualCamera->Owner().Position(), up}, rise,
                                         occlusionLayerMask, radius);
    Owner().SetPosition(Owner().Position() + up * (ceiling ? ceiling->distance : rise));
}

float Traxvel_Camera::RoomAroundEye(const Traxvel_CarControllerV3& car, float most) const {
    const Vec3 eye = actualCamera->Owner().Position();
    const auto crowded = [&](float radius) {
        std::array<Collider*, 16> found;
        const int count =
            Physics::OverlapSphere(eye, radius, found, {occlusionLayerMask, Triggers::Ignore});
        return std::ranges::any_of(std::span(found).first(count), [&](const Collider* collider) {
            return !collider->Owner().IsWithin(car.Owner());
        });
    };
    if (!crowded(most)) return most;
    float room = 0.0f;
    for (float step = most / 2.0f; step > most / 64.0f; step /= 2.0f) {
        if (!crowded(room + step)) room += step;
    }
    return room;
}

void Traxvel_Camera::FitNearPlane(const Traxvel_CarControllerV3& car) {
    // A mounted view cannot step back from a wall, so its near plane draws in instead. The reach
    // of its corners grows with the near distance alone.
    Lens& lens = actualCamera->lens;
    lens.nearClip = restingNearClip;
    if (camMode != CameraMode::WHEEL) return;
    const float reach = lens.NearPlaneReach(ShownAspect());
    const float room = RoomAroundEye(car, reach);
    lens.nearClip = std::max(restingNearClip * room / reach, LeastNearClip);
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
