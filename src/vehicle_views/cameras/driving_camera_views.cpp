/*
 * Places the driving camera behind the car, on its hood or above it, starting afresh from the
 * car's pose in each view. The chase view carries its angles from frame to frame: FollowAngles
 * smooths on from TPSLastAngle, and corrections for walls, shake and the car's body follow in that
 * order. The chase and top views also set goalFieldOfView.
 */
#include "vehicle_views/cameras/driving_camera.h"

#include "engine/animation/virtual_camera.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float WallClearance = 0.2f;  // metres
constexpr float OrbitFollowSeconds = 0.025f;
constexpr float AirborneDamping = -500.0f;  // as good as frozen

}  // namespace

void Traxvel_Camera::ViewFromBehind(const Traxvel_CarControllerV3& car) {
    if (useOrbitInTPSCameraMode) ResetOrbitWhenIdle();
    const Vec3 angles = FollowAngles(car);
    // Leaving before TPSLastAngle is written keeps one bad angle from becoming the start of the
    // next frame's smoothing.
    if (!IsFinite(angles)) return;
    TPSLastAngle = Euler(angles);

    const Pose body = car.Owner().WorldPose();
    Vec3 position = body.TransformPoint(TPSOffset) +
                    TPSLastAngle * Axis::Back * (TPSDistance + state.zoomScroll) +
                    Axis::Up * TPSHeight;
    if (TPSDynamic) position -= body.rotation * acceleration_Filtered / 20.0f;

    const float slide = cameraTarget.Velocity().x;
    // The clamp carries the sign, the absolute value the size: a slide of -10 gives -1 * 10 / 250,
    // so -0.04 of multiplier times maximum. Below 1 both factors shrink, and small slides hardly
    // tilt the view.
    const float TPSTiltAngle =
        TPSTiltMultiplier * TPSTiltMaximum * Clamp(slide, -1, 1) * std::abs(slide) / 250.0f;
    Owner().SetWorldPose({position, TPSLastAngle * Euler(TPSPitch, 0.0f, TPSYaw + TPSTiltAngle)});
    const auto wall = useOcclusion ? ObstacleInView(car) : std::nullopt;
    if (wall) Owner().SetPosition(wall->point + wall->normal * WallClearance);

    SettleShake();
    if (wall) {
        // Positive when the pivot lies nearer the wall than the camera does; it is then pushed out
        // level with the camera. A pivot further out gives a negative value, which the max turns
        // into no move.
        const float towardWall = glm::dot(Owner().Position() - pivot->Position(), wall->normal);
        pivot->SetPosition(pivot->Position() + wall->normal * std::max(towardWall, 0.0f));
    }
    // Only a view drawn in toward the car can come near its body.
    if (useOcclusion && (KeepNearPlaneClear(car) || wall)) KeepOutOfBody(car);
    goalFieldOfView = Lerp(TPSMinimumFOV, TPSMaximumFOV, std::abs(car.speed) / 150.0f);
}

Vec3 Traxvel_Camera::FollowAngles(const Traxvel_CarControllerV3& car) {
    const bool facesBack = lookBackNow || (TPSAutoReverse && car.direction != 1);
    float damping = lookBackNow ? 1.0f : TPSRotationDamping;
    // Coming after the look-back choice, this overrides it. Smoothing time is 1 - damping, so -500
    // makes 501 seconds, while looking back on the ground takes 0.
    if (TPSFreeFall && durationSinceSpawn >= 1.0f && !car.isGrounded) damping = AirborneDamping;

    // Smoothing starts from the stored angles, since the camera's own rotation also holds the
    // added pitch, yaw and tilt.
    const Vec3 current = EulerAngles(TPSLastAngle), body = car.Owner().EulerAngles();
    const auto follow = [&](int axis, float target, float seconds) {
        return SmoothDampAngle(current[axis], target, turnVelocity[axis], seconds, Time::Delta());
    };

    Vec3 angles;
    if (TPSLockX) angles.x = follow(0, facesBack ? -body.x : body.x, 1.0f - damping);
    if (useOrbitInTPSCameraMode && orbitY != 0.0f) angles.x = orbitY_Smoothed;
    if (useOrbitInTPSCameraMode && orbitX != 0.0f) {
        angles.y = follow(1, (TPSLockY ? body.y : 0.0f) + orbitX_Smoothed, OrbitFollowSeconds);
    } else if (TPSLockY) {
        angles.y = follow(1, body.y + (facesBack ? 180.0f : 0.0f), 1.0f - damping);
    }
    if (TPSLockZ) angles.z = follow(2, body.z, 1.0f - damping);
    return angles;
}

void Traxvel_Camera::ViewFromHood(const Traxvel_CarControllerV3& car) {
    Owner().SetRotation(car.Owner().Rotation());
    if (!useOrbitInHoodCameraMode) return;
    ResetOrbitWhenIdle();
    Owner().Rotate(Euler(orbitY_Smoothed, orbitX_Smoothed, 0.0f));
}

void Traxvel_Camera::ViewFromAbove(const Traxvel_CarControllerV3& car) {
    const float pace = std::min(std::abs(car.speed) / 100.0f, 1.0f);
    Lens& lens = actualCamera->lens;
    lens.orthographic = useOrthoForTopCamera;
    // One value serves both projections, whichever useOrthoForTopCamera picks. At a speed of 50,
    // pace is 0.5 and the value lies midway.
    lens.orthographicSize = goalFieldOfView = Lerp(minimumOrtSize, maximumOrtSize, pace);

    const Object& body = car.Owner();
    Owner().SetWorldPose({body.Position() + body.Forward() * (maximumZDistanceOffset * pace),
                          Euler(topCameraAngle)});
    pivot->SetLocalPosition(Axis::Back * topCameraDistance);
}

}  // namespace Tarmavion
