#include "content/screens/free_roam_kinds.h"

#include <array>
#include <stdexcept>

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamKind;

namespace {

constexpr std::array<FreeRoamKindLook, FreeRoam::FreeRoamKindCount> Looks{{
    {FreeRoamKind::Radar, Icon::Gauge, Color::Hex(0xE84A5F), "freeroam.kind.Radar"},
    {FreeRoamKind::Trial, Icon::Clock, Color::Hex(0x3D9BFF), "freeroam.kind.Trial"},
    {FreeRoamKind::Destruction, Icon::Cone, Color::Hex(0xA66CFF), "freeroam.kind.Destruction"},
    {FreeRoamKind::Airdrop, Icon::Crate, Color::Hex(0xF08A24), "freeroam.map.airdrop"},
    {FreeRoamKind::Landmark, Icon::Pin, Color::Hex(0xF2C94C), "freeroam.map.place"},
}};

/// Each kind has its look, and the key shows the challenges' above the rest, which a room without
/// challenges hides.
constexpr bool EachKindOnceChallengesFirst() {
    bool others = false;
    for (const FreeRoamKind kind : FreeRoam::FreeRoamKinds) {
        int found = 0;
        for (const FreeRoamKindLook& look : Looks) found += look.kind == kind;
        if (found != 1) return false;
    }
    for (const FreeRoamKindLook& look : Looks) {
        if (!FreeRoam::IsChallenge(look.kind)) others = true;
        if (FreeRoam::IsChallenge(look.kind) && others) return false;
    }
    return true;
}
static_assert(EachKindOnceChallengesFirst());

}  // namespace

std::span<const FreeRoamKindLook> FreeRoamKindLooks() {
    return Looks;
}

const FreeRoamKindLook& LookOf(FreeRoamKind kind) {
    for (const FreeRoamKindLook& look : Looks)
        if (look.kind == kind) return look;
    throw std::out_of_range("no look for a free-roam kind");
}

ui::SpritePtr FreeRoamKindIcon(FreeRoamKind kind) {
    return IconSprite(LookOf(kind).icon);
}

Color FreeRoamKindColor(FreeRoamKind kind) {
    return LookOf(kind).color;
}

std::vector<ui::SpritePtr> FreeRoamKindIcons() {
    std::vector<ui::SpritePtr> icons(FreeRoam::FreeRoamKindCount);
    for (const FreeRoamKindLook& look : Looks)
        icons[static_cast<std::size_t>(FreeRoam::KindIndex(look.kind))] = IconSprite(look.icon);
    return icons;
}

std::vector<Color> FreeRoamKindColors() {
    std::vector<Color> colors(FreeRoam::FreeRoamKindCount, Colors::White);
    for (const FreeRoamKindLook& look : Looks)
        colors[static_cast<std::size_t>(FreeRoam::KindIndex(look.kind))] = look.color;
    return colors;
}

}  // namespace Tarmavion::Content
