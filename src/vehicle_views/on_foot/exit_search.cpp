/*
 * Looks for a spot beside the car where the walker can get out. The height of the ground under the
 * car comes first; then fixed offsets around the exit point are tried in order, and the first that
 * passes wins. A spot needs level enough ground with support around the feet, space for a slightly
 * enlarged capsule, and a clear sweep from the seat. Each physics query fills a fixed buffer on
 * the stack, and a full one counts as a failure because hits may be missing.
 */
#include "vehicle_views/on_foot/exit_search.h"

#include <array>

#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/doors/car_root.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// A query that finds this many has failed.
constexpr int BufferSize = 32;
constexpr QueryFilter Solid{Layers::All, Triggers::Ignore};
// In order of preference, in the car's axes: the exit point itself, 0.8 behind, 0.8 ahead, then
// 0.65 further out, and last further out and behind.
constexpr Vec3 Candidates[] = {
    {0, 0, 0}, {0, 0, -0.8f}, {0, 0, 0.8f}, {-0.65f, 0, 0}, {-0.65f, 0, -0.8f}};

class ExitSearch {
public:
    ExitSearch(const Traxvel_CarControllerV3& car, const CharacterCapsule& capsule)
        : car(car), character(capsule.Owner()) {
        const Vec3 scale = glm::abs(character.WorldScale());
        exitRadius = capsule.Radius() * std::max(scale.x, scale.z) + 0.05f;
        // The capsule is padded by 0.05 on every side. Unscaled, a height of 1.8 and a radius of
        // 0.3 give a radius of 0.35 and a half segment of 0.95 - 0.35 = 0.6.
        exitHalfSegment = std::max(0.0f, (capsule.Height() * scale.y + 0.1f) * 0.5f - exitRadius);
        exitStep = capsule.stepOffset * scale.y + 0.05f;
        minimumGroundNormal = std::cos(capsule.slopeLimit * DegToRad);
        centerOffset = Euler(0.0f, car.Owner().EulerAngles().y, 0.0f) *
                       (capsule.Center() * character.WorldScale());
    }

    std::optional<float> TryGetGroundHeight() const {
        float sum = 0.0f;
        int count = 0;
        for (const Ref<Traxvel_WheelCollider>& wheel : car.AllWheelColliders()) {
            if (!wheel || !wheel->WheelCollider().IsGrounded()) continue;
            sum += wheel->WheelCollider().GroundHit().point.y;
            ++count;
        }
        // The mean of the wheel contacts evens out a car on a slope or a kerb. With no wheel down,
        // a ray looks from 0.5 above the car's origin to 2.5 below it.
        if (count > 0) return sum / count;
        const std::optional<Vec3> floor =
            TryGroundAt(car.Owner().Position() + Axis::Up * 0.5f, 3.0f);
        return floor ? std::optional(floor->y) : std::nullopt;
    }

    /// `spot` is at the height of the car's ground.
    std::optional<Vec3> TryStandAt(Vec3 spot, Vec3 seat) const {
        // With a step offset of 0.3, `exitStep` is 0.35, so the ray runs from 0.45 above the car's
        // ground to 0.5 below it.
        const std::optional<Vec3> floor =
            TryGroundAt(spot + Axis::Up * (exitStep + 0.1f), exitStep + 0.6f);
        if (!floor || !HasFootSupport(*floor)) return std::nullopt;
        // The lift of 0.06 exceeds the padding of 0.05, so on flat ground the enlarged capsule
        // does not touch the floor it is to stand on.
        const Vec3 feet = *floor + Axis::Up * 0.06f, center = feet + centerOffset;
        // The seat is taken at the height of the standing capsule, which makes the sweep level.
        // The car is ignored at the seat and along the way, since the walker starts inside it, but
        // not at the spot itself.
        const Vec3 seated = Flat(seat + centerOffset) + Axis::Up * center.y;
        if (CapsuleBlocked(center, false) || CapsuleBlocked(seated, true) ||
            PathBlocked(seated, center)) {
            return std::nullopt;
        }
        return feet;
    }

private:
    bool IgnoreExitCollider(const Collider& collider, bool ignoreVehicle) const {
        return collider.Owner().IsWithin(character) ||
               (ignoreVehicle && collider.Owner().IsWithin(car.Owner()));
    }

    const RaycastHit* FirstForeign(std::span<const RaycastHit> hits) const {
        const auto hit = std::ranges::find_if(hits, [&](const RaycastHit& each) {
            return !IgnoreExitCollider(*each.collider, true);
        });
        return hit == hits.end() ? nullptr : &*hit;
    }

    std::optional<Vec3> TryGroundAt(Vec3 origin, float distance) const {
        std::array<RaycastHit, BufferSize> hits;
        const int count = Physics::RaycastAll(origin, Axis::Down, distance, hits, Solid);
        const RaycastHit* hit = FirstForeign(std::span(hits).first(count));
        // The walker and this car were skipped already, so the last test turns down a spot on top
        // of another car.
        if (count == BufferSize || !hit || hit->normal.y < minimumGroundNormal ||
            hit->collider->Owner().GetInParents<Traxvel_CarControllerV3>()) {
            return std::nullopt;
        }
        return hit->point;
    }

    bool HasFootSupport(Vec3 floor) const {
        const std::array sides{Axis::Right, Axis::Left, Axis::Forward, Axis::Back};
        return std::ranges::all_of(sides, [&](Vec3 side) {
            // Four probes at three quarters of the radius, each from 0.3 above the floor to 0.3
            // below, turn down ledges and edges where the height differs by more than 0.25.
            const auto ground =
                TryGroundAt(floor + side * exitRadius * 0.75f + Axis::Up * 0.3f, 0.6f);
            return ground && std::abs(ground->y - floor.y) <= 0.25f;
        });
    }

    Capsule CapsuleAt(Vec3 center) const {
        return {center + Axis::Up * exitHalfSegment, center - Axis::Up * exitHalfSegment,
                exitRadius};
    }

    bool CapsuleBlocked(Vec3 center, bool ignoreVehicle) const {
        std::array<Collider*, BufferSize> obstacles;
        const int count = Physics::OverlapCapsule(CapsuleAt(center), obstacles, Solid);
        return count == BufferSize ||
               std::any_of(obstacles.begin(), obstacles.begin() + count, [&](const Collider* each) {
                   return !IgnoreExitCollider(*each, ignoreVehicle);
               });
    }

    bool PathBlocked(Vec3 from, Vec3 to) const {
        const float distance = Distance(from, to);
        // Without this the direction below would be divided by zero.
        if (distance <= 0.001f) return false;
        std::array<RaycastHit, BufferSize> hits;
        const int count =
            Physics::CapsuleCastAll(CapsuleAt(from), (to - from) / distance, distance, hits, Solid);
        return count == BufferSize || FirstForeign(std::span(hits).first(count));
    }

    const Traxvel_CarControllerV3& car;
    const Object& character;
    float exitRadius, exitHalfSegment, exitStep, minimumGroundNormal;
    Vec3 centerOffset;
};

}  // namespace

DriverSide DriverSide::Of(const Traxvel_CarControllerV3& car) {
    Vec3 seat(-1.0f, 0.0f, 0.8f);
    if (const CarRoot* root = CarRoot::For(&car)) {
        const auto door =
            std::ranges::find_if(root->Doors(), [](const Ref<CarDoorReference>& each) {
                return each && each->DoorType() == CarDoorType::FrontLeftDoor;
            });
        if (door != root->Doors().end())
            seat = car.Owner().InverseTransformPoint((*door)->Owner().Position());
    }
    // The height is dropped because the search supplies the ground's. Without a door the seat at
    // (-1, 0, 0.8) gives an exit at (-2.15, 0, 0.2).
    return {seat, Flat(seat + Vec3(-1.15f, 0.0f, -0.6f))};
}

std::optional<Vec3> TryFindExit(const Traxvel_CarControllerV3& car, const DriverSide& side,
                                const CharacterCapsule& capsule) {
    const ExitSearch search(car, capsule);
    const std::optional<float> ground = search.TryGetGroundHeight();
    if (!ground) return std::nullopt;
    // This has the same z as the exit point, so the way to the first candidate leads straight out
    // sideways, over 1 metre in the car's axes.
    const Vec3 seat =
        car.Owner().TransformPoint(side.driverLocalPosition + Vec3(-0.15f, 0.0f, -0.6f));
    for (const Vec3& offset : Candidates) {
        const Vec3 spot = Flat(car.Owner().TransformPoint(side.exitLocalPosition + offset));
        if (const auto feet = search.TryStandAt(spot + Axis::Up * *ground, seat)) return feet;
    }
    return std::nullopt;
}

}  // namespace Tarmavion
