#pragma once

#include "vehicle_sim/core/singleton.h"

/// The places in a scene from which the driving camera films the car.
namespace Tarmavion {

/// A cameraman by the roadside, who runs ahead whenever the car has passed or is hidden.
class Traxvel_FixedCamera final : public Traxvel_Singleton<Traxvel_FixedCamera> {
public:
    float maxDistance = 50.0f;  ///< metres
    float minimumFOV = 20.0f;   ///< degrees, far from the car
    float maximumFOV = 60.0f;   ///< degrees
    bool canTrackNow = false;

    /// Sets `canTrackNow`, and has the car in view at once.
    void StartTracking();
    void SwitchPosition();

private:
    /// Before the driving camera, which takes its pose.
    int ExecutionOrder() const override { return -10; }
    void OnLateFrame() override;
};

/// Travels ten metres ahead of the car, looking back at it.
class Traxvel_CinematicCamera final : public Traxvel_Singleton<Traxvel_CinematicCamera> {
public:
    engine::Ref<engine::Object> pivot;  ///< where the driving camera sits; made when unset
    float targetFOV = 60.0f;            ///< degrees

private:
    void OnCreate() override;
    void OnFrame() override;
};

/// Gives the cinematic camera above it a field of view, which a scene may animate.
class Traxvel_FOVForCinematicCamera final : public engine::Component {
public:
    float FOV = 30.0f;  ///< degrees

private:
    void OnCreate() override { cinematicCam = Owner().GetInParents<Traxvel_CinematicCamera>(); }
    void OnFrame() override {
        if (cinematicCam) cinematicCam->targetFOV = FOV;
    }

    engine::Ref<Traxvel_CinematicCamera> cinematicCam;
};

}  // namespace Tarmavion
