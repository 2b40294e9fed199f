/*
 * Dresses the plain car with six panels and then with crash tuning, lamps, exhaust, calipers and a
 * hitch. Each panel is a child placed at its hinge, with a mesh modelled from that point. The
 * positions are in the car's own space and follow the shape from BodyOutline, so a change to the
 * body has to be carried over here.
 */
#include "content/cars/plain_car_fittings.h"

#include "content/cars/fittings.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using enum Traxvel_DetachablePart::DetachablePartType;

namespace {

/// Each is modelled about its hinge.
struct PanelMeshes {
    MeshPtr hood = MeshBuilder()
                       .Beam({}, {0, -0.055f, 0.6f}, {1.4f, 0.03f})
                       .Beam({0, -0.055f, 0.6f}, {0, -0.14f, 1.02f}, {1.4f, 0.03f})
                       .Build();
    MeshPtr trunk = MeshBuilder().Beam({}, {0, -0.015f, -0.48f}, {1.4f, 0.03f}).Build();
    MeshPtr door = MeshBuilder().RoundedBox({0, 0, -0.58f}, {0.03f, 0.58f, 1.16f}, 0.012f).Build();
    // Reaches from 0.05 left of the hinge to 1.75 right of it, so with the hinge at x = -0.85 the
    // bumper spans -0.9 to 0.9 and hangs by its left end.
    MeshPtr bumper = MeshBuilder().RoundedBox({0.85f, 0, 0}, {1.8f, 0.2f, 0.2f}, 0.06f).Build();
};

}  // namespace

void FitOutPlainCar(Traxvel_CarControllerV3& car, const MaterialPtr& paint,
                    const MaterialPtr& trim) {
    static const PanelMeshes meshes;
    Object& root = car.Owner();
    const auto panel = [&](const char* name, Vec3 hinge, const MeshPtr& mesh,
                           const MaterialPtr& material) -> Object& {
        return AddMesh(root.AddChild(name, hinge), mesh, material).Owner();
    };
    // Lies a centimetre over the body: 0.6 m ahead of the hinge the panel is at y = 0.9, where the
    // outline has 0.89.
    FitPanel(panel("Hood", {0, 0.955f, 1.0f}, meshes.hood, paint), Hood);
    FitPanel(panel("Trunk", {0, 0.975f, -1.56f}, meshes.trunk, paint), Trunk);
    FitPanel(panel("Left Door", {-0.88f, 0.61f, 0.85f}, meshes.door, paint), Door);
    FitPanel(panel("Right Door", {0.88f, 0.61f, 0.85f}, meshes.door, paint), Door);
    FitPanel(panel("Front Bumper", {-0.85f, 0.42f, 2.11f}, meshes.bumper, trim), Bumper_F);
    FitPanel(panel("Rear Bumper", {-0.85f, 0.44f, -2.11f}, meshes.bumper, trim), Bumper_R);
    TuneCrashDamage(car);

    FitFrontLamps(root, {0.86f, 0.64f, 2.14f});
    FitRearLamps(root, {0.86f, 0.74f, -2.14f});
    FitExhaust(root, {0.55f, 0.29f, -2.2f});
    FitCalipers(car, Color::Hex(0xE8B020));
    FitHitch(root, {0.0f, 0.42f, -2.36f});
}

}  // namespace Tarmavion::Content
