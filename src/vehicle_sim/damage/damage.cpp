/*
 * Turns a collision or a ray hit into a blow and shares it out among the car's meshes, wheels,
 * panels and lamps. Both entry points end in Strike, which scales the impulse, drops weak hits and
 * runs the damage steps that are switched on. The mesh and wheel steps store target positions, and
 * TickDamage later moves the vertices and wheels there; panels and lamps are told at once.
 * Initialize must come first, because Strike does nothing without a car.
 */
#include "vehicle_sim/damage/damage.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float impulsePerDamageUnit = 10000.0f;  // N·s
constexpr float referenceMass = 1000.0f;          // kg; a heavier body does more harm
constexpr float hardestBlow = 10.0f;
constexpr float reachWithoutCollider = 1.0f;  // metres
constexpr float looseWheelMass = 20.0f;       // kg

template <class T>
bool IsActive(const Ref<T>& component) {
    return component && component->Owner().ActiveSelf();
}

/// 1 at the point of contact, and 0 from `radius` on.
float Falloff(float distance, float radius) {
    // With a radius of 0.5, a distance of 0.25 gives 0.5. Testing the radius first avoids a
    // division by zero.
    return radius > 0.0f ? 1.0f - Clamp01(distance / radius) : 0.0f;
}

float DistanceToBounds(const Collider& collider, Vec3 point) {
    // A point inside the bounds is its own closest point, so the distance is 0 and the blow lands
    // at full strength.
    return Distance(collider.ShapeBounds().ClosestPoint(point), point);
}

void AddHull(Object& wheel) {
    const MeshRenderer* tyre = Traxvel_GetBounds::FetchBiggestMesh(wheel);
    if (!tyre) return;

    Object& hull = wheel.AddChild("Mesh Collider");
    hull.SetPosition(Traxvel_GetBounds::FetchBoundsCenter(wheel));
    std::vector<Vec3> corners;
    for (const Vertex& vertex : tyre->mesh->Vertices()) {
        // The points pass through world space because the hull sits at the centre of the wheel's
        // bounds, not at the tyre's own origin.
        corners.push_back(
            hull.InverseTransformPoint(tyre->Owner().TransformPoint(vertex.position)));
    }
    hull.Add<MeshCollider>(std::make_shared<CollisionMesh>(std::move(corners)), true);
}

}  // namespace

void Traxvel_Damage::Initialize(Traxvel_CarControllerV3& car) {
    carController = car;
    // A car set up by hand that wants dents has to switch this on again after Initialize and fill
    // the list with FetchMeshes, since meshes are not gathered below.
    meshDeformation = false;
    if (!automaticInstallation) return;

    const Object& root = car.Owner();
    if (lightDamage) FetchLights(root.GetAllInChildren<Traxvel_Light>());
    if (partDamage) FetchParts(root.GetAllInChildren<Traxvel_DetachablePart>());
    if (wheelDamage) FetchWheels(root.GetAllInChildren<Traxvel_WheelCollider>());
}

void Traxvel_Damage::FetchMeshes(const std::vector<MeshRenderer*>& all) {
    meshFilters.assign(all.begin(), all.end());
}

void Traxvel_Damage::FetchLights(const std::vector<Traxvel_Light*>& all) {
    lights.assign(all.begin(), all.end());
}

void Traxvel_Damage::FetchParts(const std::vector<Traxvel_DetachablePart*>& all) {
    detachableParts.assign(all.begin(), all.end());
}

void Traxvel_Damage::FetchWheels(const std::vector<Traxvel_WheelCollider*>& all) {
    wheels.assign(all.begin(), all.end());
}

void Traxvel_Damage::ProcessOnCollision(const Collision& collision) {
    if (!Layers::Contains(damageFilter, collision.collider->Owner().Layer())) return;

    Vec3 middle;
    for (const ContactPoint& contact : collision.contacts) {
        middle += contact.point / static_cast<float>(collision.contacts.size());
    }
    Strike(middle, Length(collision.impulse), collision.collider);
}

// Unlike a collision, a ray hit is not tested against damageFilter.
void Traxvel_Damage::ProcessOnCollisionWithRay(const RaycastHit& hit, float impulse) {
    Strike(hit.point, impulse, hit.collider);
}

void Traxvel_Damage::Strike(Vec3 point, float impulse, const Collider* other) {
    if (!carController || !carController->useDamage) return;

    impulse /= impulsePerDamageUnit;
    // An impulse of 20000 N·s counts as 2 against scenery without a body, and as 3 against a body
    // of 1500 kg.
    if (const RigidBody* body = other ? other->AttachedBody() : nullptr) {
        impulse *= body->Mass() / referenceMass;
    }
    // The second test still drops an empty hit when the minimum is set to 0.
    if (impulse < txMinimumCollisionImpulse || impulse <= 0.0f) return;

    // A new hit cancels a repair in progress, which has to be asked for again.
    repairNow = false;
    repaired = false;
    txDeformingNow = true;

    const Object& root = carController->Owner();
    // The cap comes after the mass scaling, so a heavy body cannot push a blow past 10. The
    // direction runs from the contact toward the car's origin and is kept in the car's axes, so it
    // can be added to wheel positions as it is.
    const Blow blow{std::min(impulse, hardestBlow), point,
                    root.InverseTransformDirection(Normalized(root.Position() - point))};
    if (meshDeformation) DamageMeshes(blow);
    if (wheelDamage) DamageWheels(blow);
    if (partDamage) DamageParts(blow);
    if (lightDamage) DamageLights(blow);
}

void Traxvel_Damage::DamageMeshes(const Blow& blow) {
    SnapshotMeshes();
    const Vec3 inward = carController->Owner().TransformDirection(blow.direction);
    for (size_t i = 0; i < meshFilters.size(); ++i) {
        if (!IsActive(meshFilters[i]) || !meshFilters[i]->mesh) continue;
        const MeshRenderer& filter = *meshFilters[i];
        // This looks at the vertices as they are drawn now, and spares a mesh out of reach the
        // loop below.
        if (Distance(ProcessNearestVertex(filter, blow.point), blow.point) > damageRadius) continue;

        const Vec3 center = filter.Owner().InverseTransformPoint(blow.point);
        const Vec3 push = filter.Owner().InverseTransformDirection(inward) *
                          (blow.impulse * damageMultiplier / 10.0f);
        for (auto& [original, damaged] : meshData[i]) {
            // The push builds on the stored target, so blows add up even while the mesh is still
            // easing. At the contact point, an impulse of 3 with a multiplier of 1 moves a vertex
            // by 0.3.
            damaged += push * Falloff(Distance(center, damaged), damageRadius);
            if (maximumDamage > 0.0f) {
                // The limit is measured from the original place, so repeated blows cannot deepen a
                // dent beyond it.
                damaged = original + ClampLength(damaged - original, maximumDamage);
            }
        }
    }
}

void Traxvel_Damage::DamageWheels(const Blow& blow) {
    SnapshotWheels();
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (!IsActive(wheels[i])) continue;
        const float distance = DistanceToBounds(wheels[i]->WheelCollider(), blow.point);
        if (distance >= wheelDamageRadius) continue;

        auto& [original, damaged] = wheelData[i];
        // A blow of 10 right at the wheel bends it by 10 / 30, about 0.33. A second one in the
        // same direction makes 0.67, which passes the default limit of 0.5 and takes the wheel
        // off. The target itself is not clamped.
        damaged += blow.direction * (wheelDamageMultiplier * blow.impulse / 30.0f *
                                     Falloff(distance, wheelDamageRadius));
        const bool tooFar = maximumDamage > 0.0f && Distance(damaged, original) > maximumDamage;
        if (tooFar && wheelDetachment) ProcessDetachWheel(*wheels[i]);
    }
}

void Traxvel_Damage::DamageParts(const Blow& blow) {
    for (const Ref<Traxvel_DetachablePart>& part : detachableParts) {
        if (!IsActive(part)) continue;
        if (part->partCollider) {
            const float distance = DistanceToBounds(*part->partCollider, blow.point);
            if (distance > partDamageRadius) continue;
            part->ProcessOnCollision(blow.impulse * partDamageMultiplier *
                                     Falloff(distance, partDamageRadius));
        } else if (Distance(part->Owner().Position(), blow.point) < reachWithoutCollider) {
            // With no collider to measure from, the panel takes the whole impulse, without
            // multiplier or falloff.
            part->ProcessOnCollision(blow.impulse);
        }
    }
}

void Traxvel_Damage::DamageLights(const Blow& blow) {
    for (const Ref<Traxvel_Light>& lamp : lights) {
        // Lamps have no falloff: one within the radius takes the full blow, and one outside it
        // takes nothing.
        if (IsActive(lamp) && Distance(lamp->Owner().Position(), blow.point) < lightDamageRadius) {
            lamp->ProcessOnCollision(blow.impulse * lightDamageMultiplier);
        }
    }
}

void Traxvel_Damage::ProcessDetachWheel(Traxvel_WheelCollider& wheel) {
    if (!carController || !wheel.Owner().ActiveSelf()) return;

    // A wheel can be detached without a blow before it. RepairWheels handles just the wheels that
    // have a snapshot, so one is taken here.
    SnapshotWheels();
    wheel.Owner().SetActive(false);
    // TickRepair tests this flag too, so a wheel lost without crash damage is still put back.
    carController->TxESPBroken = true;
    if (!wheel.wheelModel) return;

    std::unique_ptr<Object> copy = wheel.wheelModel->CopyVisuals();
    // The copy is about to hang at the top of the scene, so the model's world pose becomes its
    // local pose.
    copy->SetLocalPose(wheel.wheelModel->WorldPose());
    copy->SetActive(true);
    Object& loose = Scenes::Active().Top().Adopt(std::move(copy));
    loose.Add<RigidBody>(looseWheelMass).SetInterpolated(true);
    AddHull(loose);
}

Vec3 Traxvel_Damage::ProcessNearestVertex(const MeshRenderer& filter, Vec3 point) {
    const Object& object = filter.Owner();
    // std::ranges::min needs at least one element, so an empty mesh answers with the object's
    // position.
    if (!filter.mesh || filter.mesh->Vertices().empty()) return object.Position();

    const Vec3 local = object.InverseTransformPoint(point);
    const auto distance = [&](const Vertex& v) { return DistanceSquared(v.position, local); };
    return object.TransformPoint(std::ranges::min(filter.mesh->Vertices(), {}, distance).position);
}

}  // namespace Tarmavion
