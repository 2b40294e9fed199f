/*
 * Drives a car by writing its throttle, brake, steer and handbrake signals in place of a player.
 * Each physics step Navigation turns a waypoint or a target into the wanted controls, VerifyReset
 * updates the stuck state that the next step's Navigation will read, and SupplyTraxvel passes the
 * controls on. Each frame moves the navigator, looks for targets and brake zones, and supplies the
 * pedals again. Nothing runs unless a controller is found and can be controlled.
 */
#include "vehicle_sim/ai/ai_car_controller.h"

#include "engine/core/log.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;
using AiRules::Controls;

namespace {
constexpr float scanPeriod = 1.0f;      // seconds
constexpr float steeringRate = 20.0f;   // per second
constexpr float lightestPedal = 0.05f;  // when following, so that it does not creep
}  // namespace

Traxvel_CarControllerV3* Traxvel_AICarController::CarController() {
    if (!car) car = Owner().GetInParents<Traxvel_CarControllerV3>();
    return car.Get();
}

bool Traxvel_AICarController::IsDriving() {
    return CarController() && car->canControl;
}

void Traxvel_AICarController::OnCreate() {
    if (!waypointsContainer) waypointsContainer = Scenes::Find<Traxvel_AIWaypointsContainer>();
    navigator = Owner().AddChild("Navigator").AddWith<NavigationAgent>([](NavigationAgent& agent) {
        agent.radius = agent.height = agent.speed = 1.0f;
    });
}

void Traxvel_AICarController::OnEnable() {
    // VehicleUpgradeTuning::Apply skips a car that carries this flag, so it is set only while the
    // AI is enabled.
    if (CarController()) car->externalController = true;
    OnTraxvelAISpawned.Raise(*this);
}

void Traxvel_AICarController::OnDisable() {
    if (CarController()) car->externalController = false;
    OnTraxvelAIDestroyed.Raise(*this);
}

void Traxvel_AICarController::OnFrame() {
    if (!IsDriving()) return;

    // Without a limit of its own, the AI follows the car's current top speed, even if that changes
    // while driving.
    if (!limitSpeed) maximumSpeed = car->maxspeed;
    const float frontAxle = car->FrontLeftTyreCollider->Owner().LocalPosition().z;
    // The path is sought from the front axle, where the car steers, and not from its centre.
    navigator->Owner().SetLocalPosition({0.0f, 0.0f, frontAxle});
    navigator->Move(Axis::Forward);

    if (prevUpdatedTargets >= scanPeriod) VerifyTargets();
    VerifyBrakeZones();
    prevUpdatedTargets += Time::Delta();
    // Supplied here as well as in the physics step, so that a gear change cuts the pedals without
    // waiting for the next step.
    SupplyPedals();
}

void Traxvel_AICarController::OnStep() {
    if (!IsDriving()) return;

    if (useRaycasts) ProcessFixedRaycasts();
    Navigation();
    VerifyReset();
    SupplyTraxvel();
}

void Traxvel_AICarController::Navigation() {
    const float pathSteering =
        AiRules::PathSteering(Owner().InverseTransformDirection(navigator->DesiredVelocity()).x);
    const std::optional<Controls> pedals =
        navigationMode == NavigationMode::FollowWaypoints ? HeadForWaypoint() : HeadForTarget();
    // No pedals means there is nowhere to go: no route, no target, or the laps are done.
    if (!pedals) return Stop();

    const float speed = car->speed;
    Controls wanted = *pedals;
    wanted.throttle *= AiRules::SpeedLimiter(speed, maximumSpeed);
    AiRules::EaseForBend(wanted, speed, pathSteering);
    if (navigationMode == NavigationMode::FollowTarget) {
        if (wanted.throttle < lightestPedal) wanted.throttle = 0.0f;
        if (wanted.brake < lightestPedal) wanted.brake = 0.0f;
    }
    // Replaces the whole set of controls, which is why the steering is filled in only afterwards.
    if (MustBrakeForZone()) wanted = {.brake = 1.0f};
    wanted.steer = raySignal + (ignoreWaypointNow ? 0.0f : pathSteering);
    // Backing out of a dead stop, it swings its nose toward the side it means to pass on, or it
    // would only drive back into the same spot.
    if (stuck.Reversing()) wanted.steer = dodgeSide;

    controls = AiRules::Settled(wanted, speed, stuck.Reversing());
    controls.steer *= car->direction;
}

std::optional<Controls> Traxvel_AICarController::HeadForWaypoint() {
    if (!waypointsContainer) {
        LogError("Waypoints Container Couldn't Found!");
        return std::nullopt;
    }
    std::vector<Ref<Traxvel_Waypoint>>& route = waypointsContainer->waypoints;
    // Removes dead waypoints from the container itself, not from a copy. The route may shrink, so
    // the index is clamped below before it is used.
    std::erase_if(route, [](const Ref<Traxvel_Waypoint>& waypoint) { return !waypoint; });
    if (route.empty()) {
        LogError("Waypoints Container Doesn't Have Any Waypoints!");
        return std::nullopt;
    }
    if (stopAfterLap && lap >= stopLap) return std::nullopt;

    const int count = static_cast<int>(route.size());
    currentWaypointIndex = Clamp(currentWaypointIndex, 0, count - 1);
    const Traxvel_Waypoint& approached = *route[currentWaypointIndex];
    const float distance = DistanceTo(approached.Owner());
    // The index moves on only inside the radius, as the last test is reached only then. On a route
    // of 4, leaving index 3 makes it 4, which wraps to 0 and counts a lap.
    if (distance != 0.0f && distance < approached.radius && ++currentWaypointIndex == count) {
        currentWaypointIndex = 0;
        ++lap;
    }
    const Traxvel_Waypoint& next = *route[currentWaypointIndex];
    navigator->SetDestination(next.Owner().Position());
    return AiRules::TowardWaypoint(car->speed, distance, next.radius, approached.targetSpeed);
}

std::optional<Controls> Traxvel_AICarController::HeadForTarget() {
    if (!targetChase) return std::nullopt;
    navigator->SetDestination(targetChase->Position());
    // A chase keeps full throttle whatever the distance; following eases off near the target.
    if (navigationMode == NavigationMode::ChaseTarget) return Controls{.throttle = 1.0f};
    return AiRules::BehindTarget(car->speed, DistanceTo(*targetChase), stopFollowDistance);
}

bool Traxvel_AICarController::MustBrakeForZone() const {
    return targetBrake && DistanceTo(targetBrake->Owner()) < targetBrake->distance &&
           car->speed > targetBrake->targetSpeed;
}

void Traxvel_AICarController::VerifyReset() {
    const bool waiting = navigationMode == NavigationMode::FollowTarget && targetChase &&
                         DistanceTo(*targetChase) < stopFollowDistance;
    // Standing still close behind the target is intended, so the stuck state is cleared, or the
    // car would start backing away from it.
    if (waiting) {
        stuck = {};
    } else {
        stuck.Tick(car->speed, Dot(car->Rigid().Velocity(), Owner().Forward()), Time::Delta());
    }
}

void Traxvel_AICarController::SupplyTraxvel() {
    SupplyPedals();
    // At a step of 0.02 s the wheel covers 0.4 of the remaining way; unsmoothed, it jumps straight
    // to the wanted angle.
    const float easing = smoothedSteer ? Time::Delta() * steeringRate : 1.0f;
    car->steerSignal = Lerp(car->steerSignal, controls.steer, easing);
    car->handbrakeSignal = controls.handbrake;
}

void Traxvel_AICarController::SupplyPedals() {
    const bool engaged = !car->changingGear && !car->txCutGas;
    car->throttleSignal = engaged ? controls.throttle : 0.0f;
    car->brakeSignal = engaged ? controls.brake : 0.0f;
    // In any direction but 1 the pedals trade places: a wanted throttle of 0.6 with no brake
    // reaches the car as brake 0.6 and throttle 0.
    if (car->direction != 1) std::swap(car->throttleSignal, car->brakeSignal);
}

}  // namespace Tarmavion
