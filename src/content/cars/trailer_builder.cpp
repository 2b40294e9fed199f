/*
 * Builds trailers from sheets and hitches them to vehicles. The meshes, wheel model and materials
 * of a sheet are made once in a run and shared by the trailers built from it, while bodies,
 * colliders and joints belong to each trailer. BuildTrailer comes first, since Couple relies on
 * the joint it adds.
 */
#include <map>

#include "content/cars/car_builder.h"
#include "content/cars/fittings.h"
#include "engine/core/sheet.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/per_run.h"
#include "procedural/cars/body/bodywork.h"
#include "procedural/cars/body/wheel_model.h"
#include "vehicle_sim/trailer/truck_trailer.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

MeshPtr MeshOf(const std::vector<Solid>& solids) {
    MeshBuilder mesh;
    for (const Solid& solid : solids) AddSolid(mesh, solid);
    return mesh.Build();
}

/// Everything that the trailers of one sheet share.
struct TrailerDesign {
    explicit TrailerDesign(std::string_view asset) : sheet(Sheet::Load(asset).As<TrailerSheet>()) {}

    // Declared first because members are initialised in order of declaration, and the meshes,
    // wheel and paint below are made from it.
    TrailerSheet sheet;
    MeshPtr body = MeshOf(sheet.solids), legs = MeshOf(sheet.legs);
    WheelModel wheel{sheet.wheel};
    std::vector<MaterialPtr> materials{Material::Lit(sheet.paint, 0.7f), TrimMaterial()};
};

/// The designs read in this run, by sheet.
struct TrailerDesigns {
    std::map<std::string, const TrailerDesign> bySheet;
};

Traxvel_TruckTrailer::TrailerWheel AddWheel(Object& root, const TrailerDesign& design, Vec3 hub) {
    // A sheet lists the hubs of one side only, hence the 2. A trailer of 1600 kg with two hubs
    // puts 400 kg on each wheel, which gives a collider of 80 kg, a spring of 64000 and a damper
    // of 4800.
    const float load = design.sheet.mass / (2.0f * design.sheet.hubs.size());
    auto& collider = root.AddChild("Wheel Collider", hub).Add<WheelCollider>();
    collider.radius = design.sheet.wheel.radius;
    collider.mass = load / 5.0f;
    // Raised by half the travel, so that the wheel is at its hub when the suspension is half
    // extended.
    collider.center = Axis::Up * (collider.suspensionDistance / 2.0f);
    collider.suspensionSpring = {.spring = load * 160.0f, .damper = load * 12.0f};
    // Tyres that bite sooner than those of whatever tows it keep it from snaking.
    collider.sidewaysFriction = {.extremumSlip = 0.15f, .asymptoteValue = 0.9f, .stiffness = 1.5f};
    return {collider, design.wheel.AddTo(root, "Wheel", hub)};
}

void AddCoupling(Object& root, Vec3 position) {
    auto& joint = root.Add<ConfigurableJoint>();
    // The joint turns about the hitch object itself, so the anchor is read back from it.
    joint.anchor = FitHitch(root, position).LocalPosition();
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = JointMotion::Limited;
    joint.lowAngularXLimit.limit = -35.0f;
    joint.highAngularXLimit.limit = 35.0f;
    // The trailer may swing 65 degrees to either side, which stops it before it folds against
    // whatever tows it.
    joint.angularYLimit.limit = 65.0f;
    joint.angularZLimit.limit = 20.0f;
}

}  // namespace

void BuildTrailer(Object& root, std::string_view sheetAsset) {
    auto& designs = PerRun<TrailerDesigns>().bySheet;
    // The sheet is loaded only when its name is new to the map. The reference stays valid as
    // designs are added, because a map does not move its entries.
    const TrailerDesign& design =
        designs.try_emplace(std::string(sheetAsset), sheetAsset).first->second;
    const TrailerSheet& sheet = design.sheet;

    root.Add<RigidBody>(sheet.mass);
    Object& body = AddMesh(root.AddChild("Body"), design.body, design.materials).Owner();
    for (const Solid& solid : sheet.solids) {
        // Solids that do not collide are still seen, as the shared mesh holds them all.
        if (solid.collides) body.Add<BoxCollider>(solid.size, solid.center);
    }
    AddCoupling(root, sheet.coupling);
    FitRearLamps(root, sheet.rearLampRow);

    auto& trailer = root.Add<Traxvel_TruckTrailer>();
    trailer.brakeWhenDetached = true;
    trailer.COM = root.AddChild("COM", sheet.centerOfMass);
    trailer.legs = AddMesh(root.AddChild("Legs"), design.legs, design.materials).Owner();
    for (const Vec3& hub : sheet.hubs) {
        // Each hub makes a pair: one at x = 0.9 gets a twin at x = -0.9.
        trailer.trailerWheels.push_back(AddWheel(root, design, hub * Vec3(-1.0f, 1.0f, 1.0f)));
        trailer.trailerWheels.push_back(AddWheel(root, design, hub));
    }
}

void Couple(Object& trailer, const Object& vehicle) {
    // Read as a point in the vehicle's axes, which holds while the attach point is a direct child
    // of the vehicle.
    const Vec3 hitch = vehicle.GetInChildren<Traxvel_TrailerAttachPoint>()->Owner().LocalPosition();
    // Puts the trailer's origin below the hitch at the vehicle's own ground height. It is moved
    // before the joint is connected, so that the joint does not start out stretched.
    trailer.SetWorldPose({vehicle.TransformPoint(Flat(hitch)), vehicle.Rotation()});
    trailer.Get<ConfigurableJoint>()->connectedBody = vehicle.Get<RigidBody>();
}

}  // namespace Tarmavion::Content
