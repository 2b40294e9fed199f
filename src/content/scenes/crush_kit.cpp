/*
 * Sets up destruction training in the city: it places the mode at the pose of the flat lot, fills
 * it from the driving kit and a HUD already in the scene, and adds its level catalog and boost
 * effect.
 */
#include "content/scenes/crush_kit.h"

#include "content/scenes/parking_training_kit.h"
#include "modes/crush/crush_mode.h"
#include "modes/crush/kit/crush_course_kit.h"
#include "modes/crush/kit/crush_levels.h"
#include "modes/training/parking_training_hud.h"
#include "shell/city_map.h"

namespace Tarmavion::Content {

using namespace engine;

void AddCrushKit(Object& top, const CityMap& map, const DrivingKit& kit) {
    const CityPlace* lot = map.FindPlace("flat_lot");
    // Both trainings show the one training HUD, which parking training's kit builds.
    ParkingTrainingHud* hud = top.GetInChildren<ParkingTrainingHud>(Inactive::Include);
    // Nothing is added when the lot or the HUD is missing, and a HUD built later isn't picked up.
    if (!lot || !hud) return;
    Object& root = top.AddChild("Crush Training", lot->pose.position);
    root.SetRotation(lot->pose.rotation);
    root.AddWith<CrushMode>([&](CrushMode& mode) {
        FillTrainingMode(mode, top, kit, *hud);
        mode.catalog = CrushCatalog();
        mode.boostEffectTemplate = CrushKit::BoostJets();
    });
}

}  // namespace Tarmavion::Content
