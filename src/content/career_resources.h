#pragma once

namespace Tarmavion::Content {

/// Names the career's settings: its missions, its loan cars, the parked car and its HUD.
void AddCareerResources();

}  // namespace Tarmavion::Content
