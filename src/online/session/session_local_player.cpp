#include "engine/physics/rigid_body.h"
#include "online/session/session_internals.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"

// Which car is the local player's, whether the player sits in it or walks beside it, and which
// car the save selects while driving online.

namespace QRX::Multiplayer {

using namespace engine;
using Tarmavion::VehicleAccessController;
using UserData::UserDataService;

namespace {

bool OnFootOwns(const Tarmavion::Traxvel_CarControllerV3* car) {
    const VehicleAccessController* access = VehicleAccessController::Instance();
    return access && access->ActiveAndEnabled() && access->OwnedVehicle() == car;
}

}  // namespace

void QrxMultiplayerSession::SubscribeToLocalPlayer() {
    in->subscriptions += UserDataService::Changed.Subscribe([this](UserData::UserDataDocument&) {
        in->profileDirty = true;
        in->nextProfileWriteAt = 0;
    });
    in->subscriptions += Car::OnTraxvelPlayerSpawned.Subscribe([this](Car& car) {
        if (!IsJoined() || !IsValidLocalVehicle(&car)) return;
        in->currentLocalVehicle = {};
        in->forceTeleportOnNextSample = true;
        in->pendingMotion.clear();
        RegisterCollisionParticipant(car);
    });
}

Tarmavion::Traxvel_CarControllerV3* QrxMultiplayerSession::CurrentLocalVehicle() const {
    return in->currentLocalVehicle.Get();
}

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
        in->scratchProfileDirty = true;
        in->forceTeleportOnNextSample = true;
        in->pendingMotion.clear();
        RegisterCollisionParticipant(*car);
        SyncSelectedVehicleFromLocal(car);
    }
    const VehicleAccessController* access = VehicleAccessController::Instance();
    SetLocalPlayerKind(OnFootOwns(car) && access->IsOnFoot() ? QrxLocalPlayerKind::Character
                                                             : QrxLocalPlayerKind::Vehicle);
    return car;
}

bool QrxMultiplayerSession::IsValidLocalVehicle(const Car* vehicle) const {
    if (!vehicle || !vehicle->Enabled() || !vehicle->Owner().ActiveInHierarchy() ||
        vehicle->externalController)
        return false;
    if (requireControllableLocalVehicle && !vehicle->canControl && !OnFootOwns(vehicle))
        return false;
    return vehicle->Owner().Get<RigidBody>() != nullptr;
}

void QrxMultiplayerSession::SyncSelectedVehicleFromLocal(Car* vehicle) {
    if (in->temporaryVehicleIndex != -1) {
        in->temporaryVehicleIndex = -1;
        in->profileDirty = true;
        in->nextProfileWriteAt = 0;
    }
    if (!vehicle || !autoSelectActiveLocalVehicle) return;
    const int index = Tarmavion::TarmavionVehicleRoster::FindIndex(vehicle);
    if (index < 0 || index == in->lastSyncedVehicleIndex) return;
    in->lastSyncedVehicleIndex = index;
    if (index != UserDataService::GetSelectedVehicleIndex(-1))
        UserDataService::SetSelectedVehicle(index, {}, true);
}

void QrxMultiplayerSession::ClearLocalVehicle(QrxLocalPlayerKind kind) {
    if (in->temporaryVehicleIndex != -1) {
        in->temporaryVehicleIndex = -1;
        in->profileDirty = true;
        in->nextProfileWriteAt = 0;
    }
    if (in->currentLocalVehicle) {
        in->currentLocalVehicle = {};
        in->scratchProfileDirty = true;
        in->pendingMotion.clear();
        in->forceTeleportOnNextSample = true;
    }
    SetLocalPlayerKind(kind);
}

void QrxMultiplayerSession::SetLocalPlayerKind(QrxLocalPlayerKind kind) {
    if (kind == localPlayerKind) return;
    localPlayerKind = kind;
    LocalPlayerKindChanged.Raise(kind);
}

void QrxMultiplayerSession::SetLocalPlayerKindOverride(QrxLocalPlayerKind kind) {
    in->hasLocalPlayerKindOverride = true;
    in->localPlayerKindOverride = kind;
    if (kind != QrxLocalPlayerKind::Vehicle) ClearLocalVehicle(kind);
}

void QrxMultiplayerSession::ClearLocalPlayerKindOverride() {
    in->hasLocalPlayerKindOverride = false;
}

void QrxMultiplayerSession::RegisterCollisionParticipant(Car& vehicle) {
    if (!vehicle.Owner().Get<RigidBody>() || !IsJoined()) return;
    // The collision gate between local and remote cars joins here with the remote cars.
}

void QrxMultiplayerSession::RegisterSceneVehicles() {
    for (Car* car : Scenes::FindAll<Car>()) {
        if (car->Owner().Get<RigidBody>()) RegisterCollisionParticipant(*car);
    }
}

std::optional<float> QrxMultiplayerSession::GetPlayerPingMs(int /*userId*/) const {
    return std::nullopt;
}

std::string QrxMultiplayerSession::PlayerPingText(int userId) const {
    const std::optional<float> ping = GetPlayerPingMs(userId);
    return ping ? fmt::format("{} ms", static_cast<int>(std::lround(*ping))) : "";
}

}  // namespace QRX::Multiplayer
