#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// Registration plates with the car's stock number, and the zones of its decorative plates,
/// saved under the car's id in the roster.
void FitPlates(const CarModel& model, int rosterIndex);

/// The decorative plates, by style; the plate screen's options are in the same order.
const std::vector<engine::TemplatePtr>& DecorativePlates();
/// The phrase key of each style's name.
const std::vector<const char*>& DecorativePlateNames();

/// The scene's manager of the player car's decorative plates.
void AddScenePlateManager(engine::Object& top);

/// Adds the registration styles to the resources.
void AddPlateResources();

}  // namespace Tarmavion::Content
