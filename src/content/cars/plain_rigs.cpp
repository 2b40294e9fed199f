/*
 * Builds a police car from its sheet, and places a trailer at a vehicle's hitch.
 */
#include "content/cars/plain_rigs.h"

#include "content/cars/fittings.h"
#include "content/cars/plain_car.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle_sim/trailer/truck_trailer.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Color Livery = Color::Hex(0x1F4FA8);

}  // namespace

void BuildPoliceCar(Object& root) {
    const CarModel model = BuildCar(root, "cars/police_car.json");
    // Lowered by 1.5 cm, so that the bar sits in the roof rather than just on it.
    FitSirenBar(root, model.roofTop + Axis::Down * 0.015f);
}

void Couple(Object& trailer, const Object& vehicle) {
    // The attach point must be a direct child of the vehicle, as its local position is read in the
    // vehicle's space. Flat drops the height: a hitch at (0, 0.42, -2.36) puts the trailer's
    // origin at (0, 0, -2.36).
    const Vec3 hitch = vehicle.GetInChildren<Traxvel_TrailerAttachPoint>()->Owner().LocalPosition();
    trailer.SetWorldPose({vehicle.TransformPoint(Flat(hitch)), vehicle.Rotation()});
    trailer.Get<ConfigurableJoint>()->connectedBody = vehicle.Get<RigidBody>();
}

}  // namespace Tarmavion::Content
