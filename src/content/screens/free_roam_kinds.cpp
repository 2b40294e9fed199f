/*
 * Keeps the glyph and colour of each free roam kind in two parallel tables and gives them out
 * singly or as lists in the same order.
 */
#include "content/screens/free_roam_kinds.h"

#include <array>

#include "content/screens/icons.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// Sizes both tables and bounds the icon loop, so a new kind needs this raised and an entry in each
// table.
constexpr int KindCount = 5;
constexpr std::array<Color, KindCount> Colors{Color::Hex(0xE84A5F), Color::Hex(0x3D9BFF),
                                              Color::Hex(0xA66CFF), Color::Hex(0xF08A24),
                                              Color::Hex(0xF2C94C)};
constexpr std::array<Icon, KindCount> Icons{Icon::Gauge, Icon::Clock, Icon::Cone, Icon::Crate,
                                            Icon::Pin};

}  // namespace

ui::SpritePtr FreeRoamKindIcon(int kind) {
    // A kind outside 0 to 4 throws here.
    return IconSprite(Icons.at(kind));
}

Color FreeRoamKindColor(int kind) {
    return Colors.at(kind);
}

std::vector<ui::SpritePtr> FreeRoamKindIcons() {
    std::vector<ui::SpritePtr> icons;
    for (int kind = 0; kind < KindCount; ++kind) icons.push_back(FreeRoamKindIcon(kind));
    return icons;
}

std::vector<Color> FreeRoamKindColors() {
    return {Colors.begin(), Colors.end()};
}

}  // namespace Tarmavion::Content
