#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "vehicle_sim/core/core.h"
#include "vehicle_sim/wheel/ground_materials.h"

namespace engine {
class ParticleSystem;
}

namespace Tarmavion {

struct HandlingPreset;

/// One wheel of the car above it: it carries the controller's commands to the wheel collider
/// beside it, suits the tyre to the ground, and shows and sounds what the tyre does.
class Traxvel_WheelCollider final : public Traxvel_Core {
public:
    // Roles, which the wheel takes from its place on the car unless the car overrides them
    bool canPower = false;
    bool canSteer = false;
    bool canBrake = false;
    bool canHandbrake = false;
    float powerMultiplier = 1.0f;      ///< -1..1
    float steeringMultiplier = 1.0f;   ///< -1..1
    float brakingMultiplier = 1.0f;    ///< 0..1
    float handbrakeMultiplier = 1.0f;  ///< 0..1

    // Geometry
    float wheelWidth = 0.275f;  ///< metres, of its skidmarks
    float wheelOffset = 0.0f;   ///< metres outward; only kept here for suspension tuning
    float camber = 0.0f;        ///< degrees; this and the caster only tilt the model
    float caster = 0.0f;
    float toe = 0.0f;  ///< degrees

    // Grip
    float forwardGrip = 1.0f;
    float sidewaysGrip = 1.0f;
    float tractionHelpedSidewaysStiffness = 1.0f;  ///< written by the traction aid
    float txMinForwardStiffness = 0.9f;            ///< these three bound the grip of a drift
    float txMaxForwardStiffness = 1.0f;
    float txMaxSidewaysStiffness = 1.0f;
    float deflateRadiusMultiplier = 0.8f;
    float deflatedStiffnessMultiplier = 0.5f;

    // Presentation
    engine::Ref<engine::Object> wheelModel;  ///< once created, the pivot built around the model
    bool alignWheel = true;                  ///< the model follows the collider
    bool drawSkid = true;
    /// One for each entry of the ground table, in its order; none when effects are off.
    std::vector<engine::Ref<engine::ParticleSystem>> allWheelParticles;

    // As of the last step
    engine::WheelHit wheelHit;
    bool isGrounded = false;
    int groundIndex = 0;         ///< into the ground table
    float wheelRPM2Rate = 0.0f;  ///< km/h at the tread, never negative
    float wheelSlipAmountForward = 0.0f;
    float wheelSlipAmountSideways = 0.0f;
    float totalSlip = 0.0f;  ///< the mean of both, smoothed
    float bumpForce = 0.0f;  ///< newtons by which the load rose
    bool txDeflated = false;

    // As of the last frame
    engine::Vec3 wheelPosition;
    engine::Quat wheelRotation;
    float RotationValue = 0.0f;  ///< degrees of the model's spin

    Traxvel_CarControllerV3& CarController() const;
    engine::WheelCollider& WheelCollider() const;
    engine::RigidBody& Rigid() const;
    const Traxvel_GroundMaterials::GroundMaterialFrictions& Ground() const;
    bool IsLeftSide() const { return Owner().LocalPosition().x < 0.0f; }
    /// Whether it is one of the car's two front or two main rear wheels.
    bool IsFront() const;
    bool IsRear() const;

    /// Through traction control and the cut at top speed.
    void CommitMotorTorque(float torque);
    /// Through the anti-lock brake.
    void CommitBrakeTorque(float torque);
    /// `angle` is the car's full lock; the inner wheel of a turn steers further than the outer.
    void CommitSteering(float steerSignal, float angle);
    /// Whether the engine may give no more.
    bool VerifyOvertorque() const;

    /// Takes the shape of the friction curves from the handling preset.
    void TickWheelFrictions();
    /// Whether any wheel of the car slips more than this wheel's ground allows.
    bool ProcessIsSkidding() const;
    /// Whether it spins or skids beyond the slip at which its tyre grips best.
    bool PastPeakGrip() const;

    void ProcessDeflate();
    void Inflate();

private:
    // wheel.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStep() override;
    void OnFrame() override;
    bool Slides() const { return totalSlip > Ground().slip; }
    void TakeRoles();
    void ResetToRest();
    void TakePowerRole();
    void FindGround();
    void Frictions();
    void ApplyDriftFriction(const HandlingPreset& preset);
    void MeasureSlip();

    // wheel_commits.cpp
    float LimitWheelspin(float torque);
    bool OutrunsEngine() const;
    void ProcessStabilityBraking();
    void ProcessInvokeWheel();

    // wheel_effects.cpp
    void BuildPivotOfTheWheel();
    void CreateAudio();
    void BuildParticles();
    void ProcessWheelAlign();
    void ProcessSkidMarks();
    void Particles();
    void Audio();
    void PlayBump();
    void VerifyDeflate();
    void ProcessFlatSound();
    void PlayTyreSound(const engine::AudioClipPtr& clip);

    mutable engine::Ref<Traxvel_CarControllerV3> controller;
    mutable engine::Ref<engine::WheelCollider> collider;
    mutable const Traxvel_GroundMaterials* grounds = nullptr;
    engine::WheelFrictionCurve txForwardFrictionCurve, txSidewaysFrictionCurve;
    engine::WheelFrictionCurve txForwardFrictionCurve_Org, txSidewaysFrictionCurve_Org;
    bool pulsing = false;  ///< the collider holds the wake-up pulse
    int prevSkidmark = -1;
    float oldForce = 0.0f;
    float txDefRadius = -1.0f;  ///< before the first deflation; -1 until then
    engine::Ref<engine::AudioSource> audioSource, txFlatSource;
    engine::Ref<engine::ParticleSystem> deflateParticles;
    engine::Subscription behaviorChanged;
};

}  // namespace Tarmavion
