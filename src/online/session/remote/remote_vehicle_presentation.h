#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "vehicle_sim/lamps/light.h"
#include "wire/motion/interpolated_pose.h"

namespace engine {
class Animator;
class RigidBody;
class WheelCollider;
}  // namespace engine

namespace Tarmavion {
class CarRoot;
class Traxvel_CarControllerV3;
class Traxvel_WheelCollider;
class VehicleLightingController;
}  // namespace Tarmavion

namespace QRX::Multiplayer {

/// Makes a remote car look driven: feeds its controller's signals so that the engine's sound,
/// the seated driver and the lamps follow the remote driver, opens its doors, and turns and
/// places its wheel models from the transmitted steering, speed and suspension.
class QrxRemoteVehiclePresentation final : public engine::Component {
public:
    enum class WheelRole : std::uint8_t { Other, FrontLeft, FrontRight, RearLeft, RearRight };

    struct WheelState {
        float steerDegrees = 0, rpm = 0, height = 0;
    };

    /// Lists left empty are gathered from the car, inactive objects included.
    void Initialize(Tarmavion::Traxvel_CarControllerV3* goalVehicle,
                    std::span<Tarmavion::Traxvel_WheelCollider* const> cachedWheels = {},
                    std::span<Tarmavion::Traxvel_Light* const> cachedLights = {});
    /// From afar the car shows its far look, whose wheels never turn and which has no driver in
    /// it, and out of earshot its engine is silent: none of these is then worked out. Both are
    /// on from the start.
    void SetDetail(bool wheelsSeen, bool engineHeard);
    /// The engine's sound reaches no farther than this, in metres.
    float EngineEarshot() const { return engineEarshot; }
    /// Shows one pose; `deltaTime` is the time since the last one, in seconds.
    void Apply(const InterpolatedVehiclePose& pose, float deltaTime, bool usePhysicsWheelPose);

    WheelRole ResolveRole(const Tarmavion::Traxvel_WheelCollider* wheel) const;
    static bool TryGetWheelState(const InterpolatedVehiclePose& pose, WheelRole role,
                                 WheelState& state);

    int WheelCount() const { return static_cast<int>(wheels.size()); }
    float WheelSpinDegrees(int index) const { return wheelSpinDegrees.at(index); }

private:
    struct Lamp {
        engine::Ref<Tarmavion::Traxvel_Light> lamp;
        Tarmavion::Traxvel_Light::LightType type{};
        bool left = false;
        bool lit = false;
    };

    /// Stops or restarts the seated driver's animation, leaving alone any that others stopped.
    void RestDriver(bool rest);
    void ApplySignals(const InterpolatedVehiclePose& pose);
    void LightLamps(const InterpolatedVehiclePose& pose);
    void UpdateWheelModels(const InterpolatedVehiclePose& pose, float deltaTime,
                           bool usePhysicsWheelPose);
    void PlaceWheel(std::size_t index, const InterpolatedVehiclePose& pose, float forwardSpeed,
                    float deltaTime, bool usePhysicsWheelPose);

    engine::Ref<Tarmavion::Traxvel_CarControllerV3> vehicle;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<Tarmavion::CarRoot> doorRoot;
    engine::Ref<Tarmavion::VehicleLightingController> lighting;

    std::vector<engine::Ref<Tarmavion::Traxvel_WheelCollider>> wheels;
    std::vector<float> wheelSpinDegrees;
    std::vector<WheelRole> wheelRoles;
    std::vector<engine::Ref<engine::Object>> wheelModels;
    std::vector<engine::Ref<engine::WheelCollider>> physicsWheels;
    std::vector<float> wheelRadii, wheelSides, wheelCambers, wheelCasters;
    std::vector<float> wheelSteeringMultipliers;
    std::vector<bool> wheelsCanSteer;
    std::vector<Lamp> lights;
    std::vector<engine::Ref<engine::Animator>> driverAnimators;
    std::vector<engine::Ref<engine::Animator>> restingAnimators;  ///< those that this stopped
    float engineEarshot = 0;
    bool wheelsSeen = true, engineHeard = true;
};

}  // namespace QRX::Multiplayer
