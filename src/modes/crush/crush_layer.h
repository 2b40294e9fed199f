#pragma once

#include <string_view>

namespace Tarmavion {

/// The physics layer of everything a destruction level lets the car smash, and of the car's
/// stand-in that smashes it; the car itself ignores it.
inline constexpr int CrushDestructionLayer = 13;
inline constexpr std::string_view CrushLayerName = "CrushDestruction";

/// Names the layer, at start-up.
void AddCrushLayer();

}  // namespace Tarmavion
