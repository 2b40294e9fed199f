/*
 * Builds a small lit stage and parks four roster cars in a row on it, each showing a registration
 * of a different country, before a camera tagged as the main one. The stage comes first, then
 * ParkCar runs once per plate, and everything becomes a child of the object passed in. One loop
 * index picks both the car and the plate, so the roster must hold at least four cars.
 */
#include "content/scenes/workshop/plates_bench.h"

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/roster.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using Country = VehicleRegistrationCountry;

namespace {

void AddStage(Object& top) {
    Object& ground = top.AddChild("Ground");
    // One unit thick and centred half a unit down, so its top face lies at height 0, level with
    // the drawn plane.
    ground.Add<BoxCollider>(Vec3(60.0f, 1.0f, 60.0f), Axis::Down * 0.5f);
    AddMesh(ground, MeshBuilder().Plane({}, Vec2(200.0f)).Build(),
            Material::Lit(Color::Hex(0x55575B)))
        .shadowCasting = ShadowCasting::Off;
    top.AddChild("Sun", {}, Euler(40.0f, 160.0f, 0.0f)).Add<Light>().kind = LightKind::Directional;
    top.AddChild("Sky").Add<Environment>().maxShadowDistance = 20.0f;
}

/// A car of the roster facing the camera, showing a registration of `country`.
Object& ParkCar(Object& top, int index, Vec3 at, const QRX::UserData::UserDataRegistration& reg) {
    Object& car = RosterCars()[index]->Instantiate({at, Euler(0.0f, 180.0f, 0.0f)}, &top);
    Traxvel_CarControllerV3& controller = *car.Get<Traxvel_CarControllerV3>();
    controller.canControl = false;
    controller.externalController = true;  // shows what it is given, not the saved number
    VehicleRegistrationView::Bind(car).Apply(reg);
    for (const Ref<TuningAnchor>& slot : car.Get<CarTuningAnchors>()->GetAnchors()) {
        // The remainder gives cars 0 to 3 the variants 0, 1, 2 and 0.
        if (slot->partName != "SGU") slot->ApplyVariant(index % 3, &car);
    }
    return car;
}

}  // namespace

void BuildPlatesBench(Object& top) {
    AddStage(top);
    const std::array<QRX::UserData::UserDataRegistration, 4> plates{{
        {"А777МР", "77", Country::Russia},
        {"AB123", "10", Country::Azerbaijan},
        {"AM345", "12", Country::Armenia},
        {"123ABC", "01", Country::Kazakhstan},
    }};
    // Subtracting 1.5 centres the row on the origin: the cars stand at x = -3.9, -1.3, 1.3 and
    // 3.9.
    for (int i = 0; i < 4; ++i) ParkCar(top, i, {(i - 1.5f) * 2.6f, 0.0f, 0.0f}, plates[i]);

    Object& eye = top.AddChild("Camera", {-3.0f, 2.6f, 7.5f}, LookRotation({0.35f, -0.3f, -1.0f}));
    eye.SetTag("MainCamera");
    eye.Add<Camera>().fieldOfView = 30.0f;
}

}  // namespace Tarmavion::Content
