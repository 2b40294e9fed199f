/*
 * Lays a soft dark blot on the ground under a vehicle. FitContactShadow hangs a child object on
 * the vehicle, gives it the mesh from BlotMesh and hands the renderer to ContactShadow. From then
 * on, whenever the vehicle has moved, that component looks for the ground with a ray and either
 * lays the blot on it or hides it.
 */
#include "content/cars/contact_shadow.h"

#include <utility>

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr float belowBody = 0.2f, reach = 0.7f, clearance = 0.015f;  // metres

/// Keeps its object flat on the ground under its parent, and hides it when there is none near.
/// Under a car that has never moved it stays, since a showroom's floor needs no collider.
class ContactShadow final : public Component {
public:
    Ref<MeshRenderer> blot;

private:
    // Starts 0.2 m above the vehicle's origin, so a ray 0.7 m long finds ground down to 0.5 m
    // below it.
    Vec3 RayStart() const { return Owner().Parent()->TransformPoint(Axis::Up * belowBody); }

    void OnStart() override { lastFrom = RayStart(); }

    void OnLateFrame() override {
        const Object& vehicle = *Owner().Parent();
        const Vec3 from = RayStart();
        // A turn on the spot does not move the ray's start, and needs no ray, as the blot turns
        // with its parent.
        if (from == std::exchange(lastFrom, from)) return;
        const auto ground =
            Physics::Raycast(from, -vehicle.Up(), reach, {.triggers = Triggers::Ignore});
        blot->forcedOff = !ground;
        if (!ground) return;
        // The shortest turn from the vehicle's up to the ground's normal tilts the blot on a slope
        // yet keeps the vehicle's heading.
        Owner().SetWorldPose({ground->point + ground->normal * clearance,
                              FromToRotation(vehicle.Up(), ground->normal) * vehicle.Rotation()});
    }

    Vec3 lastFrom;
};

/// Dark within the wheels, and fading to nothing just outside the body.
MeshPtr BlotMesh(const Bounds& body) {
    constexpr float fade = 0.45f, overhang = 0.12f;  // metres
    constexpr uint32_t steps = 3, count = 4 * (steps + 1);
    // The dark core ends 0.33 m inside the body, and the fade of 0.45 m carries the edge to 0.12 m
    // outside. Half the body's width and length must therefore exceed 0.33 m.
    const Vec3 core = Flat(body.extents) + Vec3(1.0f, 0.0f, 1.0f) * (overhang - fade);
    MeshBuilder mesh;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t corner = i / (steps + 1);
        // Subtracting the corner gives neighbouring corners the same angle where they meet:
        // vertices 0 to 3 turn by 0, 30, 60 and 90 degrees, and vertex 4 starts again at 90.
        const Quat turn = Euler(0.0f, 90.0f * (i - corner) / steps, 0.0f);
        const Vec3 side = glm::sign(Euler(0.0f, 45.0f + 90.0f * corner, 0.0f) * Axis::Forward);
        const Vec3 inner = Flat(body.center) + core * side;
        mesh.Paint(Colors::Black.WithAlpha(0.62f)).AddVertex(inner, Axis::Up);
        mesh.Paint(Colors::Clear).AddVertex(inner + turn * Axis::Forward * fade, Axis::Up);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t next = (i + 1) % count;
        mesh.AddFace(2 * i, 2 * i + 1, 2 * next + 1, 2 * next);
    }
    // Inner vertices have even numbers and four share each corner, so 0, 8, 16 and 24 are the
    // corners of the core.
    return mesh.AddFace(0, count / 2, count, count * 3 / 2).Build();
}

}  // namespace

void FitContactShadow(Object& vehicle, const Bounds& body) {
    static const MaterialPtr shade = [] {
        MaterialPtr material = Material::Unlit(Colors::White, Blending::Alpha);
        material->SetDepthOffset(2.0f);
        material->SetQueue(RenderQueue::Transparent - 1);
        return material;
    }();
    Object& shadow = vehicle.AddChild("Contact Shadow", Axis::Up * clearance);
    MeshRenderer& blot = AddMesh(shadow, BlotMesh(body), shade);
    blot.maxDrawDistance = 100.0f;
    shadow.Add<ContactShadow>().blot = blot;
}

}  // namespace Tarmavion::Content
