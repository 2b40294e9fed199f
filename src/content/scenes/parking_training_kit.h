#pragma once

#include <memory>
#include <vector>

#include "engine/render/render_fwd.h"
#include "modes/training/parking_training_course.h"

namespace engine {
class Object;
}

namespace Tarmavion {
struct CityMap;
class ParkingMissionCatalog;
class ParkingTrainingHud;
class ParkingTrainingMode;
class TrainingMode;
}  // namespace Tarmavion

namespace Tarmavion::Content {

struct DrivingKit;

/// Parking training in the city: its twenty courses on the city's places, the bay marker, the
/// training screen and the mode that runs them, which switches itself on only when the menu's
/// level grid launched it. Add it once the rest of the city scene is built.
void AddParkingTrainingKit(engine::Object& top, const CityMap& map, const DrivingKit& kit);

/// The mode, with its screen and bay marker, over courses built already.
ParkingTrainingMode& AddParkingTrainingMode(engine::Object& top, const DrivingKit& kit,
                                            std::vector<ParkingTrainingCourse> courses,
                                            std::shared_ptr<const ParkingMissionCatalog> catalog);

/// Gives a training mode what every training takes from the city scene: the roster's first car,
/// the driving camera and controls, on-foot play, the controls it hides and the training HUD.
void FillTrainingMode(TrainingMode& mode, engine::Object& top, const DrivingKit& kit,
                      ParkingTrainingHud& hud);

/// The bay outline's material while the bay waits for the car.
const engine::MaterialPtr& WaitingOutline();

}  // namespace Tarmavion::Content
