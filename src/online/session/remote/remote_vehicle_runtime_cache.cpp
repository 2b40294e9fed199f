/*
 * Keeps a car's components and its first recorded body and wheel settings, so that a pooled car
 * can be prepared as a remote one again and again. EnsureInitialized gathers the lists a single
 * time, RefreshVisualBindings gathers the visual ones again under a new profile key, and
 * ConfigureRemotePhysics puts the physics back before the caller changes it. Two pairs of lists
 * match by index: seated with seatedDriverWasForcedOff, and physicsWheels with wheelDefaults.
 * Destroyed entries are therefore skipped and left in place, because erasing one would shift its
 * partners.
 */
#include "online/session/remote/remote_vehicle_runtime_cache.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/driver/driver_pose_controller.h"

namespace QRX::Multiplayer {

using namespace engine;
using Tarmavion::DriverPoseController;

namespace {

template <class T>
std::vector<Ref<T>> AllUnder(const Object& root) {
    std::vector<Ref<T>> refs;
    for (T* component : root.GetAllInChildren<T>(Inactive::Include)) refs.emplace_back(*component);
    return refs;
}

}  // namespace

void QrxRemoteVehicleRuntimeCache::EnsureInitialized() {
    if (initialized) return;
    const Object& car = Owner();
    behaviours.clear();
    for (Component* component : car.GetAllInChildren<Component>(Inactive::Include)) {
        // Built-in components stay out, since PrepareRemoteVehicle walks this list to switch off
        // the scripts a remote car does not keep.
        if (!component->IsBuiltIn()) behaviours.emplace_back(*component);
    }
    // Must follow the loop above, because it finds the drivers by searching behaviours.
    CollectSeatedDriver();
    audioSources = AllUnder<AudioSource>(car);
    colliders = AllUnder<Collider>(car);
    // The visuals gathered here belong to no profile, so the first refresh with a non-empty key
    // gathers them again.
    visualProfileKey.clear();
    CollectVisuals();
    initialized = true;
}

void QrxRemoteVehicleRuntimeCache::CollectSeatedDriver() {
    seated.clear();
    seatedDriverWasForcedOff.clear();
    const auto keep = [&](Renderer* renderer) {
        // A renderer met twice gets one entry, and a null gets none, which keeps both lists the
        // same length.
        if (!renderer || std::ranges::find(seated, Ref<Renderer>(renderer)) != seated.end()) return;
        seated.emplace_back(*renderer);
        seatedDriverWasForcedOff.push_back(renderer->forcedOff);
    };
    for (const Ref<Component>& entry : behaviours) {
        const auto* driver = dynamic_cast<const DriverPoseController*>(entry.Get());
        if (!driver) continue;
        // A driver's own renderer list wins; an empty one falls back to the renderers under the
        // driver's object, inactive ones included.
        if (!driver->vehicleBodyMeshRenderers.empty()) {
            for (const Ref<Renderer>& renderer : driver->vehicleBodyMeshRenderers) {
                keep(renderer.Get());
            }
        } else {
            for (Renderer* renderer :
                 driver->Owner().GetAllInChildren<Renderer>(Inactive::Include)) {
                keep(renderer);
            }
        }
    }
}

void QrxRemoteVehicleRuntimeCache::CollectVisuals() {
    const Object& car = Owner();
    wheels = AllUnder<Tarmavion::Traxvel_WheelCollider>(car);
    lights = AllUnder<Tarmavion::Traxvel_Light>(car);
    renderers = AllUnder<Renderer>(car);
}

void QrxRemoteVehicleRuntimeCache::RefreshVisualBindings(std::string_view profileKey) {
    if (initialized && profileKey == visualProfileKey) return;
    CollectVisuals();
    visualProfileKey = profileKey;
}

void QrxRemoteVehicleRuntimeCache::SetSeatedDriverOnFoot(bool onFoot) {
    if (onFoot == seatedDriverOnFoot) return;
    seatedDriverOnFoot = onFoot;
    for (std::size_t i = 0; i < seated.size(); ++i) {
        Renderer* renderer = seated[i].Get();
        if (!renderer) continue;
        // A renderer recorded as forced off stays off in both cases. One recorded as false becomes
        // true on foot and false again in the seat.
        const bool off = onFoot || seatedDriverWasForcedOff[i];
        if (renderer->forcedOff != off) renderer->forcedOff = off;
    }
}

// On the first call the restore writes back what was just captured. On later calls the capture
// returns at once and the restore undoes the changes of the previous remote use.
void QrxRemoteVehicleRuntimeCache::ConfigureRemotePhysics(RigidBody* body) {
    CapturePhysicsDefaults(body);
    RestorePhysicsDefaults();
}

void QrxRemoteVehicleRuntimeCache::CapturePhysicsDefaults(RigidBody* body) {
    if (physicsDefaultsCaptured) return;
    // Set even for a null body, and not cleared here, so a later call cannot record remote
    // settings as the car's own.
    physicsDefaultsCaptured = true;
    physicsBody = body;
    if (body) {
        bodyDefaults = {.mass = body->Mass(),
                        .useGravity = body->UsesGravity(),
                        .kinematic = body->IsKinematic(),
                        .detectCollisions = body->DetectsCollisions(),
                        .interpolated = body->IsInterpolated(),
                        .continuous = body->IsContinuous(),
                        .constraints = body->Constraints(),
                        .centerOfMass = body->CenterOfMass(),
                        .velocity = body->Velocity(),
                        .angularVelocity = body->AngularVelocity()};
    }
    physicsWheels = AllUnder<WheelCollider>(Owner());
    wheelDefaults.clear();
    for (const Ref<WheelCollider>& wheel : physicsWheels) {
        wheelDefaults.push_back(
            {wheel->Enabled(), wheel->motorTorque, wheel->brakeTorque, wheel->steerAngle});
    }
}

void QrxRemoteVehicleRuntimeCache::RestorePhysicsDefaults() {
    if (!physicsDefaultsCaptured) return;
    if (RigidBody* body = physicsBody.Get()) {
        const BodyDefaults& d = bodyDefaults;
        body->SetMass(d.mass);
        body->SetUseGravity(d.useGravity);
        body->SetKinematic(d.kinematic);
        body->SetDetectCollisions(d.detectCollisions);
        body->SetInterpolated(d.interpolated);
        body->SetContinuous(d.continuous);
        body->SetConstraints(d.constraints);
        body->SetCenterOfMass(d.centerOfMass);
        // Asked after SetKinematic, so it sees the restored mode: a body captured as kinematic
        // gets no velocities written.
        if (!body->IsKinematic()) {
            body->SetVelocity(d.velocity);
            body->SetAngularVelocity(d.angularVelocity);
        }
    }
    const std::size_t count = std::min(physicsWheels.size(), wheelDefaults.size());
    for (std::size_t i = 0; i < count; ++i) {
        WheelCollider* wheel = physicsWheels[i].Get();
        if (!wheel) continue;
        const WheelDefaults& d = wheelDefaults[i];
        wheel->SetEnabled(d.enabled);
        wheel->motorTorque = d.motorTorque;
        wheel->brakeTorque = d.brakeTorque;
        wheel->steerAngle = d.steerAngle;
    }
}

}  // namespace QRX::Multiplayer
