#pragma once

#include "engine/core/geometry.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {

class VirtualCamera;

struct Lens {
    float fieldOfView = 60.0f;  ///< vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the height of the view, metres
    float nearClip = 0.1f;          ///< metres
    float farClip = 2000.0f;        ///< metres
    float roll = 0.0f;              ///< degrees about the view direction

    /// How far the corners of the near plane stand from the eye, in a picture `aspect` times as
    /// wide as it is high. A view that keeps this much room around its eye cannot cut into a wall.
    float NearPlaneReach(float aspect) const;
};

/// The width over the height of the main camera's picture.
float ShownAspect();

/// A shot: where a camera is and what it sees.
struct CameraState {
    Pose pose;
    Lens lens;
    Vec3 positionCorrection;     ///< in world axes
    Quat orientationCorrection;  ///< in the camera's own axes

    Quat CorrectedOrientation() const { return pose.rotation * orientationCorrection; }
    /// With the corrections and the lens's roll.
    Pose FinalPose() const;
};

/// Has the last word on the shot of the virtual camera on its object, without moving the object.
class CameraExtension : public Component {
public:
    /// `delta` is negative when the shot does not continue from an earlier one.
    virtual void Correct(CameraState& state, float delta) = 0;
};

/// Holds a camera behind a target's shoulder, looking the way the target looks.
struct FollowRig {
    Vec3 shoulderOffset{0.0f};        ///< metres, in the axes of the target's heading
    float distance = 4.0f;            ///< metres behind the shoulder
    Vec3 damping{0.1f, 0.25f, 0.3f};  ///< seconds to catch up sideways, upward and forward
    /// Layers that push the camera in. Colliders that hold the target itself never do.
    LayerMask obstacleMask = DefaultRaycastLayers;
    float cameraRadius = 0.2f;     ///< metres kept from obstacles, or the lens's reach if more
    float recoverySeconds = 0.5f;  ///< to move back out once the view is clear
};

/// A shot on offer. The CameraBrain shows the enabled one of the highest priority, and among
/// equals the one enabled last.
class VirtualCamera final : public Component {
public:
    int priority = 10;
    Lens lens;
    Ref<Object> follow;  ///< when set, `rig` places this object; otherwise its owner does
    FollowRig rig;

    /// Forgets the last shot: nothing is damped, and a change to this camera is a cut.
    void InvalidatePreviousState();

    /// The one that should be shown now, or null.
    static VirtualCamera* Foremost();

private:
    friend class CameraBrain;

    void OnEnable() override;
    void OnDisable() override;

    CameraState Shoot(float delta);
    void Follow(float delta);
    /// How much of the way along `arm` is free of obstacles, 0..1.
    float ClearShare(Vec3 from, Vec3 arm) const;

    bool continues = false;  ///< from the shot before
    bool cutRequested = false;
    Vec3 dampedTarget;
    float reach = 1.0f;  ///< the share of its distance that obstacles leave the camera
};

}  // namespace engine
