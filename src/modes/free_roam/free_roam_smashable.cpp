/*
 * Turns a standing prop into a loose physics body when the player's car enters its triggers, and
 * puts it back later. `smashed` tells its two states apart: kinematic at `home` with trigger
 * colliders, or dynamic with solid ones. `Knock` makes the first change and starts `Respawn`,
 * which ends in `Restore`, the way back.
 */
#include "modes/free_roam/free_roam_smashable.h"

#include <algorithm>
#include <functional>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/free_roam/free_roam_director.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

void FreeRoamSmashable::OnCreate() {
    if (!body) body = Ref<RigidBody>(Owner().Get<RigidBody>());
    if (colliders.empty()) {
        for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include))
            colliders.emplace_back(collider);
    }
    home = Owner().WorldPose();
    random = Random(std::hash<const void*>{}(this));
    // Must be set before `Restore`, which does nothing until `home` has been recorded.
    created = true;
    Restore();
}

void FreeRoamSmashable::OnDisable() {
    respawn.Stop();
    if (smashed) Restore();
}

void FreeRoamSmashable::Restore() {
    respawn.Stop();
    if (!created) return;
    if (RigidBody* rigid = body.Get()) {
        if (!rigid->IsKinematic()) {
            rigid->SetVelocity(Vec3{0.0f});
            rigid->SetAngularVelocity(Vec3{0.0f});
        }
        rigid->SetKinematic(true);
    }
    Owner().SetWorldPose(home);
    if (RigidBody* rigid = body.Get()) rigid->Teleport(home);
    for (const Ref<Collider>& collider : colliders)
        if (Collider* c = collider.Get()) c->SetTrigger(true);
    smashed = false;
}

void FreeRoamSmashable::OnTriggerEnter(Collider& other) {
    if (smashed) return;
    RigidBody* car = other.AttachedBody();
    if (!car || car != FreeRoamDirector::PlayerBody()) return;
    const Vec3 velocity = car->Velocity();
    if (!SmashableRules::Hits(velocity)) return;
    Knock(velocity, other.ClosestPoint(Owner().Position()));
}

void FreeRoamSmashable::Knock(Vec3 carVelocity) {
    Knock(carVelocity, Owner().Position());
}

void FreeRoamSmashable::Knock(Vec3 carVelocity, Vec3 point) {
    // Set before the links are followed, so that props linked to each other end the recursion
    // instead of knocking each other forever.
    smashed = true;
    for (const Ref<Collider>& collider : colliders)
        if (Collider* c = collider.Get()) c->SetTrigger(false);
    if (RigidBody* rigid = body.Get()) {
        rigid->SetKinematic(false);
        rigid->WakeUp();
        rigid->SetVelocity(SmashableRules::LaunchVelocity(carVelocity, launch));
        rigid->SetAngularVelocity(random.InsideUnitSphere() *
                                  SmashableRules::SpinSpeed(Length(carVelocity)));
    }
    if (CrushDestructionEffect* burst = effect.Get()) {
        const float speed = Length(carVelocity);
        // A near-zero speed gives a zero direction rather than a division by zero; a velocity of
        // (0, 0, 20) gives speed 20 and direction (0, 0, 1).
        burst->Play(point, speed <= 0.00001f ? Vec3(0.0f) : carVelocity / speed, speed,
                    carVelocity);
    }
    Smashed.Raise(*this);
    respawn.Stop();
    if (Enabled()) respawn = Run(Respawn());
    for (const Ref<FreeRoamSmashable>& link : knockWith) {
        FreeRoamSmashable* next = link.Get();
        // Each step down a chain multiplies the velocity by the share again; a prop already
        // knocked through another link is skipped.
        if (next && next != this && !next->smashed)
            next->Knock(carVelocity * SmashableRules::StackShare, next->Owner().Position());
    }
}

Routine FreeRoamSmashable::Respawn() {
    co_await Seconds(std::max(0.0f, respawnSeconds));
    // The test takes `home`, not the place where the prop landed. With `respawnSeconds` at 45 it
    // runs after about 45, 47, 49 seconds and so on until it passes.
    while (true) {
        const RigidBody* player = FreeRoamDirector::PlayerBody();
        const Vec3 where = player ? player->Position() : Vec3{0.0f};
        if (SmashableRules::MayRespawn(player != nullptr, where, home.position)) break;
        co_await Seconds(2.0);
    }
    Restore();
}

}  // namespace Tarmavion::FreeRoam
