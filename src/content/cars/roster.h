#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "procedural/cars/roster_sheets.h"

namespace Tarmavion::Content {

/// The cars a player can own, in roster order; a template's name is the car's. They are the sheets
/// listed in assets/cars/roster.json. A car's meshes are made when it is first built.
std::vector<engine::TemplatePtr> RosterCars();

}  // namespace Tarmavion::Content
