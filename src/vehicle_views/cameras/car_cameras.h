#pragma once

#include "engine/scene/object.h"
#include "vehicle_sim/fittings/camera_mounts.h"

namespace engine {
class Camera;
}

/// What a car carries for being looked out of.
namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Where the driving camera sits in the hood view. It may ride on a body and a joint of its own.
class Traxvel_HoodCamera final : public HoodCameraMount {
public:
    /// Active only while the player looks from here: for what is too dear to draw otherwise.
    engine::Ref<engine::Object> shownFromHere;

    /// Restarts its body's interpolation, which would otherwise shake the first frames.
    void CorrectShake() { Run(RestartInterpolation()); }

private:
    void OnCreate() override;
    void OnFrame() override;
    engine::Routine RestartInterpolation();
};

/// Where the driving camera sits in the wheel view.
class Traxvel_WheelCamera final : public WheelCameraMount {};

/// Makes the camera on its object a mirror, which draws only in a car that is being driven.
class Traxvel_Mirror final : public engine::Component {
private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Ref<engine::Camera> cam;
    engine::Ref<Traxvel_CarControllerV3> carController;
};

}  // namespace Tarmavion
