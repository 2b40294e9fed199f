/*
 * Couples a trailer to a car through a configurable joint, and runs its wheels, legs and lamps to
 * suit. Two attach points that meet lead to `AttachTrailer`, and `ProcessDetachTrailer` undoes it;
 * between them they keep the trailer's `carController` and the car's `linkedTrailer` in step. Both
 * start the cooldown, but only hitching waits for it. The physics step sets the wheel torques from
 * the state of the hitch, while the frame runs the cooldown down and poses the wheel models.
 */
#include "vehicle_sim/trailer/truck_trailer.h"

#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/player_views.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/lamps/light.h"

namespace Tarmavion {

using namespace engine;

namespace {
constexpr float coolDown = 1.0f;            // seconds
constexpr float breakawayTorque = 5000.0f;  // N·m, when the hitch is lost without being dropped
// Serves as the limit for both the linear and the angular speed.
constexpr float restingSpeed = 0.01f;
}  // namespace

void Traxvel_TruckTrailer::TrailerWheel::Torque(float torque) const {
    if (wheelCollider) wheelCollider->motorTorque = torque;
}

void Traxvel_TruckTrailer::TrailerWheel::Brake(float torque) const {
    if (wheelCollider) wheelCollider->brakeTorque = torque;
}

void Traxvel_TruckTrailer::OnStart() {
    rigid = Owner().Get<RigidBody>();
    joint = Owner().GetInParents<ConfigurableJoint>();
    if (!rigid || !joint) {
        LogError("The trailer {} needs a rigid body and a configurable joint.", Owner().Name());
        return SetEnabled(false);
    }
    // Copied before `Unhitch` can free the motions, because each hitching restores the limits from
    // here.
    hingeRestrictions = *joint;
    rigid->SetInterpolated(true);

    const Ref<RigidBody> towing = joint->connectedBody;
    auto* vehicle = towing ? towing->Owner().Get<Traxvel_CarControllerV3>() : nullptr;
    // A trailer placed already joined to a car goes through the full hitching, so the car's link,
    // the lamps and the legs agree with the joint.
    vehicle ? AttachTrailer(*vehicle) : Unhitch();
}

void Traxvel_TruckTrailer::AttachTrailer(Traxvel_CarControllerV3& vehicle) {
    // The cooldown keeps a trailer that was just dropped, with its hitch still near the car's,
    // from being taken again at once.
    if (timer > 0.0f || !joint || !rigid) return;

    timer = coolDown;
    if (carController) carController->linkedTrailer = nullptr;
    carController = vehicle;
    vehicle.linkedTrailer = *this;
    joint->connectedBody = vehicle.Rigid();
    // The triggers meet with some play, which the joint takes up.
    const auto* hitch = vehicle.Owner().GetInChildren<Traxvel_TrailerAttachPoint>();
    // With a hitch on the car the anchor is set by hand, in the car's own space, so the automatic
    // one must be off. Without a hitch the joint works it out itself.
    joint->autoConfigureConnectedAnchor = !hitch;
    if (hitch)
        joint->connectedAnchor = vehicle.Owner().InverseTransformPoint(hitch->Owner().Position());
    // The cast assigns only the joint's freedom, so the body and the anchor set above stay.
    static_cast<JointFreedom&>(*joint) = hingeRestrictions;
    // A kinematic body would not follow the pull of the joint.
    rigid->SetKinematic(false);
    if (legs) legs->SetActive(false);
    HandLampsTo(&vehicle);
    RefitCamera(&vehicle);
}

void Traxvel_TruckTrailer::ProcessDetachTrailer() {
    if (!joint) return;

    timer = coolDown;
    HandLampsTo(nullptr);
    // Noted before `Unhitch` clears it, since the camera check needs the car that was towing.
    const Traxvel_CarControllerV3* towing = carController.Get();
    if (towing) carController->linkedTrailer = nullptr;
    Unhitch();
    if (legs) legs->SetActive(true);
    RefitCamera(towing);
}

void Traxvel_TruckTrailer::Unhitch() {
    carController = nullptr;
    joint->connectedBody = nullptr;
    // The joint stays for the next hitching. Without a connected body it would tie the trailer to
    // a fixed point in the world, so its motions must be freed.
    joint->SetAllMotions(JointMotion::Free);
}

void Traxvel_TruckTrailer::HandLampsTo(Traxvel_CarControllerV3* vehicle) {
    for (Traxvel_Light* lamp : Owner().GetAllInChildren<Traxvel_Light>()) {
        lamp->SetCarController(vehicle);
    }
}

void Traxvel_TruckTrailer::RefitCamera(const Traxvel_CarControllerV3* towing) {
    const Traxvel_SceneManager& registry = Traxvel_SceneManager::Instance();
    const Ref<PlayerCamera> camera = registry.activePlayerCamera;
    // Another car's trailer would have the view fit a truck it does not show.
    if (!camera || !camera->TPSAutoFocus || !towing || towing != registry.activePlayerVehicle.Get())
        return;
    // After hitching, `carController` is set and the view takes in both trailer and car; after a
    // drop it is null and the view goes back to its usual fit.
    Run(carController ? camera->ProcessAutoFocus(Owner(), carController->Owner())
                      : camera->ProcessAutoFocus());
}

void Traxvel_TruckTrailer::OnStep() {
    if (COM) rigid->SetCenterOfMass(Owner().InverseTransformPoint(COM->Position()));

    const bool towed = carController && IsAttached();
    const float parkingTorque = brakeWhenDetached ? brakeForce : 0.0f;
    // Three cases: no brake while towed, the breakaway torque when a car is still noted but the
    // joint has lost its body, and the parking brake, if chosen, when there is no car.
    const float brakeTorque = towed ? 0.0f : carController ? breakawayTorque : parkingTorque;
    for (const TrailerWheel& wheel : trailerWheels) {
        wheel.Torque(towed ? carController->throttleSignal : 0.0f);
        wheel.Brake(brakeTorque);
    }
}

void Traxvel_TruckTrailer::OnFrame() {
    timer = std::max(0.0f, timer - Time::Delta());
    // The wheel models are left as they are while the trailer rests.
    const bool txIsSleeping =
        Length(rigid->Velocity()) < restingSpeed && Length(rigid->AngularVelocity()) < restingSpeed;
    if (!txIsSleeping) AlignWheels();
}

void Traxvel_TruckTrailer::AlignWheels() {
    for (const auto& [collider, model] : trailerWheels) {
        if (!collider) continue;
        if (!model) {
            LogError("{} wheel of the {} is missing wheel model. This wheel is disabled",
                     collider->Owner().Name(), Owner().Name());
            return SetEnabled(false);
        }
        model->SetWorldPose(collider->WorldPose());
    }
}

void Traxvel_TrailerAttachPoint::OnTriggerEnter(Collider& other) {
    if (!other.Owner().Get<Traxvel_TrailerAttachPoint>()) return;
    auto* vehicle = other.Owner().GetInParents<Traxvel_CarControllerV3>();
    const auto* hitch = Owner().GetInParents<ConfigurableJoint>();
    auto* trailer = hitch ? hitch->Owner().Get<Traxvel_TruckTrailer>() : nullptr;
    // Seen from the car's point, the search finds no trailer above it and stops here, so a meeting
    // couples from the trailer's side.
    if (vehicle && trailer) trailer->AttachTrailer(*vehicle);
}

}  // namespace Tarmavion
