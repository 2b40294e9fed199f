#pragma once

#include <span>
#include <vector>

#include "content/screens/icons.h"
#include "engine/core/color.h"
#include "engine/ui/graphics/sprite.h"
#include "modes/free_roam/rules/free_roam_kinds.h"

namespace Tarmavion::Content {

/// How free roam shows one of its kinds on the panels, the maps and the markers, and its line in
/// the full map's key.
struct FreeRoamKindLook {
    FreeRoam::FreeRoamKind kind;
    Icon icon;
    engine::Color color;
    const char* legendKey;  ///< phrase
};

/// One look for each kind, the challenges' first, as the key lists them.
std::span<const FreeRoamKindLook> FreeRoamKindLooks();
const FreeRoamKindLook& LookOf(FreeRoam::FreeRoamKind kind);

/// By kind index, as the director and the maps hold them.
std::vector<engine::ui::SpritePtr> FreeRoamKindIcons();
std::vector<engine::Color> FreeRoamKindColors();
engine::ui::SpritePtr FreeRoamKindIcon(FreeRoam::FreeRoamKind kind);
engine::Color FreeRoamKindColor(FreeRoam::FreeRoamKind kind);

}  // namespace Tarmavion::Content
