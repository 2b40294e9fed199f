/*
 * Each physics step finds the ground under the wheel, sets the tyre's friction from it, measures
 * slip, and then drives the marks, particles, sound, deflation and stability braking from those
 * results. The controller, collider and ground table are looked up on first use and cached.
 * Friction curves exist in two copies: the originals taken from the collider or handling preset,
 * and the working ones that are adjusted and written back each step. Enabling and disabling both
 * return the wheel to rest.
 */
#include "vehicle_sim/wheel/wheel.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// Takes `loss` off the grip of `original`, within bounds of which the lower one wins.
void Weaken(WheelFrictionCurve& curve, const WheelFrictionCurve& original, float loss, float least,
            float most) {
    // Starting from the original keeps losses from piling up over the steps. With an original of
    // 1.0, a loss of 0.3 and bounds of 0.9 and 1.0, the result is 0.9, not 0.7.
    curve.extremumValue = std::max(least, std::min(original.extremumValue - loss, most));
    curve.asymptoteValue = std::max(least, std::min(original.asymptoteValue - loss, most));
}

}  // namespace

Traxvel_CarControllerV3& Traxvel_WheelCollider::CarController() const {
    // The lookup is lazy because other objects may query the wheel before its own creation has
    // run. The wheel must sit below a controller, as the result is dereferenced.
    if (!controller) controller = Owner().GetInParents<Traxvel_CarControllerV3>();
    return *controller;
}

WheelCollider& Traxvel_WheelCollider::WheelCollider() const {
    if (!collider) collider = Owner().Get<engine::WheelCollider>();
    return *collider;
}

RigidBody& Traxvel_WheelCollider::Rigid() const {
    return CarController().Rigid();
}

const Traxvel_GroundMaterials::GroundMaterialFrictions& Traxvel_WheelCollider::Ground() const {
    if (!grounds) grounds = &Traxvel_GroundMaterials::Instance();
    // The index starts at 0 and the table has at least one entry, so this works before the first
    // step has found any ground.
    return grounds->frictions[groundIndex];
}

bool Traxvel_WheelCollider::IsFront() const {
    const Traxvel_CarControllerV3& car = CarController();
    return car.FrontLeftTyreCollider == this || car.FrontRightTyreCollider == this;
}

bool Traxvel_WheelCollider::IsRear() const {
    const Traxvel_CarControllerV3& car = CarController();
    return car.RearLeftTyreCollider == this || car.RearRightTyreCollider == this;
}

void Traxvel_WheelCollider::OnCreate() {
    if (Traxvel_Settings::Instance().useFixedWheelColliders) {
        // A car mass of 1500 gives each wheel 100, whatever mass was set on the collider.
        WheelCollider().mass = Rigid().Mass() / 15.0f;
    }
    BuildPivotOfTheWheel();
    TickWheelFrictions();
    if (!CarController().overrideAllWheels) TakeRoles();
    CreateAudio();
    BuildParticles();
    CallEvery(1.0f, 1.0f, [this] { ProcessInvokeWheel(); });
}

void Traxvel_WheelCollider::TakeRoles() {
    // A wheel that is neither one of the front pair nor of the main rear pair, such as one on an
    // extra axle, keeps the roles it was set up with.
    if (IsFront()) {
        canSteer = canBrake = true;
        brakingMultiplier = 1.0f;
    } else if (IsRear()) {
        canHandbrake = canBrake = true;
        brakingMultiplier = 0.75f;
    }
}

void Traxvel_WheelCollider::OnEnable() {
    behaviorChanged =
        Traxvel_SceneManager::OnBehaviorChanged.Subscribe([this] { TickWheelFrictions(); });
    if (wheelModel) wheelModel->SetActive(true);
    ResetToRest();
}

void Traxvel_WheelCollider::OnDisable() {
    behaviorChanged.Reset();
    if (wheelModel) wheelModel->SetActive(false);
    ResetToRest();
}

void Traxvel_WheelCollider::ResetToRest() {
    totalSlip = wheelSlipAmountForward = wheelSlipAmountSideways = bumpForce = oldForce = 0.0f;
    if (audioSource) {
        audioSource->SetVolume(0.0f);
        audioSource->Stop();
    }
    // This tests the cached reference instead of calling WheelCollider(), so a reset before the
    // first lookup just skips it. The audio source is tested for the same reason.
    if (collider) collider->motorTorque = collider->brakeTorque = collider->steerAngle = 0.0f;
}

void Traxvel_WheelCollider::OnFrame() {
    if (alignWheel && CarController().Enabled()) ProcessWheelAlign();
}

void Traxvel_WheelCollider::OnStep() {
    const Traxvel_CarControllerV3& car = CarController();
    engine::WheelCollider& tyre = WheelCollider();
    if (!car.Enabled()) {
        // The controller was switched off before it could overwrite the pulse.
        if (std::exchange(pulsing, false)) tyre.motorTorque = 0.0f;
        return;
    }

    // Turns rpm into km/h: a radius of 0.35 m at 800 rpm gives 0.35 * 6.28 * 800 = 1758 m per
    // minute, or about 105.5 km/h. Rolling backwards gives 0.
    wheelRPM2Rate = std::max(tyre.radius * 6.28f * tyre.Rpm() * 60.0f / 1000.0f, 0.0f);
    if (!car.overrideAllWheels) TakePowerRole();
    // The order matters: friction needs this step's ground index, and the marks, particles and
    // skid sound compare the freshly smoothed slip with that ground's limit. Stability braking
    // comes last and may replace the brake torque already on the collider.
    FindGround();
    Frictions();
    MeasureSlip();
    ProcessSkidMarks();
    Particles();
    Audio();
    VerifyDeflate();
    ProcessStabilityBraking();
}

void Traxvel_WheelCollider::TakePowerRole() {
    switch (CarController().tyreTypeChoise) {
        using enum CarSetup::WheelType;
        case FWD: canPower = IsFront(); break;
        case RWD: canPower = IsRear(); break;
        case AWD:
        // Here extra axles are driven too, whereas the front and rear layouts leave them without
        // power.
        case BIASED: canPower = true; break;
    }
}

void Traxvel_WheelCollider::FindGround() {
    isGrounded = WheelCollider().IsGrounded();
    wheelHit = WheelCollider().GroundHit();
    // In the air, or when the hit has no collider, the wheel falls back to entry 0.
    const Collider* under = isGrounded ? wheelHit.collider.Get() : nullptr;
    groundIndex = under ? Traxvel_GroundMaterials::Instance().IndexFor(under->Material().get(),
                                                                       Owner().Position())
                        : 0;
}

void Traxvel_WheelCollider::TickWheelFrictions() {
    engine::WheelCollider& tyre = WheelCollider();
    if (const HandlingPreset* preset = CarController().Preset()) {
        // The preset supplies the shape of the curve while the current stiffness is carried over.
        // Without a preset the collider's own curves are taken as they stand.
        tyre.forwardFriction = preset->Forward(tyre.forwardFriction.stiffness);
        tyre.sidewaysFriction = preset->Sideways(tyre.sidewaysFriction.stiffness);
    }
    txForwardFrictionCurve_Org = txForwardFrictionCurve = tyre.forwardFriction;
    txSidewaysFrictionCurve_Org = txSidewaysFrictionCurve = tyre.sidewaysFriction;
}

void Traxvel_WheelCollider::Frictions() {
    const Traxvel_CarControllerV3& car = CarController();
    const auto& ground = Ground();
    const float handbraked = canHandbrake && car.handbrakeSignal > 0.75f ? 0.75f : 1.0f;
    const float flat = txDeflated ? deflatedStiffnessMultiplier : 1.0f;
    // Stiffness is computed afresh from its factors, so releasing the handbrake or inflating the
    // tyre restores it on the next step. Sideways, a flat tyre (0.5) under the handbrake (0.75)
    // with all other factors at 1 gets 0.375.
    txForwardFrictionCurve.stiffness = ground.forwardStiffness * forwardGrip * flat;
    txSidewaysFrictionCurve.stiffness = ground.sidewaysStiffness * sidewaysGrip * flat *
                                        handbraked * tractionHelpedSidewaysStiffness;

    const HandlingPreset* preset = car.Preset();
    // This has to precede the writes below, which hand the finished curves to the collider.
    if (preset && preset->applyExternalTyreFrictions) ApplyDriftFriction(*preset);

    engine::WheelCollider& tyre = WheelCollider();
    tyre.forwardFriction = txForwardFrictionCurve;
    tyre.sidewaysFriction = txSidewaysFrictionCurve;
    tyre.dampingRate = ground.damp;
}

void Traxvel_WheelCollider::ApplyDriftFriction(const HandlingPreset& preset) {
    const float slide = Dot(Rigid().Velocity(), Owner().Right());
    // Sliding sideways at 5 m/s costs 25 / 50 = 0.5 in either direction, as the speed is squared.
    // Negative forward slip adds nothing.
    const float loss = Square(slide) / 50.0f + std::max(wheelHit.forwardSlip, 0.0f);
    const float leastSideways =
        preset.GetDriftSidewaysFrictionMinimum(CarController().PowerToWeightHpPerTonne());
    Weaken(txForwardFrictionCurve, txForwardFrictionCurve_Org, loss, txMinForwardStiffness,
           txMaxForwardStiffness);
    Weaken(txSidewaysFrictionCurve, txSidewaysFrictionCurve_Org, loss, leastSideways,
           txMaxSidewaysStiffness);
}

void Traxvel_WheelCollider::MeasureSlip() {
    wheelSlipAmountForward = isGrounded ? wheelHit.forwardSlip : 0.0f;
    wheelSlipAmountSideways = isGrounded ? wheelHit.sidewaysSlip : 0.0f;
    const float slip =
        (std::abs(wheelSlipAmountForward) + std::abs(wheelSlipAmountSideways)) * 0.5f;
    // With a step of 0.02 s a fifth of the gap closes each time: from 0 towards 0.5 it goes to
    // 0.1, then 0.18. A wheel that leaves the ground therefore fades out instead of dropping to 0
    // at once.
    totalSlip = Lerp(totalSlip, slip, Time::Step() * 10.0f);
}

bool Traxvel_WheelCollider::ProcessIsSkidding() const {
    return std::ranges::any_of(CarController().AllWheelColliders(),
                               [&](const auto& wheel) { return wheel->totalSlip > Ground().slip; });
}

bool Traxvel_WheelCollider::PastPeakGrip() const {
    // Uses the unsmoothed slip, so it answers within the step; the absolute value covers spinning
    // and locking alike.
    return std::abs(wheelSlipAmountForward) > WheelCollider().forwardFriction.extremumSlip;
}

}  // namespace Tarmavion
