/*
 * Sets up crush training on the city's flat lot. AddCrushKit looks up the lot on the map and the
 * shared HUD in the scene, then adds one object at the lot's pose that carries a CrushMode, wired
 * to the car, camera, controls and level catalogue it works with.
 */
#include "content/crush/crush_kit.h"

#include "content/crush/crush_course_kit.h"
#include "content/crush/crush_levels.h"
#include "content/scenes/driving_kit.h"
#include "engine/ui/canvas.h"
#include "modes/crush/crush_mode.h"
#include "modes/training/parking_training_hud.h"
#include "shell/city_map.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_views/cameras/driving_camera.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Content {

using namespace engine;

void AddCrushKit(Object& top, const CityMap& map, const DrivingKit& kit) {
    const CityPlace* lot = map.FindPlace("flat_lot");
    // Both trainings show the one training HUD, which parking training's kit builds.
    ParkingTrainingHud* hud = top.GetInChildren<ParkingTrainingHud>(Inactive::Include);
    // Nothing is added if the city has no such lot or the HUD is not there yet, so parking
    // training's kit has to run first.
    if (!lot || !hud) return;
    Object& root = top.AddChild("Crush Training", lot->pose.position);
    root.SetRotation(lot->pose.rotation);
    root.AddWith<CrushMode>([&](CrushMode& mode) {
        mode.catalog = CrushCatalog();
        mode.trainingCar = TarmavionVehicleRoster::TryGet(0);
        mode.drivingCamera = kit.camera;
        // GetOrAdd reuses a group that the controls already have.
        mode.controls = kit.hud.controls.Object().GetOrAdd<ui::CanvasGroup>();
        mode.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
        // The scene's own pause and switches give way to the training's pause and view buttons.
        if (Object* pause = top.Find("Pause Screen")) mode.hiddenControls.emplace_back(*pause);
        mode.hiddenControls.emplace_back(kit.hud.switches.Object());
        mode.hud = *hud;
        mode.boostEffectTemplate = CrushKit::BoostJets();
    });
}

}  // namespace Tarmavion::Content
