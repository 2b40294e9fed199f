/*
 * Tints a car's windows by giving it transparent copies of their materials and setting the alpha
 * from a single transparency value. CarWindowTint loads the stored value, prepares the materials
 * once and applies the tint; later changes pass through SetTransparency, which clamps, applies
 * and, if asked, saves. SimpleTintUI connects a slider and a percentage label to a tint component
 * that it finds in the scenes.
 */
#include "appearance/paint/car_window_tint.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "appearance/paint/car_paint_manager.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

void SetWherePresent(Material& material, PropertyId id, float value) {
    // Shaders name their blending settings differently, so writing only what is present lets one
    // routine serve them all.
    if (material.HasProperty(id)) material.SetFloat(id, value);
}

/// Blends by alpha without writing depth, so what lies behind shows through.
void MakeTransparent(Material& material) {
    SetWherePresent(material, "_Mode", 3.0f);
    SetWherePresent(material, "_Surface", 1.0f);
    SetWherePresent(material, "_SrcBlend", static_cast<float>(BlendFactor::SourceAlpha));
    SetWherePresent(material, "_DstBlend", static_cast<float>(BlendFactor::OneMinusSourceAlpha));
    SetWherePresent(material, "_ZWrite", 0.0f);
    material.keywords.Disable("_ALPHATEST_ON");
    material.keywords.Enable("_ALPHABLEND_ON");
    material.keywords.Disable("_ALPHAPREMULTIPLY_ON");
    material.keywords.Enable("_SURFACE_TYPE_TRANSPARENT");
    // Transparent surfaces are drawn after opaque ones, so that there is already a picture behind
    // the glass to blend with.
    material.SetQueue(RenderQueue::Transparent);
}

}  // namespace

void CarWindowTint::OnCreate() {
    carID = UserDataService::ResolveVehicleId(&Owner(), -1);
    legacyKey = "Tint_" + Owner().Name();
    // This must precede the lookup below, which may overwrite transparency with a stored value.
    stockTransparency = transparency;
    if (const std::optional<float> stored = UserDataService::TryGetTint(carID)) {
        transparency = *stored;
    } else if (Prefs().Has(legacyKey)) {
        // The older preference counts only when the profile has no tint. It is copied into the
        // profile at once, so the next lookup finds it there.
        transparency = Prefs().GetFloat(legacyKey);
        UserDataService::SetTint(carID, transparency);
    }
    SetupMaterials();
    ApplyTint();
}

void CarWindowTint::OnDestroy() {
    instancedMaterials.clear();
}

void CarWindowTint::SetupMaterials() {
    if (materialsReady) return;
    // Once set, the flag keeps SetTransparency, which calls this each time, from copying the
    // copies.
    materialsReady = true;
    if (windowMaterials.empty()) return;
    const std::vector<Renderer*> renderers = Owner().GetAllInChildren<Renderer>(Inactive::Include);
    std::map<const Material*, MaterialPtr> instances;
    for (MaterialPtr& entry : windowMaterials) {
        if (!entry) continue;
        // Entries that name the same material share one copy: for A, A, B the map yields two
        // copies, and both A entries end up with the first.
        MaterialPtr& instance = instances[entry.get()];
        if (!instance) {
            instance = entry->Copy();
            instance->name = entry->name + " (Window Tint Instance)";
            instancedMaterials.push_back(instance);
            for (Renderer* renderer : renderers) {
                std::ranges::replace(renderer->materials, entry, instance);
            }
        }
        // The entry is redirected only after the renderers have been searched, because that search
        // needs the old pointer.
        entry = instance;
        MakeTransparent(*entry);
    }
}

void CarWindowTint::ApplyTint() {
    const float t = std::clamp(transparency, 0.0f, 1.0f);
    for (const MaterialPtr& material : windowMaterials) {
        if (!material || !CarPaintManager::HasPaintColor(material.get())) continue;
        Color color = CarPaintManager::ReadColor(material.get());
        // Transparency runs from minAlpha at 0 to maxAlpha at 1. With limits of 0.2 and 0.8, for
        // example, 0.25 gives 0.2 + 0.6 * 0.25 = 0.35. Red, green and blue stay as read.
        color.a = minAlpha + (maxAlpha - minAlpha) * t;
        CarPaintManager::WriteColor(material.get(), color);
    }
}

void CarWindowTint::SetTransparency(float value, bool persist) {
    SetupMaterials();
    transparency = std::clamp(value, 0.0f, 1.0f);
    ApplyTint();
    if (persist) UserDataService::SetTint(carID, transparency);
}

void CarWindowTint::SetTransparencyFromProfile(float value) {
    // std::clamp lets NaN through, as every comparison with it is false, so it has to be stopped
    // here before it reaches the alpha. Infinities are ignored too, not clamped.
    if (!std::isfinite(value)) return;
    SetTransparency(value, false);
}

std::string SimpleTintUI::PercentText(float transparency) {
    // The label shows the inverse, so 0.25 reads "75%". Rounding comes before the cast because a
    // product just under a whole number would otherwise lose one percent.
    return fmt::format("{}%", static_cast<int>(std::nearbyint((1.0f - transparency) * 100.0f)));
}

void SimpleTintUI::OnStart() {
    if (transparencySlider) {
        // The range is set before the subscription, so nothing it does to the slider's value can
        // reach UpdateTint.
        transparencySlider->SetRange(0.0f, 1.0f);
        sliderChanged =
            transparencySlider->changed.Subscribe([this](float value) { UpdateTint(value); });
    }
    FindCar();
}

void SimpleTintUI::OnFrame() {
    // The search repeats while no car is held, so a car that appears after this panel is still
    // picked up.
    if (!currentCar) FindCar();
}

void SimpleTintUI::FindCar() {
    CarWindowTint* found = Scenes::Find<CarWindowTint>();
    currentCar = found ? Ref<CarWindowTint>(*found) : Ref<CarWindowTint>();
    if (!currentCar) return;
    if (transparencySlider) transparencySlider->SetValue(currentCar->transparency);
    ShowPercent();
}

void SimpleTintUI::UpdateTint(float value) {
    if (!currentCar) return;
    currentCar->SetTransparency(value);
    // The label reads the value back from the car, so it shows what was applied after clamping.
    ShowPercent();
}

void SimpleTintUI::ShowPercent() {
    if (percentText && currentCar) percentText->SetText(PercentText(currentCar->transparency));
}

}  // namespace Tarmavion
