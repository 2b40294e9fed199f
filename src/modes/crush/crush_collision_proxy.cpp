/*
 * Builds a kinematic double of the car's body from its colliders and drives it to the pose the car
 * should reach in the coming step. Contacts of the double are reported to the owner, after which
 * loose debris is pushed out of the car's shapes and pieces lying on top are nudged sideways.
 * Separation measures against the car's present pose, rebuilt from the stored local poses, and not
 * against the double's pose ahead of it. Create must fill the shapes before any of this works.
 */
#include "modes/crush/crush_collision_proxy.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_vehicle_impact.h"

using namespace engine;

namespace Tarmavion {

namespace {

/// A copy of one of the car's shapes on `copy`; false for a kind the proxy cannot copy.
bool CopyShape(const Collider& source, Object& copy, const PhysicMaterialPtr& material) {
    Collider* made = nullptr;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&source)) {
        // The clearance is in world metres but a box size is in local units, hence the division.
        // At scale 2 the box grows by 0.08 / 2 = 0.04 local, which is 0.08 m in the world, or 0.04
        // m on each side. The floor of 1e-4 avoids dividing by zero on a flattened axis.
        const Vec3 scale = glm::abs(copy.WorldScale());
        const Vec3 grow =
            Vec3(2.0f * CrushCollisionProxy::Clearance) / glm::max(scale, Vec3(1e-4f));
        made = &copy.Add<BoxCollider>(box->Size() + grow, box->Center());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&source)) {
        made = &copy.Add<SphereCollider>(sphere->Radius(), sphere->Center());
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&source)) {
        made = &copy.Add<CapsuleCollider>(capsule->Radius(), capsule->Height(), capsule->Center(),
                                          capsule->Direction());
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&source);
               mesh && mesh->IsConvex() && mesh->Mesh()) {
        // A convex mesh is replaced by its local bounding box, which may reach past the hull at
        // the corners and gets no added clearance. Other meshes leave nothing made, and the caller
        // then drops the child.
        const Bounds bounds = mesh->Mesh()->LocalBounds();
        made = &copy.Add<BoxCollider>(bounds.Size(), bounds.center);
    }
    if (made) made->SetMaterial(material);
    return made != nullptr;
}

/// How far `piece`, standing at `at`, must move along `way` to be clear of `shape`: the smallest
/// shift, found by halving, after which they overlap by no more than the proxy lets pass.
float ClearanceAlong(const Collider& piece, const Pose& at, const Collider& shape,
                     const Pose& shapePose, Vec3 way) {
    float inside = 0.0f;
    float outside =
        Length(shape.WorldBounds().Size()) + Length(piece.WorldBounds().Size());  // always clear
    // Eight halvings leave a car-sized reach a few centimetres over, never short.
    for (int step = 0; step < 8; ++step) {
        // The shift sought stays between the two bounds, and the upper one is returned so that the
        // error is on the far side. A reach of 8 m narrows to 8 / 256, about 3 cm.
        const float middle = (inside + outside) * 0.5f;
        const std::optional<Penetration> overlap = Physics::ComputePenetration(
            piece, {at.position + way * middle, at.rotation}, shape, shapePose);
        (overlap && overlap->depth > CrushCollisionProxy::DeepOverlap ? inside : outside) = middle;
    }
    return outside;
}

}  // namespace

CrushCollisionProxy& CrushCollisionProxy::Create(CrushVehicleImpact& owner, RigidBody& vehicle,
                                                 std::span<Collider* const> sources, int layer) {
    Object& object = Object::Create("Crush Destruction Proxy");
    object.SetLayer(layer);
    object.SetWorldPose({vehicle.Position(), vehicle.Rotation()});
    CrushCollisionProxy& proxy = object.Add<CrushCollisionProxy>();
    // The owner is a plain pointer that the contact callbacks use unchecked, so it must outlive
    // the proxy. The vehicle is held by a Ref and tested before use.
    proxy.owner = &owner;
    proxy.vehicle = vehicle;
    proxy.body = &object.Add<RigidBody>(1.0f);
    proxy.body->SetKinematic(true);
    proxy.body->SetUseGravity(false);
    proxy.body->SetContinuous(true);
    // Every layer but its own is excluded, so the double does not push the car or the ground on
    // other layers.
    proxy.body->SetExcludedLayers(~Layers::Mask(layer));
    proxy.debrisMaterial = std::make_shared<PhysicMaterial>(PhysicMaterial{
        .name = "Crush debris slide",
        .staticFriction = 0.0f,
        .dynamicFriction = 0.0f,
        .bounciness = 0.0f,
        .frictionCombine = CombineMode::Minimum,
        .bounceCombine = CombineMode::Minimum,
    });

    for (Collider* source : sources) {
        // Wheels are left out, and so are shapes attached to another body, which would not move
        // rigidly with this one.
        if (!source || source->IsTrigger() || dynamic_cast<WheelCollider*>(source) ||
            source->AttachedBody() != &vehicle || !source->Enabled() ||
            !source->Owner().ActiveInHierarchy()) {
            continue;
        }
        const Object& from = source->Owner();
        Object& child = object.AddChild(std::string(from.Name()));
        child.SetLayer(layer);
        child.SetWorldPose(from.WorldPose());
        // Pose and scale must be set before the shape is copied, because the box clearance is
        // worked out from the child's world scale.
        child.SetLocalScale(from.WorldScale());
        if (!CopyShape(*source, child, proxy.debrisMaterial)) {
            LogError("Unsupported Crush proxy collider: {}", source->KindName());
            child.Destroy();
        }
    }
    // This is the inverse of the proxy's pose, so the products below are each shape's pose
    // relative to the body. Both lists share one index, which SeparateDebris relies on.
    const Pose inverse{Inverse(object.Rotation()) * -object.Position(), Inverse(object.Rotation())};
    for (Collider* shape : object.GetAllInChildren<Collider>()) {
        proxy.shapes.push_back(shape);
        proxy.localPoses.push_back(inverse * shape->Owner().WorldPose());
    }
    return proxy;
}

void CrushCollisionProxy::SnapTo(const RigidBody& car) {
    body->Teleport({car.Position(), car.Rotation()});
}

void CrushCollisionProxy::Follow(const RigidBody& car) {
    const float dt = Time::Step();
    // After a jump of more than 5 m, such as a reset of the car, the body is teleported first, so
    // that the move below does not sweep through all that lies between.
    if (Distance(body->Position(), car.Position()) > 5.0f) SnapTo(car);
    // At 20 m/s and a step of 0.02 s the target lies 0.4 m ahead of the car.
    body->MovePosition(car.Position() + car.Velocity() * dt);
    const Vec3 spin = car.AngularVelocity();
    const float rate = Length(spin);
    // The axis is the spin divided by its length, so a nearly still car keeps its rotation instead
    // of dividing by zero. The turn is applied on the left because the spin is in world axes.
    body->MoveRotation(rate > 0.001f ? AngleAxis(rate * dt * RadToDeg, spin / rate) * car.Rotation()
                                     : car.Rotation());
}

void CrushCollisionProxy::OnTriggerEnter(Collider& other) {
    // The hit is reported first because SeparateDebris ignores triggers: it acts here only if the
    // collider has become solid by then.
    owner->HitTarget(other);
    SeparateDebris(other);
}

void CrushCollisionProxy::OnCollisionEnter(const Collision& collision) {
    owner->HitDebris(collision);
    SeparateDebris(*collision.collider);
    SlideOffCar(collision);
}

void CrushCollisionProxy::OnCollisionStay(const Collision& collision) {
    SeparateDebris(*collision.collider);
    SlideOffCar(collision);
}

// Moves a loose piece out of the car's shapes. Leaving one shape can press it into another, so up
// to four passes add to a single offset, and the body is moved once at the end.
void CrushCollisionProxy::SeparateDebris(Collider& other) {
    RigidBody* rb = other.AttachedBody();
    if (other.IsTrigger() || !rb || rb->IsKinematic() || !vehicle) return;
    if (!owner->IsStructureDebris(other)) return;
    const RigidBody& car = *vehicle;

    // The piece as the physics last placed it, which its object may trail.
    const Object& bodyObject = rb->Owner();
    const Quat turn = rb->Rotation() * Inverse(bodyObject.Rotation());
    const Pose piece{rb->Position() + turn * (other.Owner().Position() - bodyObject.Position()),
                     turn * other.Owner().Rotation()};
    const Pose carPose{car.Position(), car.Rotation()};

    Vec3 offset(0.0f);
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Pose shapePose = carPose * localPoses[i];
            const Pose at{piece.position + offset, piece.rotation};
            const std::optional<Penetration> overlap =
                Physics::ComputePenetration(other, at, *shapes[i], shapePose);
            // Shallow overlaps are left to the ordinary contact response.
            if (!overlap || overlap->depth <= DeepOverlap) continue;
            Vec3 out = overlap->direction;
            float depth = overlap->depth;
            if (out.y < 0.0f) {
                // Never down: a piece under the car would be pressed through the paving. It
                // leaves from under the car sideways, on its own side.
                out = car.Rotation() * Axis::Right * SideOf(car, at.position, *rb);
                // The depth found above holds only for the original direction, so it is measured
                // anew along the sideways one.
                depth = ClearanceAlong(other, at, *shapes[i], shapePose, out);
            }
            offset += out * (depth + 0.005f);
            moved = true;
            // Only the speed at which the piece closes on the car is removed. If the car pushes at
            // 15 m/s along the way out and the piece is at rest, closing is -15 and the piece ends
            // up with 15 m/s that way.
            const Vec3 relative = rb->Velocity() - car.PointVelocity(piece.position + offset);
            const float closing = Dot(relative, out);
            if (closing < 0.0f) rb->SetVelocity(rb->Velocity() - out * closing);
        }
        if (!moved) break;
    }
    if (Length(offset) > 0.001f) rb->SetPosition(rb->Position() + offset);
}

float CrushCollisionProxy::SideOf(const RigidBody& car, Vec3 point, const RigidBody& piece) {
    const float along = Dot(point - car.WorldCenterOfMass(), car.Rotation() * Axis::Right);
    // Within 5 cm of the middle the sign could flip from step to step, so the piece's identity
    // gives a lasting choice instead.
    if (std::abs(along) > 0.05f) return Sign(along);
    return piece.Id() % 2 ? -1.0f : 1.0f;  // square in the middle: its identity picks a side
}

void CrushCollisionProxy::SlideOffCar(const Collision& collision) {
    RigidBody* piece = collision.body;
    if (!piece || piece->IsKinematic() || !vehicle || collision.contacts.empty()) return;
    if (!owner->IsStructureDebris(*collision.collider)) return;
    const RigidBody& car = *vehicle;
    const Vec3 up = car.Rotation() * Axis::Up;
    const Vec3 above = piece->WorldCenterOfMass() - car.WorldCenterOfMass();
    if (Dot(above, up) < 0.15f) return;
    // One contact whose normal lies within about 63 degrees of the car's downward axis is enough;
    // scrapes along the sides do not count.
    const bool pressesDown = std::ranges::any_of(
        collision.contacts,
        [&](const ContactPoint& contact) { return Dot(contact.normal, up) <= -0.45f; });
    if (!pressesDown) return;

    const double now = Time::StepTime();
    // A piece may touch several shapes in one step but must be pushed only once. The list starts
    // over when the step time changes, and once it is full further pieces get no push in that
    // step. Its pointers are only compared, never followed.
    if (now != slidingStep) {
        slidingStep = now;
        slidingCount = 0;
    }
    const auto end = slidingPieces.begin() + slidingCount;
    if (std::find(slidingPieces.begin(), end, piece) != end ||
        slidingCount == static_cast<int>(slidingPieces.size())) {
        return;
    }
    slidingPieces[slidingCount++] = piece;

    const Vec3 side =
        car.Rotation() * Axis::Right * SideOf(car, piece->WorldCenterOfMass(), *piece);
    const Vec3 centre = piece->WorldCenterOfMass();
    const float relative = Dot(piece->Velocity() - car.PointVelocity(centre), side);
    // With a step of 0.02 s the gain is at most 0.05 m/s. A piece already sliding at 1.58 m/s gets
    // only the remaining 0.02, and a faster one is not slowed.
    const float change = std::min(Time::Step() * SlideAcceleration, MaximumSlideSpeed - relative);
    if (change > 0.0f) piece->AddForce(side * change, ForceMode::VelocityChange);
}

}  // namespace Tarmavion
