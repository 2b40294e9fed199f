/*
 * Builds exhausts, loose panels, calipers and hitches on a vehicle's object. Fixed shapes and
 * materials are made on first use and shared by later vehicles, while whatever depends on the
 * vehicle is made in each call. Most functions return what they fitted, so that the caller can
 * adjust it. FitPanel measures the panel as it stands, so its meshes must be in place before the
 * call.
 */
#include "content/cars/fittings.h"

#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/lens_flare.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/fittings/caliper.h"
#include "vehicle_sim/fittings/exhaust.h"
#include "vehicle_sim/trailer/truck_trailer.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion::Content {

using namespace engine;
using PanelType = Traxvel_DetachablePart::DetachablePartType;

namespace {

// White, so that the colours painted into the pipe and the hitch show through one shared material.
const MaterialPtr& Steel() {
    static const MaterialPtr steel = Material::Lit(Colors::White, 0.6f, 0.6f);
    return steel;
}

void AddSmoke(Object& outlet) {
    ParticleSystem& smoke = outlet.Add<ParticleSystem>();
    // Nothing comes out until emission is switched on. With 30 particles that live 0.9 s, at most
    // about 33 a second can be kept up.
    smoke.emissionEnabled = false;
    smoke.maxParticles = 30;
    smoke.startLifetime = 0.9f;
    smoke.startColor = {0.82f, 0.83f, 0.85f, 0.16f};
    smoke.endSizeScale = 4.0f;
    smoke.gravityScale = -0.05f;
    smoke.drag = 1.5f;
    smoke.fadeIn = 0.15f;
}

ParticleSystem& AddFlame(Object& outlet) {
    static const MaterialPtr fire = Material::Particle(Blending::Additive);
    ParticleSystem& flame = outlet.AddChild("Flame").Add<ParticleSystem>();
    flame.SetMaterial(fire);
    flame.emissionEnabled = false;
    // At 0.1 s of life this keeps about 22 particles alive, well under the limit of 40.
    flame.emissionRate = 220.0f;
    flame.maxParticles = 40;
    // Particles move with the outlet, so the flame does not trail behind a moving car.
    flame.worldSpace = false;
    flame.coneAngle = 4.0f;
    flame.startLifetime = 0.1f;
    flame.startSpeed = 5.0f;
    flame.startSize = 0.24f;
    flame.endSizeScale = 0.3f;

    // Half way along the flame, which at 5 m/s for 0.1 s reaches 0.5 m. The light and its flare
    // start at zero, and so are dark.
    Object& glare = flame.Owner().AddChild("Flame Light", {0.0f, 0.0f, 0.25f});
    Light& light = glare.Add<Light>();
    light.intensity = 0.0f;
    light.range = 1.5f;
    glare.Add<LensFlare>().brightness = 0.0f;
    return flame;
}

/// How a loose panel swings: about which axis, between which angles, and how the wind lifts it.
struct Swing {
    Vec3 axis;
    float low, high;  ///< degrees
    Vec3 windTorque;
};

/// `middle` is that of the panel, seen from its hinge; `side` is that of the vehicle it is on.
Swing SwingOf(PanelType type, Vec3 middle, float side) {
    switch (type) {
        case PanelType::Hood: return {Axis::Left, 0.0f, 28.0f, Axis::Left * 14.0f};
        case PanelType::Trunk: return {Axis::Right, 0.0f, 45.0f, Axis::Right * 8.0f};
        case PanelType::Door: return {Axis::Down * side, 0.0f, 50.0f, {}};
        // The free end sags by up to 6 degrees whichever end is the hinge: if the middle lies
        // toward +x, a turn about Back takes that end down.
        default: return {Axis::Back * Sign(middle.x), 0.0f, 6.0f, {}};
    }
}

}  // namespace

Traxvel_Exhaust& FitExhaust(Object& vehicle, Vec3 tip) {
    // Runs 0.3 m forward from the tip. The black disc stands 2 mm behind the end, so that it does
    // not flicker against the pipe's own.
    static const MeshPtr pipe = MeshBuilder()
                                    .Paint(Color::Hex(0xB9BCC2))
                                    .Cylinder({0, 0, 0.3f}, {}, 0.045f, 10)
                                    .Paint(Colors::Black)
                                    .Disc({0, 0, -0.002f}, Axis::Back, 0.036f, 10)
                                    .Build();
    Object& tailPipe = vehicle.AddChild("Tail Pipe", tip);
    AddMesh(tailPipe, pipe, Steel()).shadowCasting = ShadowCasting::Off;

    // Turned about, so that the outlet's forward axis points out behind the vehicle.
    Object& outlet = tailPipe.AddChild("Exhaust", {}, Euler(0.0f, 180.0f, 0.0f));
    AddSmoke(outlet);
    Traxvel_Exhaust& exhaust = outlet.Add<Traxvel_Exhaust>();
    exhaust.flame = AddFlame(outlet);
    exhaust.flameColor = {1.0f, 0.42f, 0.1f};
    exhaust.boostFlameColor = {0.25f, 0.45f, 1.0f};
    exhaust.minSize = 0.12f;
    exhaust.maxSize = 0.22f;
    exhaust.minSpeed = 0.5f;
    exhaust.maxSpeed = 1.6f;
    return exhaust;
}

Traxvel_DetachablePart& FitPanel(Object& panel, PanelType type) {
    constexpr Vec3 thinnest{0.04f};
    // World bounds brought into the panel's axes. A panel that is turned away from the world's
    // axes at this moment would get a box larger than itself.
    const Bounds shape = Traxvel_GetBounds::Combined(panel).Transformed(panel.WorldToLocal());
    // Sheet metal would make too thin a box: a panel 1 cm thick gets 4 cm. The collider starts
    // switched off.
    panel.Add<BoxCollider>(glm::max(shape.Size(), thinnest), shape.center).SetEnabled(false);

    Traxvel_DetachablePart& part = panel.Add<Traxvel_DetachablePart>();
    part.partType = type;
    // The type is set before Reset, and the centre of mass and the joint are used only after it;
    // keep this order.
    part.Reset();
    part.COM->SetLocalPosition(shape.center);

    // The side is read from the panel's local position, so the panel must be placed in the
    // vehicle's axes.
    const Swing swing = SwingOf(type, shape.center, Sign(panel.LocalPosition().x));
    ConfigurableJoint& hinge = *part.Joint();
    hinge.axis = swing.axis;
    // The second axis must not be parallel to the first, and a door's first axis is already
    // vertical.
    hinge.secondaryAxis = type == PanelType::Door ? Axis::Forward : Axis::Up;
    hinge.angularXMotion = JointMotion::Limited;
    hinge.lowAngularXLimit = {swing.low, 0.3f};
    hinge.highAngularXLimit = {swing.high, 0.3f};
    part.addTorqueAfterLoose = swing.windTorque;
    return part;
}

// A flat hit counts at the middle of the nose, so the reach must span half the car's width.
void TuneCrashDamage(Traxvel_CarControllerV3& car) {
    car.damage.lightDamageRadius = 1.1f;
    car.damage.lightDamageMultiplier = 4.0f;
    car.damage.partDamageRadius = 1.0f;
    car.damage.partDamageMultiplier = 9.0f;
}

void FitCalipers(Traxvel_CarControllerV3& car, Color paint, float offset) {
    // Drawn for a wheel of radius 1 and scaled to the real one below. The outline reaches about
    // 0.58 from the hub, which is 0.17 m in a wheel of 0.3 m.
    static const MeshPtr block = MeshBuilder()
                                     .Push({}, Euler(0, 0, 90))
                                     .Extrude({{-0.14f, -0.36f},
                                               {-0.16f, -0.5f},
                                               {0.08f, -0.57f},
                                               {0.32f, -0.45f},
                                               {0.26f, -0.31f}},
                                              -0.1f, 0.1f)
                                     .Build();
    const MaterialPtr enamel = Material::Lit(paint);

    // They hang from the car and not from the wheels, so a wheel's spin does not carry them round.
    Object& calipers = car.Owner().AddChild("Calipers");
    for (Traxvel_WheelCollider* wheel : car.Owner().GetAllInChildren<Traxvel_WheelCollider>()) {
        const WheelCollider& collider = wheel->WheelCollider();
        const Vec3 outward = wheel->IsLeftSide() ? Axis::Left : Axis::Right;
        // Half the suspension's travel below the collider's origin: 0.1 m for a travel of 0.2 m.
        const Vec3 hubAtRest = Axis::Down * (collider.suspensionDistance / 2.0f);

        Object& caliper = calipers.AddChild("Caliper " + wheel->Owner().Name());
        caliper.SetPosition(wheel->Owner().TransformPoint(hubAtRest + outward * offset));
        caliper.SetLocalScale(Vec3(collider.radius));
        MeshRenderer& model = AddMesh(caliper, block, enamel);

        model.shadowCasting = ShadowCasting::Off;
        model.maxDrawDistance = 14.0f;
        caliper.Add<Traxvel_Caliper>().wheelCollider = wheel;
    }
}

Object& FitHitch(Object& vehicle, Vec3 position) {
    static const MeshPtr ball = MeshBuilder()
                                    .Paint(Color::Hex(0x8E9299))
                                    .Sphere({}, 0.04f, 8)
                                    .Paint(Color::Hex(0x26272B))
                                    .Cylinder({}, {0, -0.08f, 0}, 0.022f, 6)
                                    .Beam({0, -0.08f, -0.03f}, {0, -0.08f, 0.35f}, {0.06f, 0.04f})
                                    .Build();
    // The neck points forward from a tail, and backward from a trailer's nose.
    Object& hitch = vehicle.AddChild("Hitch", position, Euler(0, position.z < 0.0f ? 0 : 180, 0));
    AddMesh(hitch, ball, Steel()).shadowCasting = ShadowCasting::Off;
    // Rays that look for the ground or for obstacles should not stop at the coupling box.
    hitch.SetLayer(Layers::IgnoreRaycast);
    // Centred on the ball. Two level boxes of this size still touch when their heights differ by
    // just under 0.5 m.
    hitch.Add<BoxCollider>(Vec3(0.5f, 0.5f, 0.15f)).SetTrigger(true);
    hitch.Add<Traxvel_TrailerAttachPoint>();
    return hitch;
}

}  // namespace Tarmavion::Content
