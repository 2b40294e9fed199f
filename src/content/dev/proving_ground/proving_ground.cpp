/*
 * Builds the whole test scene as a coroutine that hands back its progress after each area. The
 * areas put their scenery into one Site, whose Finish then turns the gathered meshes into
 * renderers, so it has to follow the last area. The Site lives in the coroutine across the yields,
 * but `top` is held by reference and must outlive the build.
 */
#include "content/dev/proving_ground/proving_ground.h"

#include "content/cars/air_suspension_fittings.h"
#include "content/cars/camera_fittings.h"
#include "content/cars/car_builder.h"
#include "content/cars/plain_car.h"
#include "content/dev/proving_ground/driver_dummies.h"
#include "content/dev/proving_ground/site.h"
#include "content/dev/proving_ground/spare_gear.h"
#include "content/dev/proving_ground/test_bench.h"
#include "content/scenes/driving_kit.h"
#include "engine/scene/object.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace ProvingGround;

namespace {

void BuildPlayerCar(Object& root) {
    root.SetTag("Player");
    Traxvel_CarControllerV3& car = BuildPlainCar(root, Color::Hex(0x1C8FB8));
    // Shared by the camera mounts and the spare gear, so that the gauges stay in front of the
    // cockpit view if the eyes are moved.
    constexpr Vec3 eyes{0.0f, 1.3f, 0.9f};
    FitCameraMounts(car, eyes);
    FitSpareGear(car, eyes);
    FitAirSuspension(car);
    car.txUseNOS = true;
    car.useFuelConsumption = true;
    car.fuelConsumptionRate = 0.02f;
}

}  // namespace

SceneBuild BuildProvingGround(Object& top) {
    Traxvel_Settings::Instance().txUseTelemetry = true;
    const DrivingKit kit = AddDrivingKit(top, {Start + Vec3(0.0f, 2.5f, -6.0f)});
    kit.manager.useRecord = true;
    AddTestBench(kit.hud);

    Site site(top);
    constexpr std::array areas{BuildLandscape, BuildStraight,    BuildApron,
                               BuildCrashRigs, BuildRoughGround, BuildPark};
    for (size_t i = 0; i < areas.size(); ++i) {
        areas[i](site);
        // Six areas give 1/7 to 6/7; the last seventh stands for the work after the loop.
        co_yield (i + 1.0f) / (areas.size() + 1.0f);
    }
    site.Finish();
    AddDriverDummies(top.AddChild("Dummies", Flat(Start) + Vec3(13.5f, 0.0f, 11.0f),
                                  Euler(0.0f, -110.0f, 0.0f)));

    site.AddVehicle("Trailer", {ParkedTrailer},
                    [](Object& root) { BuildTrailer(root, CarTrailerSheet); });
    site.AddVehicle("Player Car", {Start}, BuildPlayerCar);
}

}  // namespace Tarmavion::Content
