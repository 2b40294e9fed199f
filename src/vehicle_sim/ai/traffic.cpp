#include "vehicle_sim/ai/traffic.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float KmhToMs = 1.0f / 3.6f;
constexpr float WalkingSpeed = 5.0f;  // km/h; slower, the car holds itself on the handbrake
constexpr int MostHits = 16;

/// What a driver in a lane waits for: other cars, and people. Walls and kerbs are the rays' part.
bool MovesAbout(const Collider& collider) {
    return !collider.IsTrigger() &&
           (collider.AttachedBody() || dynamic_cast<const CharacterCapsule*>(&collider));
}

}  // namespace

void TrafficGap::OnStart() {
    driver = Owner().Get<Traxvel_AICarController>();
    car = Owner().GetInParents<Traxvel_CarControllerV3>();
}

bool TrafficGap::Watching() {
    return driver && car && car->canControl && driver->ActiveAndEnabled() &&
           !driver->IsReversing() && car->direction == 1;
}

// The gap a driver keeps: a standing gap, the way covered while reacting, and the way braking
// takes from this speed.
float TrafficGap::Lookahead(float speed) const {
    const float metres = speed * KmhToMs;
    return standingGap + metres * reactionSeconds + metres * metres / (2.0f * deceleration);
}

float TrafficGap::FindGap(float lookahead) const {
    const Object& self = Owner();
    const Vec3 origin = self.TransformPoint({0.0f, noseHeight, nose - width});
    std::array<RaycastHit, MostHits> hits;
    const int count = Physics::SphereCastAll(origin, width, self.Forward(), lookahead, hits,
                                             {Layers::All, Triggers::Ignore});
    // The sphere sets out with its front at the bumper, so the way it travels is the gap.
    for (const RaycastHit& hit : std::span(hits).first(static_cast<size_t>(count))) {
        if (MovesAbout(*hit.collider) && !hit.collider->Owner().IsWithin(car->Owner())) {
            return hit.distance;
        }
    }
    return Infinity;
}

void TrafficGap::OnStep() {
    holding = false;
    if (!Watching()) return;
    const float lookahead = Lookahead(car->speed);
    gap = FindGap(lookahead);
    if (gap >= lookahead) return;
    // From nothing at the edge of the gap to full braking at the standing gap.
    brake = Clamp01((lookahead - gap) / std::max(lookahead - standingGap, 0.1f));
    holding = true;
    Hold();
}

void TrafficGap::OnFrame() {
    if (holding && Watching()) Hold();
}

void TrafficGap::Hold() {
    car->throttleSignal = 0.0f;
    if (car->speed < WalkingSpeed) {
        // At a standstill the brake would select reverse.
        car->brakeSignal = 0.0f;
        car->handbrakeSignal = 1.0f;
    } else {
        car->brakeSignal = std::max(car->brakeSignal, brake);
    }
}

int TrafficWarden::Awake() const {
    int awake = 0;
    for (const Ref<Object>& car : cars) awake += car && car->ActiveSelf();
    return awake;
}

void TrafficWarden::OnFrame() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 eye = camera->Owner().Position();
    for (const Ref<Object>& car : cars) {
        if (!car) continue;
        const float distance = Distance(car->Position(), eye);
        if (car->ActiveSelf() && distance > sleepDistance) {
            car->SetActive(false);
        } else if (!car->ActiveSelf() && distance < wakeDistance && PlaceIsClear(*car)) {
            car->SetActive(true);
        }
    }
}

bool TrafficWarden::PlaceIsClear(const Object& car) const {
    std::array<Collider*, MostHits> found;
    const int count = Physics::OverlapSphere(car.TransformPoint(Axis::Up), clearance, found);
    return std::ranges::none_of(std::span(found).first(static_cast<size_t>(count)),
                                [](const Collider* collider) { return MovesAbout(*collider); });
}

}  // namespace Tarmavion
