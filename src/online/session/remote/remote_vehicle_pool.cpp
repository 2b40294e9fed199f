/*
 * Recycles the cars of remote players. ReturnActiveVehicle quiets and freezes a car, parks it
 * inactive under a shared root and pushes it on the stack of its roster index; AcquireVehicle pops
 * the newest surviving one for that index or else copies the template. The stacks, the root and
 * the counters live in one record that all the functions here reach through Pool.
 */
#include <map>

#include "appearance/siren/vehicle_sgu.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "online/session/remote/remote_vehicle.h"
#include "online/session/remote/remote_vehicle_runtime_cache.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/doors/car_root.h"

namespace QRX::Multiplayer {

using namespace engine;
using Tarmavion::Traxvel_CarControllerV3;

namespace {

/// Cars given up by remote players, by roster index, the last one given up on top.
struct VehiclePool {
    // A parked car can be destroyed while it waits, so an entry may read as null when it is
    // popped.
    std::map<int, std::vector<Ref<Traxvel_CarControllerV3>>> stacks;
    Ref<Object> root;
    int hits = 0;
    int misses = 0;
};

VehiclePool& Pool() {
    return PerRun<VehiclePool>();
}

// Made on first use and again after ClearPool. It is kept across scenes so that the parked cars,
// its children, outlast a scene change.
Object& PoolRoot() {
    VehiclePool& pool = Pool();
    if (!pool.root) {
        Object& root = Object::Create("QRX Remote Vehicle Pool");
        root.KeepAcrossScenes();
        pool.root = root;
    }
    return *pool.root;
}

}  // namespace

Traxvel_CarControllerV3* QrxRemoteVehicle::AcquireVehicle(int carIndex,
                                                          const Template* vehicleTemplate) {
    VehiclePool& pool = Pool();
    if (auto found = pool.stacks.find(carIndex); found != pool.stacks.end()) {
        std::vector<Ref<Traxvel_CarControllerV3>>& stack = found->second;
        // Dead entries are dropped on the way down and count as neither hit nor miss. With a live
        // A below a destroyed B, B is popped and skipped, A is returned, and hits rises by one.
        while (!stack.empty()) {
            Traxvel_CarControllerV3* car = stack.back().Get();
            stack.pop_back();
            if (!car) continue;
            // Only activity is restored here: the car still hangs under the pool root, and its
            // body was left kinematic with collisions off, so the caller has to set those up.
            car->Owner().SetActive(true);
            ++pool.hits;
            return car;
        }
    }
    // Counted before the template is checked, so a request that ends in null is a miss as well.
    ++pool.misses;
    if (!vehicleTemplate) return nullptr;
    Object& copy = vehicleTemplate->Instantiate();
    return copy.Get<Traxvel_CarControllerV3>();
}

void QrxRemoteVehicle::ClearPool() {
    VehiclePool& pool = Pool();
    pool.stacks.clear();
    pool.hits = pool.misses = 0;
    if (Object* root = pool.root.Get()) root->Destroy();
    pool.root = nullptr;
}

int QrxRemoteVehicle::PoolHits() {
    return Pool().hits;
}

int QrxRemoteVehicle::PoolMisses() {
    return Pool().misses;
}

void QrxRemoteVehicle::ReturnActiveVehicle(bool allowPooling) {
    // Comes before the car is looked up, so the driver is hidden even when the car has already
    // gone.
    if (driver) driver->Hide();
    Traxvel_CarControllerV3* car = activeVehicle.Get();
    if (!car) {
        ForgetVehicle();
        return;
    }
    HideScratches();
    remoteScratches = nullptr;
    if (siren) siren->StopAll();
    if (allowPooling) {
        if (collisionGate) collisionGate->RestoreAndDisable();
        if (nameplate) nameplate->ResetForPool();
        if (Tarmavion::CarRoot* doors = Tarmavion::CarRoot::For(car)) doors->CloseAll(true);
        // The defaults go back before the body is frozen below; in the other order they could undo
        // the parked state.
        if (runtimeCache) {
            runtimeCache->SetSeatedDriverOnFoot(false);
            runtimeCache->RestorePhysicsDefaults();
        }
        if (RigidBody* body = car->Owner().Get<RigidBody>()) {
            body->SetDetectCollisions(false);
            // Motion is cleared while the body is still dynamic, before the switch to kinematic,
            // so that no old speed is carried into the next use.
            if (!body->IsKinematic()) {
                body->SetVelocity({});
                body->SetAngularVelocity({});
            }
            body->SetKinematic(true);
        }
        Object& object = car->Owner();
        object.SetParent(&PoolRoot(), Keep::LocalPose);
        object.SetActive(false);
        // Has to run before ForgetVehicle, which sets the index to -1 and would file the car under
        // the wrong key.
        Pool().stacks[spawnedCarIndex].emplace_back(*car);
    } else {
        car->Owner().Destroy();
    }
    ForgetVehicle();
}

// Drops references and resets the presentation times without destroying anything, so the car must
// already be parked or destroyed. An index of -1 means no car.
void QrxRemoteVehicle::ForgetVehicle() {
    activeVehicle = nullptr;
    interpolator = nullptr;
    collisionGate = nullptr;
    presentation = nullptr;
    nameplate = nullptr;
    runtimeCache = nullptr;
    siren = nullptr;
    lastPresentationMs = 0;
    hasNextCoarsePresentation = false;
    nextCoarsePresentationMs = 0;
    spawnedCarIndex = -1;
}

}  // namespace QRX::Multiplayer
