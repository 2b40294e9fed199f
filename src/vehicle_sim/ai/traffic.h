#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_AICarController;
class Traxvel_CarControllerV3;

/// Keeps a car of the street traffic from driving into what moves ahead of it in its lane. The
/// driver's rays only steer round what they see; in a lane a driver lifts and brakes instead, and
/// waits on the handbrake behind a car that has stopped.
class TrafficGap final : public engine::Component {
public:
    float reactionSeconds = 1.2f;  ///< of the gap kept at speed
    float deceleration = 4.0f;     ///< m/s², of comfortable braking
    /// Metres left to what stands ahead; beyond the reach of the driver's rays, so that it steers
    /// round a stopped car only once it has waited and backed out.
    float standingGap = 4.0f;
    float width = 0.8f;       ///< metres, the half width of the way that is watched
    float noseHeight = 0.9f;  ///< metres above the car's origin
    float nose = 2.2f;        ///< metres from the car's origin to its front bumper

    /// Metres to the nearest thing ahead that counts; infinite when the way is clear.
    float Gap() const { return gap; }

private:
    /// After the driver has set the pedals, and before the car reads them.
    int ExecutionOrder() const override { return -5; }
    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;

    bool Watching();
    float Lookahead(float speed) const;
    float FindGap(float lookahead) const;
    void Hold();

    engine::Ref<Traxvel_AICarController> driver;
    engine::Ref<Traxvel_CarControllerV3> car;
    float gap = 0.0f;
    bool holding = false;
    float brake = 0.0f;
};

/// Lets the cars of the street traffic sleep while they are far from the camera: a sleeping car
/// is neither simulated nor drawn, and wakes where it stopped once its place is clear.
class TrafficWarden final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> cars;
    float sleepDistance = 170.0f;  ///< metres from the camera
    float wakeDistance = 150.0f;   ///< metres from the camera
    float clearance = 3.0f;        ///< metres about a sleeping car that must be free to wake it

    int Awake() const;

private:
    void OnFrame() override;
    bool PlaceIsClear(const engine::Object& car) const;
};

}  // namespace Tarmavion
