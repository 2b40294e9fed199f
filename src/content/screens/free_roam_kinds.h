#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/ui/graphics/sprite.h"

namespace Tarmavion::Content {

/// The look of free roam's five kinds, by kind index: speed trap, time trial, destruction,
/// supply drop and landmark.
std::vector<engine::ui::SpritePtr> FreeRoamKindIcons();
std::vector<engine::Color> FreeRoamKindColors();
engine::ui::SpritePtr FreeRoamKindIcon(int kind);
engine::Color FreeRoamKindColor(int kind);

}  // namespace Tarmavion::Content
