#include <string>

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "appearance/siren/vehicle_sgu.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/world_label.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_far_look.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "online/session/remote/remote_profile_applier.h"
#include "online/session/remote/remote_vehicle.h"
#include "online/session/remote/remote_vehicle_interpolator.h"
#include "online/session/remote/remote_vehicle_presentation.h"
#include "online/session/remote/remote_vehicle_runtime_cache.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/doors/car_door_reference.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/driver/driver_inputs.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/lamps/vehicle_lighting_controller.h"

namespace QRX::Multiplayer {

using namespace engine;
using namespace Tarmavion;

namespace {

constexpr std::string_view PivotPrefix = "QRX_RemoteWheelPivot_";
constexpr float RemoteAngularSpeedLimit = 100.0f;  ///< rad/s

/// Whether a script keeps running on a car that another player drives.
bool KeptOnRemoteCar(Component& component) {
    if (auto* seated = dynamic_cast<DriverPoseController*>(&component)) {
        seated->SetBodyPhysics(false);
        return true;
    }
    return dynamic_cast<QrxRemoteVehicleInterpolator*>(&component) ||
           dynamic_cast<QrxRemoteColliderController*>(&component) ||
           dynamic_cast<QrxRemoteVehiclePresentation*>(&component) ||
           dynamic_cast<QrxRemoteVehicleRuntimeCache*>(&component) ||
           dynamic_cast<QrxRemotePlayerNameplate*>(&component) ||
           dynamic_cast<VehicleLightingController*>(&component) ||
           dynamic_cast<CarRoot*>(&component) || dynamic_cast<CarDoorReference*>(&component) ||
           dynamic_cast<DriverVehicleInputAdapter*>(&component) ||
           dynamic_cast<VehicleSgu*>(&component) ||
           RemoteProfileApplier::KeepsOnRemoteCar(component);
}

/// Another player's car has no camera, ear or screen of this player's.
void SwitchOffViewers(const Object& car) {
    for (Camera* camera : car.GetAllInChildren<Camera>(Inactive::Include)) {
        camera->SetEnabled(false);
    }
    for (AudioListener* ear : car.GetAllInChildren<AudioListener>(Inactive::Include)) {
        ear->SetEnabled(false);
    }
    for (ui::Canvas* canvas : car.GetAllInChildren<ui::Canvas>(Inactive::Include)) {
        canvas->SetEnabled(false);
    }
}

/// A remote car's panels stay on as on a car that has not crashed: their bodies rest, as the
/// panel's own script would have them after the first step, had it run on this car. Left
/// moving, each of them would be worked out every step, and the doors would swing as it drives.
/// Nothing loosens them here, so their hinges go too.
void RestPanels(const Object& car) {
    for (const Traxvel_DetachablePart* panel :
         car.GetAllInChildren<Traxvel_DetachablePart>(Inactive::Include)) {
        if (RigidBody* body = panel->Owner().Get<RigidBody>()) body->SetEnabled(false);
        if (ConfigurableJoint* hinge = panel->Owner().Get<ConfigurableJoint>()) {
            hinge->SetEnabled(false);
        }
    }
}

/// A car's own components look up the local player's records of their car as they wake, and
/// add a profile for a car those records do not know. This car is another player's: what they
/// added or changed there is put back, so this player's saved records stay as they were. Entries
/// are assigned in place, so references into the records stay good.
class LocalRecordsKept {
public:
    LocalRecordsKept() : kept(Vehicles()) {}
    LocalRecordsKept(const LocalRecordsKept&) = delete;
    LocalRecordsKept& operator=(const LocalRecordsKept&) = delete;
    ~LocalRecordsKept() {
        auto& vehicles = Vehicles();
        std::erase_if(vehicles, [&](const auto& entry) { return !kept.contains(entry.first); });
        for (auto& [id, profile] : kept) vehicles[id] = std::move(profile);
    }

private:
    using Profiles = UserData::UserDataMap<UserData::UserDataVehicleProfile>;
    static Profiles& Vehicles() {
        return UserData::UserDataService::Current().publicProfile.vehicles;
    }

    Profiles kept;
};

}  // namespace

bool QrxRemoteVehicle::EnsureVehicle() {
    if (activeVehicle) return true;
    if (!hasProfile) ApplyProfile(lastProfile);
    if (TarmavionVehicleRoster::Count() == 0) return false;
    const LocalRecordsKept records;
    const int index = TarmavionVehicleRoster::ClampIndex(ResolveRosterIndex(pendingProfile));
    const TemplatePtr design = TarmavionVehicleRoster::TryGet(index);
    Traxvel_CarControllerV3* car = AcquireVehicle(index, design.get());
    if (!car) return false;

    Object& object = car->Owner();
    object.SetParent(&Owner(), Keep::LocalPose);
    object.SetWorldPose(Owner().WorldPose());
    // From the template's name: a pooled car's own name already carries an earlier prefix.
    object.SetName("Remote_" + std::to_string(userId) + "_" +
                   (design ? design->Name() : object.Name()));
    activeVehicle = car;
    spawnedCarIndex = index;

    QrxRemoteVehicleRuntimeCache& cache = object.GetOrAdd<QrxRemoteVehicleRuntimeCache>();
    runtimeCache = cache;
    cache.EnsureInitialized();
    PrepareRemoteVehicle(*car, cache);
    ApplyProfileToActiveVehicle(pendingProfile, lastVisualProfile);
    cache.SetSeatedDriverOnFoot(driver && driver->IsOnFoot());

    RigidBody* body = object.Get<RigidBody>();
    ApplyConfiguredCenterOfMass(*car, body);

    QrxRemoteColliderController& gate = object.GetOrAdd<QrxRemoteColliderController>();
    gate.SetEnabled(true);
    gate.Initialize(body, config, true, cache.Colliders());
    collisionGate = gate;

    QrxRemoteVehiclePresentation& shown = object.GetOrAdd<QrxRemoteVehiclePresentation>();
    shown.SetEnabled(true);
    shown.Initialize(car, cache.Wheels(), cache.Lights());
    presentation = shown;

    QrxRemoteVehicleInterpolator& follower = object.GetOrAdd<QrxRemoteVehicleInterpolator>();
    follower.SetEnabled(true);
    follower.Initialize(car, body, &gate, &shown, config);
    follower.SetObserverDistanceSquared(observerDistanceSquared);
    follower.SetSimulationTier(simulationTier);
    interpolator = follower;

    QrxRemotePlayerNameplate& plate = object.GetOrAdd<QrxRemotePlayerNameplate>();
    plate.Initialize(displayName, config, observerDistanceSquared, cache.Renderers());
    nameplate = plate;
    return true;
}

void QrxRemoteVehicle::PrepareRemoteVehicle(Traxvel_CarControllerV3& vehicle,
                                            QrxRemoteVehicleRuntimeCache& cache) {
    vehicle.externalController = true;
    vehicle.canControl = false;
    vehicle.TerminateEngine();
    vehicle.steerSignal = vehicle.handbrakeSignal = 0.0f;
    vehicle.throttleSignal = vehicle.brakeSignal = 0.0f;
    vehicle.SetEnabled(false);

    RigidBody* body = vehicle.Owner().Get<RigidBody>();
    cache.ConfigureRemotePhysics(body);
    if (body) {
        if (!body->IsKinematic()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        body->SetDetectCollisions(false);
        body->SetKinematic(true);
        body->SetInterpolated(false);
        body->SetUseGravity(false);
        body->SetMaxAngularVelocity(std::max(body->MaxAngularVelocity(), RemoteAngularSpeedLimit));
    }

    for (Component* script : cache.Behaviours()) {
        if (!KeptOnRemoteCar(*script)) script->SetEnabled(false);
    }
    RestPanels(vehicle.Owner());
    SwitchOffViewers(vehicle.Owner());

    const std::vector<Traxvel_WheelCollider*> wheels = cache.Wheels();
    EnsureRemoteWheelPivots(wheels);
    for (Traxvel_WheelCollider* wheel : wheels) {
        wheel->alignWheel = false;
        wheel->SetEnabled(false);
        if (auto* collider = wheel->Owner().Get<WheelCollider>()) {
            collider->motorTorque = collider->brakeTorque = collider->steerAngle = 0.0f;
        }
        if (Object* model = wheel->wheelModel.Get()) model->SetActive(true);
    }
    EnsureVisibleRenderers(cache.Renderers());
    for (AudioSource* source : cache.AudioSources()) source->mute = config->MuteRemoteAudio;

    // Before the body kit is dressed: from now on the kit's slot no longer picks the preset, and
    // the kit plays only what the other player's samples carry.
    auto* anchors = vehicle.Owner().GetInChildren<CarTuningAnchors>(Inactive::Include);
    siren = nullptr;
    if (VehicleSgu* kit = VehicleSgu::Ensure(anchors)) {
        kit->SetEnabled(true);
        kit->PrepareRemote(config->MuteRemoteAudio);
        siren = *kit;
    }
}

void QrxRemoteVehicle::EnsureRemoteWheelPivots(std::span<Traxvel_WheelCollider* const> wheels) {
    for (Traxvel_WheelCollider* wheel : wheels) {
        Object* model = wheel ? wheel->wheelModel.Get() : nullptr;
        if (!model) continue;
        model->SetActive(true);
        if (model->Name().starts_with("Pivot_") || model->Name().starts_with(PivotPrefix)) continue;
        Object* parent = model->Parent();
        Object& pivot = parent ? parent->AddChild(std::string(PivotPrefix) + model->Name())
                               : Object::Create(std::string(PivotPrefix) + model->Name());
        pivot.SetWorldPose(
            {Traxvel_GetBounds::FetchBoundsCenter(*model), wheel->Owner().Rotation()});
        model->SetParent(&pivot, Keep::WorldPose);
        wheel->wheelModel = pivot;
    }
}

void QrxRemoteVehicle::EnsureVisibleRenderers(std::span<Renderer* const> renderers) {
    for (Renderer* renderer : renderers) {
        if (renderer && renderer->Owner().ActiveInHierarchy() && !renderer->Enabled()) {
            renderer->SetEnabled(true);
        }
    }
}

void QrxRemoteVehicle::ApplyConfiguredCenterOfMass(const Traxvel_CarControllerV3& vehicle,
                                                   RigidBody* body) {
    if (body && vehicle.COM) body->SetCenterOfMass(vehicle.COM->LocalPosition());
}

void QrxRemoteVehicle::ApplyProfileToActiveVehicle(const Payload& payload,
                                                   std::string_view profileKey) {
    Traxvel_CarControllerV3* car = activeVehicle.Get();
    if (!hasProfile || !car) return;
    HideScratches();
    // The roster car of the index, not a search by name: the car is named for the player now.
    const int index = spawnedCarIndex >= 0 ? spawnedCarIndex : ResolveRosterIndex(payload);
    RemoteProfileApplier::ApplyToVehicle(car->Owner(), payload,
                                         TarmavionVehicleRoster::TryGet(index).get());
    if (QrxRemoteVehicleRuntimeCache* cache = runtimeCache.Get()) {
        cache->RefreshVisualBindings(profileKey);
        EnsureVisibleRenderers(cache->Renderers());
        FitRemoteFarLook(car->Owner());
        if (presentation) presentation->Initialize(car, cache->Wheels(), cache->Lights());
        if (nameplate) {
            nameplate->SetDisplayName(displayName);
            nameplate->RefreshPlacement(cache->Renderers(),
                                        config->RemotePlayerNameplateVerticalPadding);
        }
    }
    if (remoteScratches) remoteScratches->BindPaint();
    RefreshScratches();
}

}  // namespace QRX::Multiplayer
