/*
 * Runs the driving camera's frame: which mode is on, what the rig is mounted to and when a blocked
 * view is given up. Mode changes only write camMode; OnLateFrame notices the difference from
 * lastCamMode and calls Arrange, which resets the per-mode state and picks mount and field of
 * view. Physics steps record obstacles and acceleration in that state, OnFrame eases the lens and
 * reads orbit input, and OnLateFrame then poses the rig. OnCreate must have found the virtual
 * camera and pivot before OnEnable rewinds them.
 */
#include "vehicle_views/cameras/driving_camera.h"

#include "engine/animation/virtual_camera.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/input/input_manager.h"
#include "vehicle_views/cameras/car_cameras.h"
#include "vehicle_views/cameras/scene_cameras.h"

using namespace engine;

namespace Tarmavion {

using enum Traxvel_Camera::CameraMode;

namespace {

// Must equal the number of CameraMode values, since ChangeCamera casts its counter straight to the
// enum.
constexpr int ModeCount = 6;
constexpr float AutoChangeSeconds = 10.0f;

}  // namespace

// The level of detail switches the mounts off while the camera is far from the car.
Traxvel_HoodCamera* Traxvel_Camera::CameraTarget::HoodCamera() const {
    return playerVehicle
               ? playerVehicle->Owner().GetInChildren<Traxvel_HoodCamera>(Inactive::Include)
               : nullptr;
}

Traxvel_WheelCamera* Traxvel_Camera::CameraTarget::WheelCamera() const {
    return playerVehicle
               ? playerVehicle->Owner().GetInChildren<Traxvel_WheelCamera>(Inactive::Include)
               : nullptr;
}

float Traxvel_Camera::CameraTarget::Speed() const {
    return playerVehicle ? playerVehicle->speed : 0.0f;
}

Vec3 Traxvel_Camera::CameraTarget::Velocity() const {
    if (!playerVehicle) return {};
    return playerVehicle->Owner().InverseTransformDirection(playerVehicle->Rigid().Velocity());
}

Traxvel_Camera* Traxvel_Camera::Active() {
    // Null also when the scene's active camera is of another type.
    return dynamic_cast<Traxvel_Camera*>(Traxvel_SceneManager::Instance().activePlayerCamera.Get());
}

void Traxvel_Camera::OnCreate() {
    actualCamera = Owner().GetInChildren<VirtualCamera>(Inactive::Include);
    // Taken before FitNearPlane first changes the lens, as that method scales from this value
    // every frame.
    restingNearClip = actualCamera->lens.nearClip;
    // A pivot assigned beforehand is taken with its hierarchy as it stands; only one found or
    // added here gets the virtual camera as its child.
    if (pivot) return;
    pivot = Owner().Find("Pivot");
    if (!pivot) pivot = Owner().AddChild("Pivot");
    actualCamera->Owner().SetParent(pivot.Get());
}

void Traxvel_Camera::OnEnable() {
    RewindCameraVariables();
    OnTraxvelCameraSpawned.Raise(Owner());
    subscriptions += Traxvel_CarControllerV3::OnTraxvelPlayerCollision.Subscribe(
        [this](Traxvel_CarControllerV3&, const engine::Collision& collision) {
            Collision(collision);
        });
    subscriptions +=
        Traxvel_InputManager::ProcessOnChangeCamera.Subscribe([this] { ChangeCamera(); });
    subscriptions += Traxvel_InputManager::ProcessOnLookBack.Subscribe(
        [this](bool held) { lookBackNow = held; });
}

void Traxvel_Camera::SetTarget(Traxvel_CarControllerV3& player) {
    // Set before Arrange, which looks for the hood and wheel mounts on this car.
    cameraTarget = {player};
    if (TPSAutoFocus) Run(ProcessAutoFocus());
    Arrange();
    TPSLastAngle = player.Owner().Rotation();
}

Traxvel_CarControllerV3* Traxvel_Camera::Followed() const {
    Traxvel_CarControllerV3* car = cameraTarget.playerVehicle.Get();
    return car && car->Owner().ActiveInHierarchy() ? car : nullptr;
}

void Traxvel_Camera::ChangeCamera() {
    // Ends because TPS is always offered. With the top view off, a count of 4 tries 5, is refused
    // and wraps to 0. The count ignores modes set by other means: after a blocked WHEEL view (2)
    // falls back to TPS, the next change tries FIXED (3), not FPS.
    do camSwitchCount = (camSwitchCount + 1) % ModeCount;
    while (!Offers(CameraMode(camSwitchCount)));
    camMode = CameraMode(camSwitchCount);
}

bool Traxvel_Camera::Offers(CameraMode mode) const {
    switch (mode) {
        case FPS: return useHoodCameraMode && cameraTarget.HoodCamera();
        case WHEEL: return useWheelCameraMode && cameraTarget.WheelCamera();
        case FIXED: return useFixedCameraMode;
        case CINEMATIC: return useCinematicCameraMode;
        case TOP: return useTopCameraMode;
        default: return true;
    }
}

void Traxvel_Camera::RewindCameraVariables() {
    // Also restarts the auto-change timer, so any change of mode is followed by a full ten
    // seconds.
    state = {};
    orbitX = orbitY = 0.0f;
    lookBackNow = false;
    pivot->SetLocalPose({});
    actualCamera->Owner().SetLocalPose({});
    actualCamera->lens.orthographic = false;
}

void Traxvel_Camera::Arrange() {
    RewindCameraVariables();
    Traxvel_HoodCamera* hood = cameraTarget.HoodCamera();
    Traxvel_WheelCamera* wheel = cameraTarget.WheelCamera();
    if ((camMode == FPS && !hood) || (camMode == WHEEL && !wheel)) camMode = TPS;
    // Stored after the fallback to TPS, so that the next late frame sees no difference and doesn't
    // arrange again.
    lastCamMode = camMode;

    if (auto* fixed = Traxvel_FixedCamera::Existing()) fixed->canTrackNow = false;
    // Stays null for TPS and TOP, which work out their own pose. In the other modes a null mount
    // later means that it has been destroyed, and OnLateFrame falls back to TPS.
    mount = nullptr;
    switch (camMode) {
        case TPS: goalFieldOfView = TPSMinimumFOV; break;
        case TOP: goalFieldOfView = minimumOrtSize; break;
        case FPS:
            mount = hood->Owner();
            goalFieldOfView = hoodCameraFOV;
            hood->CorrectShake();
            break;
        case WHEEL:
            mount = wheel->Owner();
            goalFieldOfView = wheelCameraFOV;
            break;
        case FIXED:
            mount = Traxvel_FixedCamera::Instance().Owner();
            goalFieldOfView = 60.0f;
            Traxvel_FixedCamera::Instance().StartTracking();
            break;
        case CINEMATIC:
            mount = Traxvel_CinematicCamera::Instance().pivot;
            goalFieldOfView = 30.0f;
            break;
    }
}

void Traxvel_Camera::OnStep() {
    const Traxvel_CarControllerV3* car = Followed();
    if (!car) return;
    const bool mindsObstacles = camMode == WHEEL || camMode == FIXED || camMode == CINEMATIC;
    // Only ever set here, never cleared, so a hit in one of several steps within a frame still
    // reaches OnLateFrame.
    if (mindsObstacles && ObstacleInView(*car)) state.occluded = true;

    const Vec3 velocity = cameraTarget.Velocity();
    // The exchange stores the new velocity and yields the previous one. Gaining 0.1 m/s forward in
    // a step of 0.02 s gives 5 m/s²; the clamp keeps an impact from producing a huge value.
    const float surge = (velocity.z - std::exchange(state.lastVelocity, velocity).z) / Time::Step();
    state.acceleration = {0.0f, 0.0f, Clamp(surge, -10.0f, 10.0f)};
}

void Traxvel_Camera::OnFrame() {
    const float delta = Time::Delta();
    // Counts on while nothing is rendered and is not rewound with the mode; ReadOrbitInput ignores
    // input until it reaches one second.
    durationSinceSpawn += delta;
    acceleration_Filtered =
        SmoothDamp(acceleration_Filtered, state.acceleration, accelerationVelocity, 0.3f, delta);
    actualCamera->Owner().SetActive(isRendering);
    if (!isRendering) return;
    // Closes a share of the gap each frame: at 0.02 s a lens at 40 with a goal of 60 moves to 42.
    actualCamera->lens.fieldOfView =
        Lerp(actualCamera->lens.fieldOfView, goalFieldOfView, 5.0f * delta);
    if (cameraTarget.playerVehicle) ReadOrbitInput();
}

void Traxvel_Camera::OnLateFrame() {
    const Traxvel_CarControllerV3* car = Followed();
    if (!car || Time::Scale() <= 0.0f) return;

    // What blocked the view of the last mode says nothing about a new one, so that comes first.
    if (camMode != lastCamMode) Arrange();
    // Reading the flag clears it, so one sighting causes one reaction.
    const bool blocked = useOcclusion && std::exchange(state.occluded, false);
    // FIXED answers an obstacle by moving to another position, whereas WHEEL and CINEMATIC give
    // way to TPS below.
    if (blocked && camMode == FIXED) Traxvel_FixedCamera::Instance().SwitchPosition();
    const bool lostMount = camMode != TPS && camMode != TOP && !mount;
    if (lostMount || (blocked && (camMode == WHEEL || camMode == CINEMATIC))) {
        camMode = TPS;
        // Arranged at once, as Show would otherwise still apply the old mount's pose in this
        // frame.
        Arrange();
    }
    Show(*car);
    // Comes after Show because the room around the eye is measured from the pose just set.
    FitNearPlane(*car);

    if (useAutoChangeCamera &&
        (state.autoChangeCameraDurationr += Time::Delta()) >= AutoChangeSeconds) {
        state.autoChangeCameraDurationr = 0.0f;
        // Takes effect in the next late frame, when Arrange sees the new mode.
        ChangeCamera();
    }
}

void Traxvel_Camera::Show(const Traxvel_CarControllerV3& car) {
    // WHEEL and FIXED need nothing beyond this pose, so they fall to the default case.
    if (mount) Owner().SetWorldPose(mount->WorldPose());
    switch (camMode) {
        case TPS: return ViewFromBehind(car);
        case FPS: return ViewFromHood(car);
        case TOP: return ViewFromAbove(car);
        // Read every frame, so it replaces the 30 degrees set by Arrange and follows later changes
        // of the target.
        case CINEMATIC: goalFieldOfView = Traxvel_CinematicCamera::Instance().targetFOV; break;
        default: break;
    }
}

}  // namespace Tarmavion
