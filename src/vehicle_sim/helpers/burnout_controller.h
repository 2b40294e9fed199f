#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_WheelCollider;
struct Traxvel_Inputs;

/// Lets the player's car spin its wheels on the spot while throttle and brake are both held. A
/// scene needs one. Whatever it changes on the car it puts back when the burnout ends.
class BurnoutController final : public engine::Component {
public:
    // When it starts
    float throttleThreshold = 0.5f;
    float brakeThreshold = 0.5f;
    float maxSpeed = 40.0f;  ///< km/h
    bool requireEngineRunning = true;
    bool requireGrounded = true;

    // The grip of the spinning wheels
    float burnoutForwardGrip = 0.1f;
    float burnoutSidewaysGrip = 0.65f;
    float gripBlendSpeed = 6.0f;  ///< per second

    // What would otherwise fight the wheelspin
    bool dumpClutch = true;
    bool disableTractionControl = true;
    bool disableABS = true;
    bool disableRevLimiter = true;
    bool freeSteering = true;

    // Creeping forward instead of standing still
    bool rollingBurnout = true;
    float targetRollSpeed = 6.0f;    ///< km/h
    float minHoldBrakeScale = 0.0f;  ///< on the brakes, below that speed
    float maxHoldBrakeScale = 2.0f;  ///< above it, and always when not rolling
    float rollForwardGrip = 0.25f;   ///< below it

    // The shaking and squatting of the rear
    bool chassisMotion = true;
    float burnoutRearBounce = 0.22f;                  ///< m/s²
    float burnoutRearRoll = 0.06f;                    ///< m/s²
    engine::Vec2 burnoutBounceFrequency{2.2f, 4.2f};  ///< hertz, from slow to fast wheels
    float burnoutMotionSmoothTime = 0.14f;            ///< seconds
    float handbrakeRearCompression = 0.32f;           ///< m/s², revving against the handbrake
    float handbrakeRockThrottleThreshold = 0.25f;
    float handbrakeRockMaxSpeed = 5.0f;    ///< km/h
    float chassisMotionBlendSpeed = 2.5f;  ///< per second

    bool IsBurningOut() const { return burnoutAmount > 0.01f; }
    float BurnoutAmount() const { return burnoutAmount; }
    /// While it is set, the throttle alone is enough.
    void SetBurnoutRequest(bool state) { externalRequest = state; }

private:
    static constexpr float VehicleSearchInterval = 0.5f;  ///< seconds

    struct WheelState {
        engine::Ref<Traxvel_WheelCollider> wheel;
        bool isDriven;
        float originalForwardGrip, originalSidewaysGrip;
        bool originalCanBrake;
    };
    /// The car as it was when the burnout began.
    struct SavedCar {
        bool originalTCS, originalABS, originalRevLimiter, originalAutoReverse;
        bool originalAutomaticClutch, originalSteeringLimiter, originalCounterSteering;
        float originalBrakeTorque;
        std::vector<WheelState> wheelStates;
    };
    struct ChassisMotion {
        float phase = 0.0f;  ///< radians
        float bounce = 0.0f, bounceVelocity = 0.0f;
        float roll = 0.0f, rollVelocity = 0.0f;
        float compression = 0.0f;  ///< 0..1
    };

    /// After the input manager and ahead of the cars.
    int ExecutionOrder() const override { return -50; }
    void OnEnable() override;
    void OnStart() override { FindVehicle(); }
    void OnFrame() override;
    void OnStep() override;
    void OnDisable() override;

    void FindVehicle();
    void BindVehicle(Traxvel_CarControllerV3& vehicle);
    void YieldToPreset();
    bool IsBurnoutWheel(const Traxvel_WheelCollider& wheel) const;
    bool IsHandbrakeHeld(const Traxvel_Inputs& inputs) const;
    bool EvaluateConditions(const Traxvel_Inputs& inputs) const;
    float GetRollBlend() const;

    void CacheVehicleState();
    void ApplyBurnout();
    void RestoreVehicle();

    void ApplyChassisMotion(const Traxvel_Inputs& inputs);
    void ShakeRear();
    void PressRearDown(const Traxvel_Inputs& inputs);
    float SpinningWheelRpm() const;

    engine::Ref<Traxvel_CarControllerV3> car;
    std::optional<SavedCar> saved;
    ChassisMotion motion;
    float burnoutAmount = 0.0f;  ///< 0..1
    bool externalRequest = false;
    float searchTimer = 0.0f;
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion
