#pragma once

#include <optional>

#include "engine/scene/object.h"
#include "vehicle_sim/core/player_views.h"

namespace engine {
class VirtualCamera;
struct RaycastHit;
}  // namespace engine

namespace Tarmavion {

class Traxvel_HoodCamera;
class Traxvel_WheelCamera;

/// The camera rig that follows the player's car, in one of six modes. Below its object are a pivot,
/// which carries the shake, and below that the virtual camera.
///
/// In the mounted modes the rig takes its mount's pose each frame without becoming its child, so
/// it outlives the car.
class Traxvel_Camera final : public PlayerCamera {
public:
    enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP };

    /// The car that is followed.
    struct CameraTarget {
        Traxvel_HoodCamera* HoodCamera() const;
        Traxvel_WheelCamera* WheelCamera() const;
        float Speed() const;            ///< km/h
        engine::Vec3 Velocity() const;  ///< m/s, in the car's axes

        engine::Ref<Traxvel_CarControllerV3> playerVehicle;
    };

    /// The scene's, if it has one.
    static Traxvel_Camera* Active();

    CameraTarget cameraTarget;
    bool isRendering = true;
    engine::Ref<engine::VirtualCamera> actualCamera;
    engine::Ref<engine::Object> pivot;
    CameraMode camMode = CameraMode::TPS;  ///< may be written; it takes effect late in the frame

    // The modes that `ChangeCamera` steps through
    bool useHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useCinematicCameraMode = true;
    bool useTopCameraMode = false;
    bool useAutoChangeCamera = false;  ///< every ten seconds

    // From behind
    bool TPSLockX = true, TPSLockY = true, TPSLockZ = true;  ///< follows pitch, heading and roll
    bool TPSFreeFall = true;                                 ///< stops turning in the air
    bool TPSDynamic = false;                                 ///< sways with acceleration
    bool TPSAutoReverse = true;                              ///< swings round in reverse
    bool TPSCollision = true;                                ///< shakes on impacts
    float TPSDistance = 6.0f;                                ///< metres
    float TPSHeight = 2.0f;                                  ///< metres
    float TPSRotationDamping = 0.7f;                         ///< 1 follows at once
    float TPSTiltMaximum = 15.0f;                            ///< degrees
    float TPSTiltMultiplier = 1.5f;
    float TPSYaw = 0.0f;                       ///< degrees about the view direction
    float TPSPitch = 10.0f;                    ///< degrees
    engine::Vec3 TPSOffset{0.0f, 0.0f, 0.2f};  ///< in the car's axes

    // From above
    bool useOrthoForTopCamera = false;
    engine::Vec3 topCameraAngle{45.0f, 45.0f, 0.0f};
    float topCameraDistance = 100.0f;      ///< metres
    float maximumZDistanceOffset = 10.0f;  ///< metres ahead of the car at 100 km/h

    // Fields of view, in degrees
    float goalFieldOfView = 60.0f;  ///< what the lens eases toward
    float TPSMinimumFOV = 40.0f, TPSMaximumFOV = 60.0f;
    float hoodCameraFOV = 60.0f, wheelCameraFOV = 60.0f;
    float minimumOrtSize = 10.0f, maximumOrtSize = 20.0f;  ///< of the top view; metres when flat

    // Obstacles
    bool useOcclusion = true;
    engine::LayerMask occlusionLayerMask = engine::Layers::All;

    // Orbit, in degrees, and zoom, in metres
    bool useOrbitInTPSCameraMode = true, useOrbitInHoodCameraMode = true;
    bool orbitReset = false;  ///< returns behind a moving car after two seconds
    float orbitX = 0.0f, orbitY = 0.0f;
    float minOrbitY = -15.0f, maxOrbitY = 70.0f;
    float orbitXRate = 100.0f, orbitYRate = 100.0f;
    float orbitSmooth = 40.0f;
    float zoomScrollMultiplier = 5.0f;
    float minimumScroll = 0.0f, maximumScroll = 5.0f;

    bool lookBackNow = false;

    void SetTarget(Traxvel_CarControllerV3& player) override;
    void DetachTarget() override { cameraTarget = {}; }
    void ChangeCamera() override;
    /// Leaves the place in the cycle as it is.
    void ChangeCamera(CameraMode mode) { camMode = mode; }
    void FlipCamera(bool state) { isRendering = state; }
    /// Forgets what belongs to one mode: orbit, zoom, shake and occlusion.
    void RewindCameraVariables();

    /// Orbits by a pointer's movement in pixels.
    void OnDrag(engine::Vec2 pixels) { OnDrag(pixels.x / 100.0f, pixels.y / 100.0f); }
    void OnDrag(float x, float y);
    /// Shakes the view from behind.
    void Collision(const engine::Collision& collision);

    engine::Routine ProcessAutoFocus() override;
    engine::Routine ProcessAutoFocus(engine::Ref<engine::Object> first,
                                     engine::Ref<engine::Object> second) override;
    /// Fits the view to the sizes of all these together.
    engine::Routine ProcessAutoFocus(std::vector<engine::Ref<engine::Object>> objects);

private:
    /// What `RewindCameraVariables` resets.
    struct ModeState {
        bool occluded = false;
        float autoChangeCameraDurationr = 0.0f;
        float zoomScroll = 0.0f;
        float orbitResetDurationr = 0.0f;
        engine::Vec3 acceleration, lastVelocity;
        engine::Vec3 collisionPos;
        engine::Quat collisionRot;
    };

    // driving_camera.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { subscriptions.Clear(); }
    void OnStep() override;
    void OnFrame() override;
    void OnLateFrame() override;
    /// Null while there is no car, or it is switched off.
    Traxvel_CarControllerV3* Followed() const;
    bool Offers(CameraMode mode) const;
    void Arrange();
    void Show(const Traxvel_CarControllerV3& car);

    // driving_camera_views.cpp
    void ViewFromBehind(const Traxvel_CarControllerV3& car);
    engine::Vec3 FollowAngles(const Traxvel_CarControllerV3& car);
    void ViewFromHood(const Traxvel_CarControllerV3& car);
    void ViewFromAbove(const Traxvel_CarControllerV3& car);

    // driving_camera_reactions.cpp
    void ReadOrbitInput();
    void ResetOrbitWhenIdle();
    void SettleShake();
    std::optional<engine::RaycastHit> ObstacleInView(const Traxvel_CarControllerV3& car) const;
    /// Draws the rig in toward the car until no wall is within reach of the near plane; whether it
    /// had to.
    bool KeepNearPlaneClear(const Traxvel_CarControllerV3& car);
    /// Lifts the rig over the roof where a wall has pushed the eye so close to the car that the
    /// near plane would cut into the body.
    void KeepOutOfBody(const Traxvel_CarControllerV3& car);
    /// The radius, up to `most`, of the ball about the eye that holds nothing but the car.
    float RoomAroundEye(const Traxvel_CarControllerV3& car, float most) const;
    /// Draws the near plane in where the view stands too close to a wall to keep it whole.
    void FitNearPlane(const Traxvel_CarControllerV3& car);

    ModeState state;
    CameraMode lastCamMode = CameraMode::TPS;
    int camSwitchCount = 0;
    engine::Ref<engine::Object> mount;  ///< whose pose the rig takes, in the modes that have one
    engine::Quat TPSLastAngle;
    engine::Vec3 turnVelocity;
    engine::Vec3 acceleration_Filtered, accelerationVelocity;
    float orbitX_Smoothed = 0.0f, orbitY_Smoothed = 0.0f;
    float oldOrbitX = 0.0f, oldOrbitY = 0.0f;
    float durationSinceSpawn = 0.0f;
    float restingNearClip = 0.0f;  ///< metres, as the lens was built
    engine::Bounds bodyBox;        ///< what `bodyBoxOf` draws, in its axes
    engine::Ref<const Traxvel_CarControllerV3> bodyBoxOf;
    engine::Subscriptions subscriptions;
};

/// The nearest solid thing along a ray, or met by a sphere of `radius` metres swept along it, that
/// is no part of the car or of its trailer.
std::optional<engine::RaycastHit> CastPastVehicle(const Traxvel_CarControllerV3& car,
                                                  engine::Ray ray, float distance,
                                                  engine::LayerMask layers, float radius = 0.0f);

}  // namespace Tarmavion
