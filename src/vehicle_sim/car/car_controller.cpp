/*
 * Runs a car's life cycle and orders its work per frame and per physics step, leaving engine,
 * steering and wheel details to the methods it calls. Creation bounds some figures, gives the
 * wheels their models and may start the engine; enabling puts the driving state back to rest and
 * subscribes to events. Steps measure the speed, then work the drivetrain and the driving aids,
 * while frames take inputs and see to sound, righting, damage and visuals. Both share the control
 * signals, speed and direction, which AI components also use.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_sim/core/initial_settings.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/trailer/truck_trailer.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float RightingDelay = 3.0f;  ///< seconds
constexpr float RightingLift = 3.0f;   ///< metres

SharedCurve DefaultSteerAngleCurve() {
    return MakeCurve({{0, 40, 0, -0.3f}, {120, 10, -0.115f, -0.1f}, {200, 7, 0, 0}});
}

// Searches the children only while the cache is empty, so parts added after a successful search
// are not picked up, and a car without such parts is searched again on each call.
template <class T>
const std::vector<Ref<T>>& Gathered(std::vector<Ref<T>>& cache, const Object& car) {
    if (cache.empty()) {
        const std::vector<T*> found = car.GetAllInChildren<T>(Inactive::Include);
        cache.assign(found.begin(), found.end());
    }
    return cache;
}

}  // namespace

// Fetched on first use, so callers need not wait for OnCreate, but the object must carry a
// RigidBody.
RigidBody& Traxvel_CarControllerV3::Rigid() const {
    if (!rigid) rigid = Owner().Get<RigidBody>();
    return *rigid;
}

const std::vector<Ref<Traxvel_WheelCollider>>& Traxvel_CarControllerV3::AllWheelColliders() const {
    return Gathered(everyWheel, Owner());
}

const std::vector<Ref<Traxvel_Light>>& Traxvel_CarControllerV3::AllLights() const {
    return Gathered(everyLight, Owner());
}

float Traxvel_CarControllerV3::ForwardVelocity() const {
    return Dot(Rigid().Velocity(), Owner().Forward());
}

const HandlingPreset* Traxvel_CarControllerV3::Preset() const {
    return txOverrideBehavior ? nullptr : Traxvel_Settings::Instance().selectedBehaviorType();
}

// An existing body or centre of mass object is kept, while the body's figures and both curves are
// overwritten.
void Traxvel_CarControllerV3::ApplyDefaultSetup() {
    const Traxvel_InitialSettings& initial = Traxvel_InitialSettings::Instance();
    RigidBody& body = Owner().GetOrAdd<RigidBody>();
    body.SetMass(initial.mass);
    body.SetLinearDamping(initial.drag);
    body.SetAngularDamping(initial.angularResist);
    body.SetInterpolated(initial.interpolation);

    if (!COM) COM = Owner().AddChild("COM");
    ProcessReCreateEngineTorqueCurve();
    steerAngleCurve = DefaultSteerAngleCurve();
}

void Traxvel_CarControllerV3::OnCreate() {
    Rigid().SetMaxAngularVelocity(Traxvel_Settings::Instance().maxAngularVelocity);
    gearShiftingThreshold = Clamp(gearShiftingThreshold, 0.25f, 1.0f);
    // Too high a value falls back to the default instead of the bound: 0.5 gives the CarSetup
    // figure, while 0.01 is raised to 0.02.
    engineInertia =
        engineInertia > 0.4f ? CarSetup{}.engineInertia : std::max(engineInertia, 0.02f);
    RememberEngineFigures();
    if (!engineTorqueCurve || engineTorqueCurve->Empty()) ProcessReCreateEngineTorqueCurve();

    GiveWheelsTheirModels();
    txOrgSteerAngle = steerAngle;
    sparks.Attach(Owner());
    BuildAudios();
    VerifyBehavior();
    if (RunEngineAtAwake || externalController) ProcessStartEngine(true);
    if (!steerAngleCurve || steerAngleCurve->Empty()) steerAngleCurve = DefaultSteerAngleCurve();
}

// The four main colliders must be set. Extra wheels pair up by index as far as the shorter list
// goes, so with three colliders and two models the third collider is left as it was.
void Traxvel_CarControllerV3::GiveWheelsTheirModels() {
    FrontLeftTyreCollider->wheelModel = FrontLeftTyreTransform;
    FrontRightTyreCollider->wheelModel = FrontRightTyreTransform;
    RearLeftTyreCollider->wheelModel = RearLeftTyreTransform;
    RearRightTyreCollider->wheelModel = RearRightTyreTransform;
    const std::size_t extras =
        std::min(ExtraRearWheelsCollider.size(), ExtraRearWheelsTransform.size());
    for (std::size_t i = 0; i < extras; ++i) {
        ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];
    }
}

void Traxvel_CarControllerV3::OnEnable() {
    InvalidatePowerToWeight();
    ResetToRest();
    Run(ProcessTraxvelPlayerSpawned());
    subscriptions +=
        Traxvel_SceneManager::OnBehaviorChanged.Subscribe([this] { VerifyBehavior(); });
    SubscribeToInputEvents();
}

void Traxvel_CarControllerV3::ResetToRest() {
    throttleSignal = brakeSignal = steerSignal = counterSteerSignal = 0.0f;
    clutchSignal = handbrakeSignal = boostSignal = 0.0f;
    foreSlip = aftSlip = txDriftAngle = oldRotation = txVelocityAngle = 0.0f;
    launched = resetDuration = 0.0f;
    underTurning = overTurning = txDriftingNow = TxABSAct = TxTCSAct = TxESPAct = false;
    changingGear = txCutGas = NGear = false;
    currentGear = 0;
    // A car switched off while reversing comes back facing forward drive, which TrafficGap
    // requires before it watches the lane.
    direction = 1;
    if (engineRunning) engineRPM = engineRPMRaw = minEngineRPM;
}

Routine Traxvel_CarControllerV3::ProcessTraxvelPlayerSpawned() {
    // Waiting lets an externalController flag set later in the same frame still suppress the
    // event.
    co_await EndOfFrame();
    if (externalController) co_return;
    Traxvel_SceneManager::Instance();  // It must be there to hear of the scene's first car.
    OnTraxvelPlayerSpawned.Raise(*this);
}

void Traxvel_CarControllerV3::OnDisable() {
    // Matches the subscribing in OnEnable; without it, each switching off and on would add another
    // behavior handler.
    subscriptions.Clear();
}

void Traxvel_CarControllerV3::OnDestroy() {
    OnTraxvelPlayerDestroyed.Raise(*this);
}

void Traxvel_CarControllerV3::OnFrame() {
    Inputs();
    Audio();
    VerifyReset();
    if (useDamage) {
        // A car that has never crashed can still have a flat tyre to repair.
        if (damage.repairNow && !damage.carController) damage.Initialize(*this);
        damage.TickRepair();
        damage.TickDamage();
    }
    ProcessOtherVisuals();

    const float delta = Time::Delta();
    indicatorTimer += delta;
    // Fills at the rate of the throttle and empties in one second: at 0.5 it takes two seconds to
    // reach 1, and below 0.1 it falls.
    launched = Clamp01(launched + (throttleSignal >= 0.1f ? throttleSignal : -1.0f) * delta);
    // Despite its name this is the mean sideways slip of the two rear wheels; its sign gives the
    // side, so the drift test takes the absolute value.
    txDriftAngle = 0.5f * (RearLeftTyreCollider->wheelSlipAmountSideways +
                           RearRightTyreCollider->wheelSlipAmountSideways);
    txDriftingNow = std::abs(txDriftAngle) > 0.25f;
}

void Traxvel_CarControllerV3::OnStep() {
    ProcessCenterOfMass();
    // From m/s to km/h, so 10 becomes 36. It counts motion in any direction, including sideways
    // and falling; ForwardVelocity gives the signed forward part.
    speed = Length(Rigid().Velocity()) * 3.6f;
    VerifyTorqueCurve();
    VerifyGears();
    poweredWheels = std::ranges::count_if(AllWheelColliders(),
                                          [](const auto& wheel) { return wheel->canPower; });

    Engine();
    Steering();
    Wheels();
    // Losing control stops only the automatic clutch and gearbox here; the engine, wheels and aids
    // go on being stepped.
    if (canControl && TxUseAutomaticClutch) ProcessAutomaticClutch();
    if (canControl && AutomaticGear) ProcessAutomaticGearbox();
    ProcessReversingSound();
    ProcessAntiRollBars();
    VerifyGrounded();
    ProcessRevLimiter();

    if (txUseTurbo) Turbo();
    if (txUseNOS) NOS();
    if (useFuelConsumption) Fuel();
    if (useEngineHeat) ProcessEngineHeat();

    if (steeringHelper) ProcessSteerHelper();
    if (tractionAid) ProcessTractionHelper();
    if (angularDragAid) ProcessAngularDragHelper();
    ProcessESPCheck();
    ApplyPresetYawTorque();
    ApplyDownforce();
}

void Traxvel_CarControllerV3::VerifyReset() {
    if (speed >= 5.0f || !Traxvel_Settings::Instance().autoReset || Rigid().IsKinematic()) return;
    const Vec3 angles = Owner().EulerAngles();
    // Roll runs round the circle, so 350 is a lean of 10 degrees and passes as upright; only
    // angles between 60 and 300 count as tipped over.
    if (angles.z <= 60.0f || angles.z >= 300.0f) return;

    // Time on the side adds up over separate spells, since returning upright does not clear it;
    // righting the car or enabling it again does.
    resetDuration += Time::Delta();
    if (resetDuration <= RightingDelay) return;
    // Keeps the heading but drops pitch and roll, and lifts the car so that it has room to come
    // down on its wheels.
    Rigid().Teleport({Owner().Position() + Axis::Up * RightingLift, Euler(0.0f, angles.y, 0.0f)});
    resetDuration = 0.0f;
}

void Traxvel_CarControllerV3::ProcessOtherVisuals() {
    if (!SteeringWheel) return;
    // The rest rotation is taken once, and each frame turns from it; turning from the current
    // rotation would add up frame after frame.
    if (!orgSteeringTyreRot) orgSteeringTyreRot = SteeringWheel->LocalRotation();

    constexpr Vec3 axes[] = {Axis::Right, Axis::Up, Axis::Forward};
    // The enum value is the index, so its order must stay right, up, forward.
    const Vec3 axis = axes[static_cast<int>(steeringWheelRotateAround)];
    const float turn = -steeringWheelAngleMultiplier * steerSignal * steerAngle;
    SteeringWheel->SetLocalRotation(*orgSteeringTyreRot * AngleAxis(turn, axis));
}

void Traxvel_CarControllerV3::VerifyBehavior() {
    if (!txOverrideBehavior) SetBehavior(*this);
}

void Traxvel_CarControllerV3::Correct() {
    // Only a request: OnFrame carries the repair out over the following frames, and only while
    // useDamage is on.
    damage.repairNow = true;
}

void Traxvel_CarControllerV3::ProcessPreviewSmokeParticle(bool state) {
    // One flag sets both: true enables control while the body is held kinematic, and false frees
    // the body but leaves the car without control.
    canControl = state;
    Rigid().SetKinematic(state);
}

void Traxvel_CarControllerV3::ProcessDetachTrailer() {
    if (linkedTrailer) linkedTrailer->ProcessDetachTrailer();
}

}  // namespace Tarmavion
