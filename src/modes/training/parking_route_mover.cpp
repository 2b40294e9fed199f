/*
 * Tracks a distance along a measured route and a direction of 1 or -1, and derives each pose from
 * these two. OnCreate copies and measures the points and stores the rest rotations of the car's
 * parts, so the route and the parts must be configured before it; OnEnable restarts the trip. In a
 * step, the pedestrian or car decides how far it may go, Advance updates the distance, direction
 * and waiting time, and a placing method turns them into a pose. OnFrame eases the car's visible
 * parts towards values the steps leave behind.
 */
#include "modes/training/parking_route_mover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"

namespace Tarmavion {

using engine::Quat;
using engine::Vec3;
namespace Axis = engine::Axis;

namespace {

constexpr engine::AnimatorParameter WalkHash{"Walk"};

/// The bodies of the pedestrians that are out in this run, which cars wait for.
std::vector<engine::RigidBody*>& Pedestrians() {
    struct Out {
        std::vector<engine::RigidBody*> bodies;
    };
    return engine::PerRun<Out>().bodies;
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

Quat RestOf(const engine::Ref<engine::Object>& part) {
    return part ? part->LocalRotation() : Quat{};
}

}  // namespace

void ParkingRouteMover::Configure(std::vector<Vec3> route, std::vector<float> stops,
                                  float moveSpeed, bool closed, float delay, Vec3 clearBox,
                                  engine::Animator* walker) {
    points = std::move(route);
    pauses = std::move(stops);
    speed = moveSpeed;
    loop = closed;
    startDelay = delay;
    lookAhead = clearBox;
    animator = walker;
}

void ParkingRouteMover::ConfigureVehicle(engine::Object* bodyPart,
                                         std::vector<engine::Ref<engine::Object>> steered,
                                         std::vector<engine::Ref<engine::Object>> spinning,
                                         float radius, float axleBase) {
    bodyVisual = bodyPart;
    steeredWheels = std::move(steered);
    spinningWheels = std::move(spinning);
    wheelRadius = radius;
    wheelbase = axleBase;
}

void ParkingRouteMover::OnCreate() {
    body = Owner().Get<engine::RigidBody>();
    if (body) {
        body->SetKinematic(true);
        body->SetInterpolated(true);
    }
    // Clips carry no animation events, so a walker's animator has none to silence.
    route.points = points;
    route.loop = loop;
    route.Measure();
    bodyRest = RestOf(bodyVisual);
    steeredRest.clear();
    for (const auto& wheel : steeredWheels) steeredRest.push_back(RestOf(wheel));
    spinningRest.clear();
    for (const auto& wheel : spinningWheels) spinningRest.push_back(RestOf(wheel));
}

void ParkingRouteMover::OnEnable() {
    if (!IsCar() && body) Pedestrians().push_back(body.Get());
    travelled = 0.0f;
    direction = 1.0f;
    waitUntil = engine::Time::Now() + startDelay;
    walking = false;
    currentSpeed = longitudinal = lateral = steerTarget = steer = spin = pitch = roll = 0.0f;
    if (route.points.size() < 2) return;
    // A step of zero makes the placing methods face along the route at once instead of turning
    // gradually, and gives no lateral acceleration.
    if (IsCar() && route.total > 0.0f) {
        PlaceCar(0.0f);
    } else {
        PlaceOnPoint(0.0f);
    }
    lastYaw = engine::EulerAngles(Owner().Rotation()).y;
    if (IsCar()) ApplyCarVisuals();
}

void ParkingRouteMover::OnDisable() {
    // The list holds raw pointers, so the body has to leave it before it can be destroyed.
    std::erase(Pedestrians(), body.Get());
}

float ParkingRouteMover::PauseAt(int point) const {
    // A list shorter than the route, or an empty one, means no pause at the remaining points.
    return point < static_cast<int>(pauses.size()) ? pauses[point] : 0.0f;
}

int ParkingRouteMover::PassedStop(float before, float after) const {
    for (int i = 0; i < static_cast<int>(route.marks.size()); ++i) {
        if (PauseAt(i) > 0.0f && route.Passes(route.marks[i], before, after)) return i;
    }
    return -1;
}

float ParkingRouteMover::StopAhead() const {
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(route.marks.size()); ++i) {
        if (PauseAt(i) <= 0.0f) continue;
        // Negative once the stop lies behind. In a loop of 100 m, from 90 m a stop at 10 m gives
        // -80, and adding the total makes it 20 m ahead. The small margin leaves out the stop the
        // car stands on, which then counts as a full lap away.
        const float ahead = (route.marks[i] - travelled) * direction;
        if (ahead > 0.001f) nearest = std::min(nearest, ahead);
        if (loop && ahead + route.total > 0.001f) nearest = std::min(nearest, ahead + route.total);
    }
    return nearest;
}

bool ParkingRouteMover::PathClear() const {
    if (!body) return true;
    std::array<engine::Collider*, 8> hits{};
    const Quat turn = Owner().Rotation();
    // Raising and advancing the centre by the half sizes makes the box start at the body's
    // position. The default half sizes cover 2.8 m across, 1.6 m up and 4.4 m ahead.
    const Vec3 centre = body->Position() + Axis::Up * lookAhead.y + turn * Vec3(0, 0, lookAhead.z);
    const int count = engine::Physics::OverlapBox(
        centre, lookAhead, turn, hits, {engine::DefaultRaycastLayers, engine::Triggers::Ignore});
    for (int i = 0; i < count; ++i) {
        engine::RigidBody* other = hits[i] ? hits[i]->AttachedBody() : nullptr;
        if (!other || other == body.Get()) continue;
        // Bodies moved by physics block the way, while kinematic ones such as gates or other route
        // cars do not. Pedestrians are kinematic too, so a car has to look them up in the list;
        // pedestrians do not wait for one another.
        if (!other->IsKinematic()) return false;
        if (IsCar() && std::ranges::find(Pedestrians(), other) != Pedestrians().end()) return false;
    }
    return true;
}

void ParkingRouteMover::OnStep() {
    if (route.total <= 0.0f) return;
    const float step = engine::Time::Step();
    if (IsCar()) {
        StepCar(engine::Time::Now(), step);
    } else {
        StepPedestrian(engine::Time::Now(), step);
    }
}

bool ParkingRouteMover::Advance(double now, float distance) {
    float next = travelled + distance * direction;
    bool atEnd = false;
    if (!loop && (next <= 0.0f || next >= route.total)) {
        next = std::clamp(next, 0.0f, route.total);
        atEnd = true;
    }
    const int stop = PassedStop(travelled, next);
    if (stop >= 0) {
        // A stop short of the end cancels the turn: on an open route of 20 m, a move from 19.5
        // that passes a stop at 19.8 halts there and keeps its direction. Only a stop exactly at
        // the end both waits and turns.
        atEnd = atEnd && route.marks[stop] == next;
        next = route.marks[stop];
        waitUntil = now + PauseAt(stop);
    }
    if (atEnd) direction = -direction;
    travelled = route.Bound(next);
    return stop >= 0 || atEnd;
}

void ParkingRouteMover::StepPedestrian(double now, float step) {
    walking = now >= waitUntil && PathClear();
    if (walking) {
        Advance(now, speed * step);
        PlaceOnPoint(step);
    }
    // The initial -1 matches neither state, so the first step sets the flag and later ones do so
    // only on a change.
    if (animator && shownWalk != static_cast<int>(walking)) {
        shownWalk = walking;
        animator->SetBool(WalkHash, walking);
    }
}

void ParkingRouteMover::StepCar(double now, float step) {
    const bool waiting = now < waitUntil;
    const bool blocked = !waiting && !PathClear();
    float target = waiting || blocked ? 0.0f : speed;
    if (target > 0.0f) {
        const float stop = StopAhead();
        // The highest speed from which normal braking still halts in the distance left, by v =
        // sqrt(2ad): at 4 m/s² and 2 m to go, 4 m/s. The floor takes over in the last 3 cm or so,
        // where the curve would otherwise slow the car to a crawl before the stop.
        if (std::isfinite(stop))
            target = std::min(target, std::max(ArrivalSpeed, std::sqrt(2.0f * braking * stop)));
    }
    const float rate =
        target > currentSpeed ? acceleration : (blocked ? emergencyBraking : braking);
    const float before = currentSpeed;
    currentSpeed = engine::MoveTowards(currentSpeed, target, rate * step);
    longitudinal = step > 0.0f ? (currentSpeed - before) / step : 0.0f;

    // Clearing the speed after longitudinal is taken keeps this last sudden drop out of the pitch,
    // and the car pulls away from rest.
    if (Advance(now, step * currentSpeed)) currentSpeed = 0.0f;
    PlaceCar(step);
}

Vec3 ParkingRouteMover::World(Vec3 local) const {
    const engine::Object* parent = Owner().Parent();
    return parent ? Vec3(parent->LocalToWorld() * engine::Vec4(local, 1.0f)) : local;
}

void ParkingRouteMover::Move(Vec3 position, Quat rotation) {
    if (body) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        Owner().SetWorldPose({position, rotation});
    }
}

void ParkingRouteMover::PlaceOnPoint(float step) {
    const Vec3 position = World(route.PointAt(travelled));
    Quat rotation = Owner().Rotation();
    const Vec3 along = route.SegmentVector(route.Locate(route.Bound(travelled)).segment);
    // Subtracting the transformed origin removes the parent's translation, which must not affect a
    // direction. The check below keeps the present rotation on a vertical or zero-length segment,
    // which has no heading.
    const Vec3 heading = Flat(World(along) - World(Vec3(0.0f))) * direction;
    if (glm::length(Flat(along)) >= 0.01f) {
        const Quat facing = engine::LookRotation(heading);
        rotation = step > 0.0f ? engine::RotateTowards(rotation, facing, turnRate * step) : facing;
    }
    Move(position, rotation);
}

void ParkingRouteMover::PlaceCar(float step) {
    // The sign keeps the rear axle behind in the direction of travel: at 10 m with a wheelbase of
    // 2.6 going back, the rear is at 11.3 and the front at 8.7, so the car faces the way it goes.
    const float half = wheelbase / 2.0f * direction;
    const Vec3 centre = World(route.PointAt(travelled));
    const Vec3 rear = World(route.PointAt(travelled - half));
    Vec3 heading = World(route.PointAt(travelled + half)) - rear;
    if (glm::dot(Flat(heading), Flat(heading)) < 1e-6f) heading = Owner().Forward();
    const Quat rotation = engine::LookRotation(heading, Axis::Up);

    // Pure pursuit: the wheels steer for the arc from the rear axle to a point farther along the
    // route. With a wheelbase of 2.6, a reach of 5.2 and 30 degrees between heading and point,
    // that is atan(0.5), about 26.6 degrees. When the point is too near, the previous target
    // stays.
    const Vec3 ahead =
        Flat(World(route.PointAt(travelled - half + std::max(5.0f, 2.0f * wheelbase) * direction)) -
             rear);
    const float reach = glm::length(ahead);
    if (reach > 0.5f) {
        const float alpha = glm::radians(engine::SignedAngle(Flat(heading), ahead, Axis::Up));
        steerTarget =
            std::clamp(glm::degrees(std::atan(2.0f * wheelbase * std::sin(alpha) / reach)),
                       -MaxSteer, MaxSteer);
    }
    Move(centre, rotation);
    const float yaw = engine::EulerAngles(rotation).y;
    // Speed times yaw rate: 4 m/s while turning 0.9 degrees in 0.02 s gives about 3.1 m/s².
    // DeltaAngle keeps a yaw that wraps past 360 from looking like a spin.
    lateral =
        step > 0.0f ? currentSpeed * glm::radians(engine::DeltaAngle(lastYaw, yaw)) / step : 0.0f;
    lastYaw = yaw;
}

void ParkingRouteMover::OnFrame() {
    if (!IsCar() || route.total <= 0.0f) return;
    const float delta = engine::Time::Delta();
    steer = engine::MoveTowards(steer, steerTarget, SteerRate * delta);
    spin = std::fmod(spin + glm::degrees(delta * currentSpeed * direction / wheelRadius), 360.0f);
    if (spin < 0.0f) spin += 360.0f;
    // The exponential makes the easing independent of the frame rate: two frames of 1/60 s close
    // the same share of the gap as one of 1/30 s.
    const float k = std::clamp(1.0f - std::exp(-5.0f * delta), 0.0f, 1.0f);
    pitch += (std::clamp(-0.45f * longitudinal, -1.2f, 2.2f) - pitch) * k;
    roll += (std::clamp(0.45f * lateral, -2.5f, 2.5f) - roll) * k;
    ApplyCarVisuals();
}

void ParkingRouteMover::ApplyCarVisuals() {
    if (bodyVisual) bodyVisual->SetLocalRotation(bodyRest * engine::Euler({pitch, 0.0f, roll}));
    // Each rotation starts from the rest pose, so nothing accumulates. The second bound skips
    // wheels set after OnCreate, which have no stored rest.
    for (std::size_t i = 0; i < steeredWheels.size() && i < steeredRest.size(); ++i) {
        if (steeredWheels[i])
            steeredWheels[i]->SetLocalRotation(steeredRest[i] * engine::Euler({0.0f, steer, 0.0f}));
    }
    for (std::size_t i = 0; i < spinningWheels.size() && i < spinningRest.size(); ++i) {
        if (spinningWheels[i])
            spinningWheels[i]->SetLocalRotation(spinningRest[i] *
                                                engine::Euler({spin, 0.0f, 0.0f}));
    }
}

}  // namespace Tarmavion
