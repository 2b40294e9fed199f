/*
 * Builds three powered machines: a swinging hammer, a sliding press and a turning drum. Each gets
 * its body and locked joint from AddMachine; its builder then adds a collider, frees the one
 * motion the machine needs and adds its drive. Models are drawn around the joint, so their offsets
 * are distances from the hinge.
 */
#include "content/dev/proving_ground/site.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "vehicle_sim/props/crash_props.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

/// A heavy body that hangs from its origin, with every motion still locked.
Object& AddMachine(Site& site, std::string name, Vec3 hinge, const MeshBuilder& model, float mass) {
    Object& machine = site.top.AddChild(std::move(name), hinge);
    AddMesh(machine, model.Build(), Site::Painted());
    machine.Add<RigidBody>(mass).SetInterpolated(true);
    machine.Add<ConfigurableJoint>();
    return machine;
}

void BuildHammer(Site& site) {
    constexpr Vec3 head{0.0f, -4.0f, 0.0f}, headSize{2.2f, 1.2f, 1.2f};
    site.Gantry("HAMMER", Hammer, 13.0f, Paints::Red);
    MeshBuilder model;
    model.Paint(Paints::Steel).Cylinder({}, head, 0.12f, 8);
    model.Paint(Paints::Yellow).RoundedBox(head, headSize, 0.15f);

    Object& hammer = AddMachine(site, "Hammer", Hammer + Axis::Up * 5.0f, model, 2500.0f);
    // Only the head has a collider, not the arm. The hinge is 5 up and the head 4 below it, so at
    // rest the head's centre is 1 above the Hammer point and its underside 0.4.
    hammer.Add<BoxCollider>(headSize, head);
    hammer.Get<RigidBody>()->SetLinearDamping(0.25f);
    hammer.Get<ConfigurableJoint>()->angularZMotion = JointMotion::Free;
    // It is pushed in time with its own swing, which is that of a 4 m pendulum.
    auto& drive = hammer.Add<Traxvel_CrashHammer>();
    drive.torque = Axis::Right;
    drive.length = 1.5f;
    // A weight 4 m below its pivot swings at about sqrt(9.81 / 4) = 1.57 radians a second when the
    // swings are small. Moving the head up or down changes that, so this value has to be tuned
    // again with it.
    drive.speed = 1.45f;
}

void BuildPress(Site& site) {
    constexpr Vec3 size{5.0f, 0.8f, 5.0f};
    site.Gantry("PRESS", Press + Axis::Back * 3.0f, 7.0f, Paints::Red);
    site.Gantry("", Press + Axis::Forward * 3.0f, 7.0f, Paints::Red);
    site.Block("Press Frame", Press + Axis::Up * 6.0f, {7.0f, 1.0f, 5.7f}, Paints::Charcoal);
    MeshBuilder model;
    model.Paint(Paints::Yellow).RoundedBox({}, size, 0.1f);
    model.Paint(Paints::Steel).Cylinder({}, {0.0f, 5.2f, 0.0f}, 0.45f, 12);

    Object& press = AddMachine(site, "Press", Press + Axis::Up * 2.8f, model, 3000.0f);
    press.Add<BoxCollider>(size);
    // With gravity on, the plate's weight would pull it towards its lower stop.
    press.Get<RigidBody>()->SetUseGravity(false);
    ConfigurableJoint& guide = *press.Get<ConfigurableJoint>();
    guide.yMotion = JointMotion::Limited;
    // Counted either way from the hinge at 2.8. The plate is 0.8 thick, so its underside comes
    // down to 0.6 and its top rises to 5.0, short of the frame's underside at 5.5.
    guide.linearLimit.limit = 1.8f;
    auto& drive = press.Add<Traxvel_CrashPress>();
    drive.length = 9.0f;
    drive.speed = 1.2f;
}

void BuildShredder(Site& site) {
    constexpr float width = 7.0f, radius = 0.6f;
    constexpr int teeth = 12;
    site.Gantry("SHREDDER", Shredder, width + 0.4f, Paints::Red);
    MeshBuilder model;
    model.Paint(Paints::Charcoal)
        .Cylinder(Axis::Left * (width / 2), Axis::Right * (width / 2), radius * 0.6f, 10);
    for (int i = 0; i < teeth; ++i) {
        // Spreads the teeth evenly, with centres from -3.21 to 3.21, each turned 30 degrees
        // further than the last. Every Push needs its Pop, or the next tooth would be placed
        // relative to this one.
        model.Push(Axis::Right * (width * ((i + 0.5f) / teeth - 0.5f)), Euler(i * 30.0f, 0, 0))
            .Paint(i % 2 ? Paints::Yellow : Paints::Steel)
            .Box({}, {0.25f, radius * 1.5f, radius * 1.5f})
            .Pop();
    }

    Object& drum = AddMachine(site, "Shredder", Shredder + Axis::Up * 0.8f, model, 1500.0f);
    // One box stands in for all the teeth. Half its diagonal is 0.64, less than the hinge's height
    // of 0.8, so it clears the ground as it turns.
    drum.Add<BoxCollider>(Vec3(width, radius * 1.5f, radius * 1.5f));
    drum.Get<ConfigurableJoint>()->angularXMotion = JointMotion::Free;
    auto& drive = drum.Add<Traxvel_CrashShredder>();
    drive.direction = Axis::Right;
    drive.force = 25.0f;
}

}  // namespace

void BuildCrashRigs(Site& site) {
    BuildHammer(site);
    BuildPress(site);
    BuildShredder(site);
}

}  // namespace Tarmavion::Content::ProvingGround
