/*
 * Gathers parts of a vehicle's object tree and tests them, or the car's figures, for set-up
 * mistakes. The object queries share one helper that collects components and drops those a
 * predicate turns down, so each check is little more than its own condition. The functions keep no
 * state and need no order among them; results come back as pointers, messages or flags for the
 * caller to act on.
 */
#include "vehicle_sim/helpers/check_up.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle_sim/car/car_setup.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_sim/fittings/camera_mounts.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion::Traxvel_CheckUp {
namespace {

template <class T, class Wanted>
std::vector<T*> Fetch(const Object& vehicle, Wanted wanted) {
    std::vector<T*> found = vehicle.GetAllInChildren<T>(Inactive::Include);
    // The predicate says what to keep, hence the negation: whatever fails it is erased.
    std::erase_if(found, [&](const T* it) { return !wanted(*it); });
    return found;
}

}  // namespace

std::vector<Collider*> FetchColliders(const Object& vehicle) {
    return vehicle.GetAllInChildren<Collider>(Inactive::Include);
}

std::vector<MeshCollider*> FetchTriggerMeshColliders(const Object& vehicle) {
    return Fetch<MeshCollider>(vehicle, [](const Collider& it) { return it.IsTrigger(); });
}

std::vector<SphereCollider*> FetchSphereColliders(const Object& vehicle) {
    return Fetch<SphereCollider>(vehicle, [](const Collider& it) { return it.Enabled(); });
}

bool ProcessHaveCollider(const Object& vehicle) {
    return std::ranges::any_of(FetchColliders(vehicle), [](const Collider* it) {
        // Wheel colliders derive from the same base, so the cast is what tells them apart. An
        // enabled trigger still counts as a collider here.
        return it->Enabled() && !dynamic_cast<const WheelCollider*>(it);
    });
}

std::vector<RigidBody*> FetchRigids(const Object& vehicle) {
    return Fetch<RigidBody>(vehicle, [&](const RigidBody& body) {
        const Object& owner = body.Owner();
        // Compared by address, so only the body on the very object passed in is spared as the
        // vehicle's own. The exempting components must sit on the same object as the body; one on
        // a parent does not count.
        return &owner != &vehicle && !owner.Get<HoodCameraMount>() &&
               !owner.Get<WheelCameraMount>() && !owner.Get<Traxvel_DetachablePart>();
    });
}

std::vector<WheelCollider*> FetchWheelColliders(const Object& vehicle) {
    return Fetch<WheelCollider>(vehicle, [](const WheelCollider& it) {
        return it.radius == 0.0f || it.suspensionDistance <= 0.01f;
    });
}

std::vector<std::string> ProcessIncorrectConfiguration(const CarSetup& car) {
    std::vector<std::string> faults;
    // The checks are independent, so one bad figure can yield several messages. With both limits
    // at 7000, this pair is reported and so is the gap check further down.
    if (car.minEngineRPM >= car.maxEngineRPM) {
        faults.push_back("Min engine rpm must be lower than max engine rpm!");
        faults.push_back("Max engine rpm must be higher than min engine rpm!");
    }
    if (car.gearShiftDownRPM >= car.gearShiftUpRPM) {
        faults.push_back("Gear shift down rpm must be lower than gear shift up rpm!");
        faults.push_back("Gear shift up rpm must be higher than gear shift down rpm!");
    }
    if (car.gearShiftDownRPM <= car.minEngineRPM) {
        faults.push_back("Gear shift down rpm must be higher than min engine rpm!");
    }
    if (car.gearShiftUpRPM >= car.maxEngineRPM) {
        faults.push_back("Gear shift up rpm must be lower than max engine rpm!");
    }
    // The smallest gap accepted is exactly 3000: limits of 1000 and 3500 are reported, 1000 and
    // 4000 are not.
    if (std::abs(car.maxEngineRPM) - std::abs(car.minEngineRPM) < 3000.0f) {
        faults.push_back("Max and min engine rpms are too close to each other!");
    }
    if (std::abs(car.gearShiftUpRPM) - std::abs(car.gearShiftDownRPM) < 1000.0f) {
        faults.push_back("Gear shift up and down rpms are too close to each other!");
    }
    return faults;
}

bool ProcessHaveWrongAxis(const Object& vehicle, std::span<MeshRenderer* const> meshes) {
    return std::ranges::any_of(meshes, [&](const MeshRenderer* mesh) {
        // For unit quaternions the dot product is the cosine of half the angle between them, and
        // its sign is dropped because q and -q are the same rotation. A mesh turned by 90 degrees
        // gives about 0.71, so 0.29 exceeds the limit; the tolerance is roughly 16 degrees. Null
        // entries are passed over.
        return mesh && 1.0f - std::abs(Dot(mesh->Owner().Rotation(), vehicle.Rotation())) > 0.01f;
    });
}

WheelRoles ProcessHaveWrongOverride(const Object& vehicle) {
    WheelRoles roles;
    for (const auto* wheel : vehicle.GetAllInChildren<Traxvel_WheelCollider>(Inactive::Include)) {
        // Flags are only ever added, so one wheel with a role is enough, and a vehicle with no
        // wheels reports none.
        roles.power |= wheel->canPower;
        roles.steer |= wheel->canSteer;
        roles.brake |= wheel->canBrake;
        roles.handbrake |= wheel->canHandbrake;
    }
    return roles;
}

}  // namespace Tarmavion::Traxvel_CheckUp
