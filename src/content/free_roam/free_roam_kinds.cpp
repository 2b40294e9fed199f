/*
 * Gives each of five free-roam kinds an icon and a colour in two lists matched by position: Gauge
 * goes with 0xFF5247, Pin with 0x4FA8FF. Change both lists together.
 */
#include "content/free_roam/free_roam_kinds.h"

#include "content/screens/icons.h"

namespace Tarmavion::Content {

using namespace engine;

std::vector<ui::SpritePtr> FreeRoamKindIcons() {
    std::vector<ui::SpritePtr> icons;
    for (const Icon icon : {Icon::Gauge, Icon::Clock, Icon::Bolt, Icon::Crate, Icon::Pin})
        icons.push_back(IconSprite(icon));
    return icons;
}

std::vector<Color> FreeRoamKindColors() {
    return {Color::Hex(0xFF5247), Color::Hex(0xFFC233), Color::Hex(0xC86BFF), Color::Hex(0x38D69B),
            Color::Hex(0x4FA8FF)};
}

}  // namespace Tarmavion::Content
