/*
 * Keeps cars from colliding with each other until they have room to. Initialize records a car's
 * colliders and layers, moves it to the ghost layer and adds it to a shared list. TickAll gathers
 * padded bounds for the whole list, tests each car that is not yet solid against the others, and
 * passes the answer to that car's gate. When the gate changes state, ApplyState switches the layer
 * and, for a remote car, the body. The layers must be configured before Initialize, or the gate is
 * never ticked.
 */
#include "online/session/remote/remote_collider_controller.h"

#include <algorithm>
#include <bit>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace QRX::Multiplayer {

using namespace engine;
using enum VehicleCollisionState;

namespace {

/// The participants of the run and the arrays that each pass reuses.
struct GatePass {
    GatePass() {
        active.reserve(16);
        Grow(16);
    }

    // The three arrays share one index per car, so they are always resized together.
    void Grow(std::size_t size) {
        participants.resize(size);
        bounds.resize(size);
        hasBounds.resize(size);
    }

    // Weak entries: one can become empty between passes, and TickAll removes those first.
    std::vector<Ref<QrxRemoteColliderController>> active;
    // Refilled by each TickAll and meant for use within that pass only.
    std::vector<QrxRemoteColliderController*> participants;
    std::vector<Bounds> bounds;
    // Plain bytes, as a vector of bool would pack its elements into bits.
    std::vector<char> hasBounds;
    std::size_t previousCount = 0;
    int lastBoundsCount = 0;
};

GatePass& Pass() {
    return PerRun<GatePass>();
}

// Triggers and inactive colliders neither add to a car's bounds nor block another car.
bool Usable(const Collider* collider) {
    return collider && collider->ActiveAndEnabled() && !collider->IsTrigger();
}

// A convex mesh counts as a primitive here; a concave one does not.
bool IsPrimitive(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider) ||
        dynamic_cast<const SphereCollider*>(&collider) ||
        dynamic_cast<const CapsuleCollider*>(&collider)) {
        return true;
    }
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    return mesh && mesh->IsConvex();
}

bool Touch(const Collider& a, const Collider& b) {
    // A wheel is a ray, not a solid: it never counts as an overlap.
    if (dynamic_cast<const WheelCollider*>(&a) || dynamic_cast<const WheelCollider*>(&b)) {
        return false;
    }
    // One simple shape is enough for the exact test. Two concave meshes are compared by world
    // bounds instead, which may report a touch while their surfaces are still apart.
    if (IsPrimitive(a) || IsPrimitive(b)) {
        return Physics::ComputePenetration(a, a.Owner().WorldPose(), b, b.Owner().WorldPose())
            .has_value();
    }
    return a.WorldBounds().Intersects(b.WorldBounds());
}

// Widens only the coarse filter in TickAll; Overlaps still decides whether two cars touch.
Bounds Grown(Bounds bounds, float padding) {
    bounds.extents += Vec3(padding);
    return bounds;
}

}  // namespace

// Ghosts pass through ghosts and solids, solids hit each other, and both still hit the default
// layer. Initialize checks these same five rules, so a change here must be made there too.
void ConfigureRemoteVehicleLayers(int ghostLayer, int solidLayer,
                                  const QrxMultiplayerConfig& config) {
    Layers::SetName(ghostLayer, config.GhostLayerName);
    Layers::SetName(solidLayer, config.SolidLayerName);
    Physics::IgnoreLayerCollision(ghostLayer, ghostLayer, true);
    Physics::IgnoreLayerCollision(ghostLayer, solidLayer, true);
    Physics::IgnoreLayerCollision(solidLayer, solidLayer, false);
    Physics::IgnoreLayerCollision(ghostLayer, Layers::Default, false);
    Physics::IgnoreLayerCollision(solidLayer, Layers::Default, false);
}

void QrxRemoteColliderController::Initialize(RigidBody* targetRigidbody,
                                             ConfigPtr multiplayerConfig, bool remote,
                                             std::span<Collider* const> cachedColliders) {
    // On a repeated call the objects may still be on the ghost or solid layer. Restoring first
    // makes RecordColliders save their own layers rather than ours.
    RestoreLayers();
    body = targetRigidbody;
    config = multiplayerConfig ? std::move(multiplayerConfig)
                               : QrxMultiplayerConfig::LoadOrCreateDefault();
    isRemote = remote;
    simulationEnabled = true;
    // The setting applies to remote cars only; a local car always takes part.
    vehicleCollisionsEnabled = !remote || config->VehicleCollisionsEnabled;

    ghostLayer = Layers::Named(config->GhostLayerName);
    solidLayer = Layers::Named(config->SolidLayerName);
    // One broken rule is enough to fail. The layers are then left alone and TickGate does nothing,
    // so the car never becomes solid.
    layersValid = ghostLayer >= 0 && solidLayer >= 0 && ghostLayer != solidLayer &&
                  Physics::IsLayerCollisionIgnored(ghostLayer, ghostLayer) &&
                  Physics::IsLayerCollisionIgnored(ghostLayer, solidLayer) &&
                  !Physics::IsLayerCollisionIgnored(solidLayer, solidLayer) &&
                  !Physics::IsLayerCollisionIgnored(ghostLayer, Layers::Default) &&
                  !Physics::IsLayerCollisionIgnored(solidLayer, Layers::Default);

    gate = std::make_unique<CollisionGateStateMachine>(config->CollisionClearDuration);
    blocker = nullptr;
    RecordColliders(cachedColliders);

    if (layersValid) {
        PutRecordedObjectsOn(ghostLayer);
    } else if (isRemote && body) {
        // Without a layer that keeps cars apart, a remote car must never collide at all.
        body->SetDetectCollisions(false);
        body->SetKinematic(true);
    }

    // Must be set before the end of this method, since SetSimulationEnabled returns at once on an
    // uninitialised controller.
    initialized = true;
    std::vector<Ref<QrxRemoteColliderController>>& active = Pass().active;
    // A second Initialize must not list the car twice, or it would be tested against itself and
    // never be clear.
    if (std::ranges::find(active, Ref<QrxRemoteColliderController>(this)) == active.end()) {
        active.emplace_back(*this);
    }
    ApplyState(Ghost);
    // simulationEnabled was set to true above, so this call sees a change and really switches the
    // colliders off.
    if (isRemote && !vehicleCollisionsEnabled) SetSimulationEnabled(false);
}

// Fills two parallel lists, colliders and their enabled flags, plus one layer entry per object,
// however many colliders it has. Triggers get a flag but no layer entry, so an object with nothing
// but triggers stays on its layer.
void QrxRemoteColliderController::RecordColliders(std::span<Collider* const> cachedColliders) {
    colliders.clear();
    originalColliderEnabled.clear();
    layerObjects.clear();
    layerObjects.reserve(24);
    const auto record = [&](Collider* collider) {
        if (!collider) return;
        colliders.emplace_back(*collider);
        originalColliderEnabled.push_back(collider->Enabled());
        if (collider->IsTrigger()) return;
        Object& object = collider->Owner();
        const bool known = std::ranges::any_of(layerObjects, [&](const RecordedLayer& entry) {
            return entry.object.Get() == &object;
        });
        if (!known) layerObjects.push_back({object, object.Layer()});
    };
    // An empty span means search the children, inactive ones included.
    if (!cachedColliders.empty()) {
        for (Collider* collider : cachedColliders) record(collider);
    } else {
        for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) {
            record(collider);
        }
    }
}

void QrxRemoteColliderController::PutRecordedObjectsOn(int layer) {
    for (const RecordedLayer& entry : layerObjects) {
        if (Object* object = entry.object.Get(); object && object->Layer() != layer) {
            object->SetLayer(layer);
        }
    }
}

// Clearing the list makes a second call do nothing, as when OnDestroy follows RestoreAndDisable.
void QrxRemoteColliderController::RestoreLayers() {
    for (const RecordedLayer& entry : layerObjects) {
        if (Object* object = entry.object.Get()) object->SetLayer(entry.layer);
    }
    layerObjects.clear();
}

// The lists are kept, unlike the layer entries, because simulation can be switched off and on many
// times.
void QrxRemoteColliderController::RestoreColliderFlags() {
    const std::size_t count = std::min(colliders.size(), originalColliderEnabled.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Collider* collider = colliders[i].Get())
            collider->SetEnabled(originalColliderEnabled[i]);
    }
}

// The signal comes last, so listeners find the layer and body already switched. A state other than
// Solid counts as ghost, and a local car's body is never touched.
void QrxRemoteColliderController::ApplyState(VehicleCollisionState state) {
    if (layersValid) PutRecordedObjectsOn(state == Solid ? solidLayer : ghostLayer);
    if (isRemote && body) ApplyToBody(state);
    StateChanged.Raise(state);
}

// The caller must have checked that the body exists.
void QrxRemoteColliderController::ApplyToBody(VehicleCollisionState state) {
    RigidBody& car = *body;
    if (!simulationEnabled) {
        car.SetDetectCollisions(false);
        car.SetKinematic(true);
        car.SetInterpolated(false);
        return;
    }
    // A solid remote car is a dynamic body that can be pushed. A ghost is kinematic but still
    // detects collisions when the layers are valid, because the layer rules already keep other
    // cars out.
    if (state == Solid && layersValid) {
        car.SetKinematic(false);
        car.SetDetectCollisions(true);
    } else {
        car.SetKinematic(true);
        car.SetDetectCollisions(layersValid);
    }
    car.SetInterpolated(true);
}

void QrxRemoteColliderController::SetSimulationEnabled(bool enabled) {
    if (!initialized || !isRemote) return;
    // The configuration wins: with vehicle collisions off, a request to enable still gives false.
    const bool wanted = enabled && vehicleCollisionsEnabled;
    if (wanted == simulationEnabled) return;
    simulationEnabled = wanted;
    // A car coming back must earn its solid state again, as others may now stand where it appears.
    gate->ForceGhost();
    blocker = nullptr;
    if (layersValid) PutRecordedObjectsOn(ghostLayer);
    if (wanted) {
        RestoreColliderFlags();
        ApplyState(Ghost);
        return;
    }
    // Triggers are switched off as well; RestoreColliderFlags later brings back each collider's
    // recorded flag.
    for (const Ref<Collider>& collider : colliders) {
        if (Collider* live = collider.Get()) live->SetEnabled(false);
    }
    if (RigidBody* car = body.Get()) {
        car->SetDetectCollisions(false);
        // The velocities are cleared while the body is still dynamic, so this has to come before
        // it is made kinematic.
        if (!car->IsKinematic()) {
            car->SetVelocity({});
            car->SetAngularVelocity({});
        }
        car->SetKinematic(true);
        car->SetInterpolated(false);
    }
    // Raised directly, since the layer and body have already been set here.
    StateChanged.Raise(Ghost);
}

void QrxRemoteColliderController::ForceGhost() {
    if (initialized && gate->ForceGhost()) ApplyState(Ghost);
}

void QrxRemoteColliderController::RestoreAndDisable() {
    // Cleared first, so that later calls to ForceGhost, TickGate and SetSimulationEnabled have no
    // effect.
    initialized = false;
    Leave();
    RestoreColliderFlags();
    RestoreLayers();
}

void QrxRemoteColliderController::OnDestroy() {
    Leave();
    RestoreColliderFlags();
    RestoreLayers();
}

void QrxRemoteColliderController::Leave() {
    std::erase(Pass().active, Ref<QrxRemoteColliderController>(this));
}

// Before Initialize there is no gate, and the car counts as a ghost.
VehicleCollisionState QrxRemoteColliderController::State() const {
    return gate ? gate->State() : Ghost;
}

// The first usable collider sets the box and the rest extend it; starting from a default box would
// draw in the world origin. When none is usable, the argument is left as it was.
bool QrxRemoteColliderController::TryGetWorldBounds(Bounds& bounds) const {
    bool found = false;
    for (const Ref<Collider>& entry : colliders) {
        const Collider* collider = entry.Get();
        if (!Usable(collider)) continue;
        if (found) {
            bounds.Encapsulate(collider->WorldBounds());
        } else {
            bounds = collider->WorldBounds();
            found = true;
        }
    }
    return found;
}

// A remote car with simulation off has no bounds, so it blocks nobody. A local car needs only to
// be initialised and active.
bool QrxRemoteColliderController::TakesPartInBounds() const {
    return initialized && ActiveAndEnabled() && (!isRemote || simulationEnabled);
}

// Compares every pair until one touches: 6 colliders against 8 can take 48 tests, which is why
// TickAll compares the padded bounds first.
bool QrxRemoteColliderController::Overlaps(const QrxRemoteColliderController& other) const {
    for (const Ref<Collider>& mine : colliders) {
        const Collider* a = mine.Get();
        if (!Usable(a)) continue;
        for (const Ref<Collider>& theirs : other.colliders) {
            const Collider* b = theirs.Get();
            if (Usable(b) && Touch(*a, *b)) return true;
        }
    }
    return false;
}

void QrxRemoteColliderController::TickGate(bool clear, QrxRemoteColliderController* by,
                                           double nowSeconds) {
    // A solid car is not ticked, so a later overlap does not turn it back into a ghost; that takes
    // ForceGhost, a simulation switch or a new Initialize.
    if (!initialized || !simulationEnabled || !layersValid || State() == Solid) return;
    blocker = clear ? nullptr : by;
    const VehicleCollisionState before = gate->State();
    // An update that leaves the state as it was applies nothing and raises no signal.
    if (gate->Update(clear, nowSeconds) && gate->State() != before) ApplyState(gate->State());
}

void QrxRemoteColliderController::TickAll(double nowSeconds) {
    GatePass& pass = Pass();
    // Done before counting, so every index below refers to a live controller.
    std::erase_if(pass.active, [](const auto& entry) { return !entry; });
    const std::size_t count = pass.active.size();
    // Rounded up to a power of two: a 17th car grows the arrays to 32, and the next growth comes
    // with the 33rd.
    if (pass.participants.size() < count) pass.Grow(std::bit_ceil(count));
    pass.lastBoundsCount = 0;

    for (std::size_t i = 0; i < count; ++i) {
        QrxRemoteColliderController& participant = *pass.active[i];
        pass.participants[i] = &participant;
        Bounds bounds;
        const bool has = participant.TakesPartInBounds() && participant.TryGetWorldBounds(bounds);
        pass.hasBounds[i] = has;
        if (!has) continue;
        pass.bounds[i] = Grown(bounds, participant.config->CollisionBoundsPadding);
        ++pass.lastBoundsCount;
    }
    // Clears what a longer pass left behind: going from 5 cars to 3 resets slots 3 and 4.
    for (std::size_t i = count; i < pass.previousCount; ++i) {
        pass.participants[i] = nullptr;
        pass.hasBounds[i] = false;
    }
    pass.previousCount = count;

    // Runs only after all bounds are known, so a car can be tested against those listed after it.
    // It uses the copied pointers, so a listener that alters the active list does not shift the
    // indexes.
    for (std::size_t i = 0; i < count; ++i) {
        QrxRemoteColliderController& participant = *pass.participants[i];
        // Only the solid car's own test is skipped; its bounds still block ghosts.
        if (participant.State() == Solid) {
            participant.blocker = nullptr;
            continue;
        }
        // A car without bounds is reported as not clear, with no blocker, so having nothing to
        // test never counts as having room.
        bool clear = pass.hasBounds[i];
        QrxRemoteColliderController* by = nullptr;
        // The search ends at the first overlapping car, which becomes the blocker.
        for (std::size_t j = 0; clear && j < count; ++j) {
            if (j == i || !pass.hasBounds[j] || !pass.bounds[i].Intersects(pass.bounds[j])) {
                continue;
            }
            if (participant.Overlaps(*pass.participants[j])) {
                clear = false;
                by = pass.participants[j];
            }
        }
        participant.TickGate(clear, by, nowSeconds);
    }
}

void QrxRemoteColliderController::RestoreNonRemoteParticipants() {
    std::vector<Ref<QrxRemoteColliderController>>& active = Pass().active;
    // Goes backwards because entries vanish on the way: empty ones are erased here, and
    // RestoreAndDisable takes the participant itself off the list. The indexes still to visit do
    // not move.
    for (std::size_t i = active.size(); i-- > 0;) {
        QrxRemoteColliderController* participant = active[i].Get();
        if (!participant) {
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (participant->isRemote) continue;
        participant->RestoreAndDisable();
        participant->Destroy();
    }
}

// The number of cars that supplied bounds in the latest TickAll, not the number listed.
int QrxRemoteColliderController::LastBoundsCalculationCount() {
    return Pass().lastBoundsCount;
}

}  // namespace QRX::Multiplayer
