/*
 * Polls the runtime's active car and keeps the session's motion, scratch, collision and roster
 * state in step with it. TryResolveLocalVehicle drives this: a change of car resets what belonged
 * to the previous one, and ClearLocalVehicle does the same when no car qualifies. Both finish in
 * SetLocalPlayerKind, so listeners hear of a change of kind once. The event subscriptions mostly
 * mark shared internals dirty or forget the cached car, leaving the actual work to a later pass.
 * Collision registration runs apart from that, for local and AI cars alike, and needs a joined
 * room.
 */
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "engine/core/text.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_vehicle_interpolator.h"
#include "online/session/session_internals.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "vehicle_views/on_foot/character.h"

// Which car is the local player's, whether the player sits in it or walks beside it, and which
// car the save selects while driving online.

namespace QRX::Multiplayer {

using namespace engine;
using Tarmavion::VehicleAccessController;
using UserData::UserDataService;

namespace {

struct LoanSource {
    std::function<const Object*()> find;
};

// Tells ownership only, not whether the player has got out, so TryResolveLocalVehicle asks
// IsOnFoot as well. The car must not be null, since null would equal an access controller that
// owns nothing.
bool OnFootOwns(const Tarmavion::Traxvel_CarControllerV3* car) {
    const VehicleAccessController* access = VehicleAccessController::Instance();
    return access && access->ActiveAndEnabled() && access->OwnedVehicle() == car;
}

}  // namespace

// The source is asked again at each sync, so its answer may change during play. An empty function
// means that no car is on loan.
void QrxMultiplayerSession::SetLoanVehicleSource(std::function<const Object*()> source) {
    PerRun<LoanSource>().find = std::move(source);
}

void QrxMultiplayerSession::SubscribeToLocalPlayer() {
    in->subscriptions += Tarmavion::VehiclePaintScratches::LocalScratchesChanged().Subscribe(
        [this](Tarmavion::VehiclePaintScratches& scratches) {
            const Car* car = in->currentLocalVehicle.Get();
            // Scratches outside the current car's hierarchy are ignored, as are reports that come
            // before a car has been resolved.
            if (!car || !scratches.Owner().IsWithin(car->Owner())) return;
            in->localPaintScratches = scratches;
            in->scratchProfileDirty = true;
        });
    in->subscriptions += UserDataService::Changed.Subscribe([this](UserData::UserDataDocument&) {
        in->profileDirty = true;
        in->nextProfileWriteAt = 0;
    });
    in->subscriptions += Tarmavion::Traxvel_AICarController::OnTraxvelAISpawned.Subscribe(
        [this](Tarmavion::Traxvel_AICarController& ai) {
            Car* car = ai.CarController();
            if (IsJoined() && car && !car->Owner().Get<QrxRemoteVehicleInterpolator>())
                RegisterCollisionParticipant(*car);
        });
    in->subscriptions += Car::OnTraxvelPlayerSpawned.Subscribe([this](Car& car) {
        if (!IsJoined() || !IsValidLocalVehicle(&car)) return;
        // Forgetting the car makes the next TryResolveLocalVehicle see a change even when the same
        // object has respawned. Otherwise it would compare equal to the cached car, and scratches
        // and selection would not be refreshed.
        in->currentLocalVehicle = {};
        in->forceTeleportOnNextSample = true;
        in->pendingMotion.clear();
        RegisterCollisionParticipant(car);
    });
}

Tarmavion::Traxvel_CarControllerV3* QrxMultiplayerSession::CurrentLocalVehicle() const {
    return in->currentLocalVehicle.Get();
}

// The change block runs once per car, while the player kind is worked out on every call, so
// getting in or out of the same car is noticed without resetting its motion. An override other
// than Vehicle wins over any active car. Whenever null is returned, the local state has already
// been cleared.
Tarmavion::Traxvel_CarControllerV3* QrxMultiplayerSession::TryResolveLocalVehicle() {
    if (in->hasLocalPlayerKindOverride &&
        in->localPlayerKindOverride != QrxLocalPlayerKind::Vehicle) {
        ClearLocalVehicle(in->localPlayerKindOverride);
        return nullptr;
    }
    Car* car = Tarmavion::TarmavionVehicleRuntime::ActiveVehicle();
    if (!IsValidLocalVehicle(car)) {
        ClearLocalVehicle(QrxLocalPlayerKind::None);
        return nullptr;
    }
    if (car != in->currentLocalVehicle.Get()) {
        in->currentLocalVehicle = *car;
        in->localPaintScratches = {};
        if (auto* scratches = car->Owner().GetInChildren<Tarmavion::VehiclePaintScratches>())
            in->localPaintScratches = *scratches;
        in->scratchProfileDirty = true;
        // Samples queued for the previous car must not be joined to the new car's position, so
        // they are dropped and the next sample counts as a teleport.
        in->forceTeleportOnNextSample = true;
        in->pendingMotion.clear();
        RegisterCollisionParticipant(*car);
        SyncSelectedVehicleFromLocal(car);
    }
    const VehicleAccessController* access = VehicleAccessController::Instance();
    // The order of the operands matters: OnFootOwns is true only when the access controller
    // exists, which is what allows access to be dereferenced after it.
    SetLocalPlayerKind(OnFootOwns(car) && access->IsOnFoot() ? QrxLocalPlayerKind::Character
                                                             : QrxLocalPlayerKind::Vehicle);
    return car;
}

// When control is required, a car that cannot be controlled still qualifies if the access
// controller owns it, so a player on foot keeps a local vehicle. Cars steered by an external
// controller never qualify.
bool QrxMultiplayerSession::IsValidLocalVehicle(const Car* vehicle) const {
    if (!vehicle || !vehicle->Enabled() || !vehicle->Owner().ActiveInHierarchy() ||
        vehicle->externalController)
        return false;
    if (requireControllableLocalVehicle && !vehicle->canControl && !OnFootOwns(vehicle))
        return false;
    return vehicle->Owner().Get<RigidBody>() != nullptr;
}

// A car on loan is published through the temporary index and not written to the save. With roster
// car 3 on loan the temporary index becomes 3 and the saved selection stays. Changing to an own
// car at 1 sets the temporary index back to -1 and, with auto-select on, saves 1.
void QrxMultiplayerSession::SyncSelectedVehicleFromLocal(Car* vehicle) {
    const std::function<const Object*()>& loanSource = PerRun<LoanSource>().find;
    const Object* loan = loanSource ? loanSource() : nullptr;
    const bool lent = vehicle && loan && loan == &vehicle->Owner();
    if (!lent && in->temporaryVehicleIndex != -1) SetTemporaryVehicleIndex(-1);
    if (!vehicle || (!lent && !autoSelectActiveLocalVehicle)) return;
    const int index = FindRosterIndex(*vehicle);
    if (index < 0) return;
    if (lent) return SetTemporaryVehicleIndex(index);
    // Resolving the same car again must not undo a selection made elsewhere: if 1 was synced last
    // and the save has since moved to 2, the car at 1 does not force the save back.
    if (index == in->lastSyncedVehicleIndex) return;
    in->lastSyncedVehicleIndex = index;
    if (index != UserDataService::GetSelectedVehicleIndex(-1))
        UserDataService::SetSelectedVehicle(index, {}, true);
}

// Cuts from the first "(Clone)" onwards and trims the rest, so "Van (Clone)" gives "Van". Without
// the marker, find returns npos and substr keeps the whole name.
std::string_view QrxMultiplayerSession::NormalizeVehicleName(std::string_view name) {
    return Trim(name.substr(0, name.find("(Clone)")));
}

// The first match wins, so entries whose names normalize alike resolve to the lowest index. Null
// entries are skipped but still count as positions; -1 means no match.
int QrxMultiplayerSession::FindRosterIndex(const Car& vehicle) {
    const std::string_view wanted = NormalizeVehicleName(vehicle.Owner().Name());
    const auto roster = Tarmavion::TarmavionVehicleRoster::Vehicles();
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (roster[i] && NormalizeVehicleName(roster[i]->Name()) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

void QrxMultiplayerSession::SetTemporaryVehicleIndex(int index) {
    // Repeated syncs of the same car stop here, so they do not keep resetting the profile write
    // deadline.
    if (in->temporaryVehicleIndex == index) return;
    in->temporaryVehicleIndex = index;
    in->profileDirty = true;
    in->nextProfileWriteAt = 0;
}

// Suited to repeated calls: each part acts only when there is something to clear, so polling
// without a car does not dirty the profile every time.
void QrxMultiplayerSession::ClearLocalVehicle(QrxLocalPlayerKind kind) {
    if (in->temporaryVehicleIndex != -1) {
        in->temporaryVehicleIndex = -1;
        in->profileDirty = true;
        in->nextProfileWriteAt = 0;
    }
    if (in->currentLocalVehicle) {
        in->currentLocalVehicle = {};
        in->localPaintScratches = {};
        in->scratchProfileDirty = true;
        in->pendingMotion.clear();
        in->forceTeleportOnNextSample = true;
    }
    SetLocalPlayerKind(kind);
}

void QrxMultiplayerSession::SetLocalPlayerKind(QrxLocalPlayerKind kind) {
    if (kind == localPlayerKind) return;
    // Stored before the event is raised, so a handler that reads the field sees the new kind.
    localPlayerKind = kind;
    LocalPlayerKindChanged.Raise(kind);
}

void QrxMultiplayerSession::SetLocalPlayerKindOverride(QrxLocalPlayerKind kind) {
    in->hasLocalPlayerKindOverride = true;
    in->localPlayerKindOverride = kind;
    // A Vehicle override leaves the car and kind alone, and the next TryResolveLocalVehicle
    // settles them.
    if (kind != QrxLocalPlayerKind::Vehicle) ClearLocalVehicle(kind);
}

void QrxMultiplayerSession::ClearLocalPlayerKindOverride() {
    in->hasLocalPlayerKindOverride = false;
}

// With collisions disabled this undoes an earlier registration instead of making one. Gates marked
// remote are left alone in both cases.
void QrxMultiplayerSession::RegisterCollisionParticipant(Car& vehicle) {
    RigidBody* body = vehicle.Owner().Get<RigidBody>();
    if (!body || !IsJoined()) return;
    QrxRemoteColliderController* gate = vehicle.Owner().Get<QrxRemoteColliderController>();
    if (!Config().VehicleCollisionsEnabled) {
        if (gate && !gate->IsRemote()) {
            // Restoring has to come before Destroy, because afterwards the gate can no longer be
            // asked to put things back.
            gate->RestoreAndDisable();
            gate->Destroy();
        }
        return;
    }
    if (!gate) gate = &vehicle.Owner().Add<QrxRemoteColliderController>();
    if (gate->IsRemote()) return;
    gate->Initialize(body, activeConfig, false);
}

// Picks up cars that already exist in the scene; the spawn handlers ignore cars that appear before
// the room is joined.
void QrxMultiplayerSession::RegisterSceneVehicles() {
    for (Car* car : Scenes::FindAll<Car>()) {
        if (car->Owner().Get<RigidBody>() && !car->Owner().Get<QrxRemoteVehicleInterpolator>())
            RegisterCollisionParticipant(*car);
    }
}

void QrxMultiplayerSession::TickCollisionGates(double now) {
    if (!Config().VehicleCollisionsEnabled || now < in->nextCollisionCheckAt) return;
    // Counted from now rather than from the missed deadline, so a long frame causes one check and
    // not a burst of them.
    in->nextCollisionCheckAt = now + Config().CollisionCheckInterval;
    QrxRemoteColliderController::TickAll(now);
}

// Prefers the walking character over the car left behind, then the cached car, then the main
// camera. The result is empty when none of them exists.
std::optional<Vec3> QrxMultiplayerSession::ObserverPosition() const {
    const VehicleAccessController* access = VehicleAccessController::Instance();
    if (access && access->IsOnFoot() && access->Character())
        return access->Character()->Owner().Position();
    const Car* car = in->currentLocalVehicle.Get();
    if (car && car->Owner().ActiveInHierarchy()) return car->Owner().Position();
    if (const Camera* camera = Camera::Main()) return camera->Owner().Position();
    return std::nullopt;
}

}  // namespace QRX::Multiplayer
