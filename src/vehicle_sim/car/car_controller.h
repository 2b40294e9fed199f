#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "vehicle_sim/car/car_audio.h"
#include "vehicle_sim/car/car_setup.h"
#include "vehicle_sim/car/car_sparks.h"
#include "vehicle_sim/car/car_state.h"
#include "vehicle_sim/core/core.h"
#include "vehicle_sim/damage/damage.h"
#include "vehicle_sim/input/inputs.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

class Traxvel_Light;
class Traxvel_TruckTrailer;
class Traxvel_WheelCollider;
struct HandlingPreset;

/// Drives the rigid body beside it as a car. Its plain fields are those of its three bases.
///
/// Each frame it shapes the driver's input into signals; each physics step it turns the signals
/// into torques for its wheels and forces on its body.
class Traxvel_CarControllerV3 final : public Traxvel_Core,
                                      public CarSetup,
                                      public CarState,
                                      public CarAudio {
public:
    enum class SteeringWheelRotateAround { XAxis, YAxis, ZAxis };

    /// At the end of the frame in which any car without an external controller was enabled.
    static inline engine::Signal<Traxvel_CarControllerV3&> OnTraxvelPlayerSpawned;
    static inline engine::Signal<Traxvel_CarControllerV3&> OnTraxvelPlayerDestroyed;
    /// The player's car has hit something at 5 m/s or more.
    static inline engine::Signal<Traxvel_CarControllerV3&, const engine::Collision&>
        OnTraxvelPlayerCollision;

    // Wiring. A template must set the centre of mass, the four wheels and their models.

    engine::Ref<engine::Object> COM;  ///< its local position is the centre of mass
    engine::Ref<engine::Object> FrontLeftTyreTransform, FrontRightTyreTransform;
    engine::Ref<engine::Object> RearLeftTyreTransform, RearRightTyreTransform;
    std::vector<engine::Ref<engine::Object>> ExtraRearWheelsTransform;
    engine::Ref<Traxvel_WheelCollider> FrontLeftTyreCollider, FrontRightTyreCollider;
    engine::Ref<Traxvel_WheelCollider> RearLeftTyreCollider, RearRightTyreCollider;
    std::vector<engine::Ref<Traxvel_WheelCollider>> ExtraRearWheelsCollider;

    engine::Ref<engine::Object> SteeringWheel;  ///< the model in the cockpit, if any
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
    float steeringWheelAngleMultiplier = 11.0f;  ///< its degrees per degree of the road wheels

    /// The record being read: the input manager's, or one given to `ProcessOverrideInputs`.
    std::shared_ptr<Traxvel_Inputs> inputs = std::make_shared<Traxvel_Inputs>();
    Traxvel_Damage damage;
    engine::Ref<Traxvel_TruckTrailer> linkedTrailer;

    engine::RigidBody& Rigid() const;
    /// Both are gathered at first use, in tree order, inactive ones included.
    const std::vector<engine::Ref<Traxvel_WheelCollider>>& AllWheelColliders() const;
    const std::vector<engine::Ref<Traxvel_Light>>& AllLights() const;
    /// Along the car's nose, in m/s.
    float ForwardVelocity() const;
    /// The handling preset that this car follows, if any.
    const HandlingPreset* Preset() const;

    // Building a template

    /// Gives the car its rigid body, "COM" and curves as the initial settings have them.
    void ApplyDefaultSetup();
    void BuildWheelColliders() { Traxvel_Core::BuildWheelColliders(*this); }

    // Control

    void AssignCanControl(bool state) { canControl = state; }
    void AssignExternalControl(bool state) { externalController = state; }
    void ProcessOverrideInputs(std::shared_ptr<Traxvel_Inputs> record);
    void ProcessOverrideInputs(std::shared_ptr<Traxvel_Inputs> record,
                               bool enableExternalController);
    void DeactivateOverrideInputs() { overrideInputs = false; }
    void DeactivateOverrideInputs(bool disableExternalController);
    /// Imposes the selected handling preset, unless the car ignores presets.
    void VerifyBehavior();

    // Engine

    /// Cranks for a second, unless the engine runs already.
    void ProcessStartEngine();
    void ProcessStartEngine(bool instantStart);
    void TerminateEngine();
    void TerminateOrStartEngine() { AssignEngine(!engineRunning); }
    void AssignEngine(bool state) { state ? ProcessStartEngine() : TerminateEngine(); }
    /// Replaces the torque curve with one through the idle, peak and maximum figures.
    void ProcessReCreateEngineTorqueCurve();
    float PowerToWeightHpPerTonne() const;
    /// For whoever edits the torque curve in place.
    void InvalidatePowerToWeight() { powerToWeight = {}; }

    // Gearbox. Gear -1 is reverse.

    /// Builds `gears` from `totalGears`, `maxspeed` and `gearShiftingThreshold`.
    void PrimeGears();
    /// The engaged gear; one of no ratio while the table is empty.
    Gear CurrentGear() const;
    void GearShiftUp();
    void GearShiftDown();
    void ProcessGearShiftTo(int gear);
    /// Starts a change that ends after `gearShiftingDelay`, whatever else is under way.
    void ChangeGear(int gear);

    // Services

    /// Asks for a full repair.
    void Correct();
    /// Pins the body in place so that the tyres can be made to smoke.
    void ProcessPreviewSmokeParticle(bool state);
    void ProcessDetachTrailer();
    /// Updates the engine's sound once, for a car that is simulated elsewhere.
    void TickExternalEngineAudio() { ProcessEngineSounds(); }
    void SilenceExternalEngineAudio() { SilenceEngineSounds(); }

private:
    struct PowerToWeightCache {
        engine::SharedCurve curve;
        float minRpm = 0.0f, maxRpm = 0.0f, mass = 0.0f;
        float value = 0.0f;
    };

    // car_controller.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnStep() override;
    void GiveWheelsTheirModels();
    void ResetToRest();
    engine::Routine ProcessTraxvelPlayerSpawned();
    void VerifyReset();
    void ProcessOtherVisuals();

    // car_controller_input.cpp
    bool TakesInput() const { return canControl && !externalController; }
    void SubscribeToInputEvents();
    void Inputs();
    void ShapePedals();
    void ShapeSteering();
    void ProcessSteeringAssistance();
    void FollowShifter();
    void LimitSignals();
    void ChooseDirection(bool shifterUsed);

    // car_controller_engine.cpp
    engine::Routine ProcessStartEngineDelayed();
    void RememberEngineFigures();
    void VerifyTorqueCurve();
    float PoweredWheelRpm() const;
    float EngineBrakingTorque() const;
    void Engine();
    void ProcessRevLimiter();
    void Turbo();
    void NOS();
    void Fuel();
    void ProcessEngineHeat();

    // car_controller_gearbox.cpp
    void VerifyGears();
    engine::Routine EngageAfterDelay(int gear);
    void ProcessAutomaticClutch();
    void ProcessAutomaticGearbox();

    // car_controller_chassis.cpp
    void Steering();
    void Wheels();
    void CommandBrake(Traxvel_WheelCollider& wheel) const;
    void ProcessAntiRollBars();
    void VerifyGrounded();
    void ApplyPresetYawTorque();
    void ApplyDownforce();

    // car_controller_aids.cpp
    void ProcessCenterOfMass();
    void ProcessSteerHelper();
    void ProcessTractionHelper();
    void ProcessAngularDragHelper();
    void ProcessESPCheck();

    // car_controller_audio.cpp
    void BuildAudios();
    void BuildEngineAudios();
    void EnsureNitrousAudio();
    void EnsureTurboAudio();
    void EnsureBlowOffAudio();
    void Audio();
    void ProcessEngineSounds();
    void SilenceEngineSounds();
    void ProcessReversingSound();
    void ProcessTurboSound();
    void PlayBlowOff();
    void PlayEngineStart();
    void PlayGearShift();
    void PlayCrash(float impulse);

    // car_controller_collisions.cpp
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    bool IsDamaging(const engine::Collision& collision) const;

    mutable engine::Ref<engine::RigidBody> rigid;
    mutable std::vector<engine::Ref<Traxvel_WheelCollider>> everyWheel;
    mutable std::vector<engine::Ref<Traxvel_Light>> everyLight;
    mutable PowerToWeightCache powerToWeight;

    // The figures that the torque curve was last built from
    float oldMotorTorque = 0.0f, txOldMaxTorqueAtRPM = 0.0f;
    float oldMinMotorRPM = 0.0f, oldMaxMotorRPM = 0.0f;

    CarSparks sparks;
    std::optional<engine::Quat> orgSteeringTyreRot;  ///< the cockpit wheel's rest rotation
    float oldRotation = 0.0f;                        ///< the yaw of the last helped step, degrees
    float txVelocityAngle = 0.0f;  ///< degrees of steering that would explain the yaw rate
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion
