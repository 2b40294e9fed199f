#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {
class Collider;
class MeshCollider;
class MeshRenderer;
class Object;
class RigidBody;
class SphereCollider;
class WheelCollider;
}  // namespace engine

namespace Tarmavion {
struct CarSetup;
}

/// Looks for mistakes in a vehicle's set-up, in inactive objects too. It changes nothing.
namespace Tarmavion::Traxvel_CheckUp {

/// Which jobs at least one wheel has.
struct WheelRoles {
    bool power = false, steer = false, brake = false, handbrake = false;
};

std::vector<engine::Collider*> FetchColliders(const engine::Object& vehicle);
std::vector<engine::MeshCollider*> FetchTriggerMeshColliders(const engine::Object& vehicle);
/// Only those that are switched on.
std::vector<engine::SphereCollider*> FetchSphereColliders(const engine::Object& vehicle);
/// Whether anything but the wheels can touch the world.
bool ProcessHaveCollider(const engine::Object& vehicle);
/// The stray bodies: all but the vehicle's own and those of camera mounts and detachable parts.
std::vector<engine::RigidBody*> FetchRigids(const engine::Object& vehicle);
/// The unusable wheels: those with no radius or next to no travel.
std::vector<engine::WheelCollider*> FetchWheelColliders(const engine::Object& vehicle);

/// What is wrong with the engine's and the gearbox's speeds; empty when all is well.
std::vector<std::string> ProcessIncorrectConfiguration(const CarSetup& car);
/// Whether any of the meshes is turned against the vehicle's axes.
bool ProcessHaveWrongAxis(const engine::Object& vehicle,
                          std::span<engine::MeshRenderer* const> meshes);
/// The roles as authored, which count only on a car that overrides all its wheels.
WheelRoles ProcessHaveWrongOverride(const engine::Object& vehicle);

}  // namespace Tarmavion::Traxvel_CheckUp
