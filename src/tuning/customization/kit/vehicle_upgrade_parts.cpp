/*
 * Puts the look of a car's kit on the car: body paint, spoilers, sirens and wheels. The parts
 * share one loadout, held by the applier that each finds above itself. Initialize takes the saved
 * pick from that loadout and shows it; Upgrade, TickWheel and a body surface's TickPaint also
 * write the new pick there and save it. A pick by number is checked against its list or catalogue
 * first, so a bad one leaves car and loadout as they were.
 */
#include "tuning/customization/kit/vehicle_upgrade_parts.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tuning/customization/kit/traxvel_changable_wheels.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/traxvel_customization.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// Colours the renderer's slot on a copy of its material that this part owns.
void PaintSlot(MeshRenderer& renderer, int index, MaterialPtr& own, Color color) {
    // An index outside the slots, or an empty slot, paints nothing. std::ssize is signed, so -1 is
    // compared as -1 and not as a huge unsigned number.
    if (index < 0 || index >= std::ssize(renderer.materials) || !renderer.materials[index]) return;
    // The first call finds a material that is not the copy, copies it and puts the copy in the
    // slot; later calls find that copy and only recolour it. If another material has been put in
    // the slot since, it is copied in turn.
    if (renderer.materials[index] != own) {
        own = renderer.materials[index]->Copy();
        renderer.materials[index] = own;
    }
    own->SetColor("_Color", color);
}

/// -1 (none) or a place in the list: a pick from another version's list must change nothing.
template <class Part>
bool IsPick(const std::vector<Ref<Part>>& parts, int index) {
    return index >= -1 && index < std::ssize(parts);
}

template <class Part>
void ShowOnlyOne(const std::vector<Ref<Part>>& parts, int index) {
    // Everything is hidden before one part is shown, so the chosen part ends up active even if the
    // list holds it twice. With -1 the second step is skipped and nothing shows.
    for (const Ref<Part>& part : parts) {
        if (part) part->Owner().SetActive(false);
    }
    if (index >= 0 && index < std::ssize(parts) && parts[index]) {
        parts[index]->Owner().SetActive(true);
    }
}

}  // namespace

bool IsNoPaint(Color color) {
    // Measures the squared distance from white with zero alpha, (1, 1, 1, 0), so tiny rounding
    // differences still match. Opaque white (1, 1, 1, 1) gives 1 and counts as a real paint.
    const float r = color.r - 1.0f, g = color.g - 1.0f, b = color.b - 1.0f, a = color.a;
    return r * r + g * g + b * b + a * a < 1e-10f;
}

Traxvel_CustomizationApplier* Traxvel_KitPart::Applier() const {
    // Only a successful search is kept; a part with no applier above it searches again on the next
    // call.
    if (!applier) {
        if (auto* found = Owner().GetInParents<Traxvel_CustomizationApplier>()) applier = *found;
    }
    return applier.Get();
}

void Traxvel_VehicleUpgrade_Paint::TickPaint(Color color) {
    if (!bodyRenderer) {
        LogError("Body renderer is not selected for this painter!");
        return;
    }
    PaintSlot(*bodyRenderer, index, own, color);
    if (Traxvel_CustomizationApplier* kit = Applier()) {
        kit->loadout.paint = color;
        kit->SaveLoadout();
    }
}

void Traxvel_VehicleUpgrade_PaintManager::Initialize() {
    const Traxvel_CustomizationApplier* kit = Applier();
    if (paints.empty() || !kit || IsNoPaint(kit->loadout.paint)) return;
    Paint(kit->loadout.paint);
}

void Traxvel_VehicleUpgrade_PaintManager::Paint(Color color) {
    for (const Ref<Traxvel_VehicleUpgrade_Paint>& paint : paints) {
        if (paint) paint->TickPaint(color);
    }
}

void Traxvel_VehicleUpgrade_Spoiler::OnEnable() {
    if (index == -1) return;
    // With no saved paint the spoiler keeps its own colour, grey unless it has been set.
    if (const Traxvel_CustomizationApplier* kit = Applier(); kit && !IsNoPaint(kit->loadout.paint))
        color = kit->loadout.paint;
    PaintSlot(color);
}

void Traxvel_VehicleUpgrade_Spoiler::TickPaint(Color paint) {
    if (index == -1) return;
    PaintSlot(paint);
}

void Traxvel_VehicleUpgrade_Spoiler::PaintSlot(Color paint) {
    if (!bodyRenderer) {
        LogError("Body renderer of this spoiler is not selected!");
        return;
    }
    // The qualified name is needed: inside the class, PaintSlot alone would find the one-argument
    // member.
    Tarmavion::PaintSlot(*bodyRenderer, index, own, paint);
}

void Traxvel_VehicleUpgrade_SpoilerManager::OnCreate() {
    ShowOnly(-1);
}

void Traxvel_VehicleUpgrade_SpoilerManager::ShowOnly(int index) {
    ShowOnlyOne(spoilers, index);
}

void Traxvel_VehicleUpgrade_SpoilerManager::Initialize() {
    const Traxvel_CustomizationApplier* kit = Applier();
    // A missing applier counts as the pick -1, which is valid and hides all the spoilers.
    const int pick = kit ? kit->loadout.spoiler : -1;
    if (!IsPick(spoilers, pick)) return;
    selectedIndex = pick;
    ShowOnly(selectedIndex);
}

void Traxvel_VehicleUpgrade_SpoilerManager::Upgrade(int index) {
    if (!IsPick(spoilers, index)) return;
    selectedIndex = index;
    ShowOnly(index);
    if (Traxvel_CustomizationApplier* kit = Applier()) {
        kit->loadout.spoiler = selectedIndex;
        kit->SaveLoadout();
    }
}

void Traxvel_VehicleUpgrade_SpoilerManager::Paint(Color color) {
    for (const Ref<Traxvel_VehicleUpgrade_Spoiler>& spoiler : spoilers) {
        if (spoiler && spoiler->bodyRenderer) spoiler->TickPaint(color);
    }
}

void Traxvel_VehicleUpgrade_SirenManager::OnCreate() {
    ShowOnly(-1);
}

void Traxvel_VehicleUpgrade_SirenManager::ShowOnly(int index) {
    ShowOnlyOne(sirens, index);
}

void Traxvel_VehicleUpgrade_SirenManager::Initialize() {
    if (sirens.empty()) return;
    const Traxvel_CustomizationApplier* kit = Applier();
    const int pick = kit ? kit->loadout.siren : -1;
    if (!IsPick(sirens, pick)) return;
    selectedIndex = pick;
    ShowOnly(selectedIndex);
}

void Traxvel_VehicleUpgrade_SirenManager::Upgrade(int index) {
    if (!IsPick(sirens, index)) return;
    selectedIndex = index;
    ShowOnly(index);
    if (Traxvel_CustomizationApplier* kit = Applier()) {
        kit->loadout.siren = selectedIndex;
        kit->SaveLoadout();
    }
}

void Traxvel_VehicleUpgrade_WheelManager::Initialize() {
    const Traxvel_CustomizationApplier* kit = Applier();
    // -1 stands for no pick and leaves the wheels as they are.
    if (!kit || kit->loadout.wheel == -1) return;
    const Traxvel_ChangableWheels* catalogue = Traxvel_ChangableWheels::Instance();
    const TemplatePtr* wheel = catalogue ? catalogue->Find(kit->loadout.wheel) : nullptr;
    if (wheel) Traxvel_Customization::SwitchWheels(kit->CarController(), *wheel, true);
}

void Traxvel_VehicleUpgrade_WheelManager::TickWheel(int index) {
    Traxvel_CustomizationApplier* kit = Applier();
    const Traxvel_ChangableWheels* catalogue = Traxvel_ChangableWheels::Instance();
    const TemplatePtr* wheel = catalogue ? catalogue->Find(index) : nullptr;
    // A pick that the catalogue does not hold is never saved, so the next spawn cannot trip on it.
    if (!kit || !wheel) return;
    kit->loadout.wheel = index;
    kit->SaveLoadout();
    Traxvel_Customization::SwitchWheels(kit->CarController(), *wheel, true);
}

}  // namespace Tarmavion
