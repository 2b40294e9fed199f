/*
 * Paints one car through its own copies of the body and wheel materials and keeps the result in
 * the player's profile. The body copy is made at creation and the wheel copy when the wheel paint
 * is first refreshed or a peer's look arrives. Setters write to the copy first and save
 * afterwards, whereas a peer's profile is only shown. After the swap carMaterial is the copy, but
 * wheelMaterial goes on naming the source, since wheels fitted later must still be matched against
 * it.
 */
#include "appearance/paint/car_paint_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;
using QRX::UserData::UserDataVehicleCosmetics;

namespace {

const PropertyId& ColorId() {
    static const PropertyId id("_Color");
    return id;
}
const PropertyId& BaseColorId() {
    static const PropertyId id("_BaseColor");
    return id;
}
const PropertyId& MetallicId() {
    static const PropertyId id("_Metallic");
    return id;
}
/// The three names under which shaders keep smoothness, in the order they are read.
const std::array<PropertyId, 3>& SmoothnessIds() {
    static const std::array<PropertyId, 3> ids{PropertyId("_Smoothness"), PropertyId("_Glossiness"),
                                               PropertyId("_GlossMapScale")};
    return ids;
}

// Every smoothness name the material has is written, so whichever one its shader uses gets the
// value. Properties it lacks are skipped.
void WriteFinish(Material* material, float metallic, float smoothness) {
    if (!material) return;
    if (material->HasProperty(MetallicId())) material->SetFloat(MetallicId(), metallic);
    for (const PropertyId& id : SmoothnessIds()) {
        if (material->HasProperty(id)) material->SetFloat(id, smoothness);
    }
}

float ReadMetallic(const Material* material) {
    return material && material->HasProperty(MetallicId()) ? material->GetFloat(MetallicId())
                                                           : 0.0f;
}

// The first name present wins: a material with "_Glossiness" and "_GlossMapScale" but no
// "_Smoothness" gives its "_Glossiness". With none of them, or no material, the result is 0.
float ReadSmoothness(const Material* material) {
    if (!material) return 0.0f;
    for (const PropertyId& id : SmoothnessIds()) {
        if (material->HasProperty(id)) return material->GetFloat(id);
    }
    return 0.0f;
}

/// Puts `instance` in every slot of `renderer` that holds `source`.
int ReplaceSlots(Renderer& renderer, const MaterialPtr& source, const MaterialPtr& instance) {
    // Slots are counted before the replacement, because std::ranges::replace does not report how
    // many it changed. Callers need the number to tell whether the source was in use.
    const auto replaced = std::ranges::count(renderer.materials, source);
    if (replaced > 0) std::ranges::replace(renderer.materials, source, instance);
    return static_cast<int>(replaced);
}

int ReplaceUnder(const Object& top, const MaterialPtr& source, const MaterialPtr& instance) {
    int replaced = 0;
    // Inactive objects are included so that hidden parts, such as body-kit variants not chosen,
    // already wear the paint when they are shown.
    for (Renderer* renderer : top.GetAllInChildren<Renderer>(Inactive::Include)) {
        replaced += ReplaceSlots(*renderer, source, instance);
    }
    return replaced;
}

MaterialPtr NamedCopy(const Material& source, std::string_view suffix) {
    MaterialPtr copy = source.Copy();
    copy->name = source.name + " (" + std::string(suffix) + ")";
    return copy;
}

}  // namespace

// Both names are written so that they never disagree: ReadColor prefers "_Color", while a shader
// may draw with "_BaseColor".
void CarPaintManager::WriteColor(Material* material, const Color& color) {
    if (!material) return;
    if (material->HasProperty(ColorId())) material->SetColor(ColorId(), color);
    if (material->HasProperty(BaseColorId())) material->SetColor(BaseColorId(), color);
}

Color CarPaintManager::ReadColor(const Material* material) {
    if (material && material->HasProperty(ColorId())) return material->GetColor(ColorId());
    if (material && material->HasProperty(BaseColorId())) return material->GetColor(BaseColorId());
    return Colors::White;
}

bool CarPaintManager::HasPaintColor(const Material* material) {
    return material && (material->HasProperty(ColorId()) || material->HasProperty(BaseColorId()));
}

Color CarPaintManager::BodyColor() const {
    return ReadColor(carMaterial.get());
}

Color CarPaintManager::WheelColor() const {
    return instancedWheelMaterial ? ReadColor(instancedWheelMaterial.get()) : Colors::White;
}

float CarPaintManager::Metallic() const {
    return ReadMetallic(carMaterial.get());
}

float CarPaintManager::Smoothness() const {
    return ReadSmoothness(carMaterial.get());
}

void CarPaintManager::OnCreate() {
    // The id comes first because LoadSavedPaint finds the profile by it. The stock look has to be
    // read before the saved paint is written, or stock.body would hold the player's colour instead
    // of the kind's.
    vehicleId = UserDataService::ResolveVehicleId(&Owner(), -1);
    RememberStockLook();
    EnsureInstancedMaterial();
    LoadSavedPaint();
}

void CarPaintManager::OnStart() {
    RefreshWheelPaint();
}

void CarPaintManager::OnDestroy() {
    instancedMaterial.reset();
    instancedWheelMaterial.reset();
}

void CarPaintManager::RememberStockLook() {
    stock.taken = true;
    stock.body = ReadColor(carMaterial.get());
    stock.metallic = ReadMetallic(carMaterial.get());
    stock.smoothness = ReadSmoothness(carMaterial.get());
    stock.wheels = wheelMaterial ? ReadColor(wheelMaterial.get()) : Colors::White;
}

void CarPaintManager::EnsureInstancedMaterial() {
    // The second test makes repeated calls harmless, so each paint method can call this before it
    // writes. Without it, every call would make a copy of the copy.
    if (!carMaterial || instancedMaterial) return;
    instancedMaterial = CreateAndAssignInstance(carMaterial, "Body Paint Instance");
    // From here on, reads and writes through carMaterial reach this car's copy and no longer the
    // shared material.
    if (instancedMaterial) carMaterial = instancedMaterial;
}

MaterialPtr CarPaintManager::SavedBodyPaint(const Material& source,
                                            const UserDataVehicleCosmetics& cosmetics) {
    MaterialPtr copy = NamedCopy(source, "Saved Paint");
    // An empty mode means that no finish was saved, so the source keeps its own metallic and
    // smoothness instead of taking the profile's numbers.
    if (!cosmetics.paintMode.empty()) {
        WriteFinish(copy.get(), cosmetics.paintMetallic, cosmetics.paintSmoothness);
    }
    if (cosmetics.hasPaintColor) WriteColor(copy.get(), cosmetics.paintColor.ToEngineColor());
    return copy;
}

void CarPaintManager::LoadSavedPaint() {
    if (!carMaterial) return;
    const UserDataVehicleCosmetics& saved =
        UserDataService::GetOrCreateVehicleProfile(vehicleId, -1).cosmetics;
    // Finish and colour are tested separately, since a profile can hold one without the other:
    // SetBaseColor passes the saved mode on even when it is still empty.
    if (!saved.paintMode.empty()) {
        WriteFinish(carMaterial.get(), saved.paintMetallic, saved.paintSmoothness);
    }
    if (saved.hasPaintColor) WriteColor(carMaterial.get(), saved.paintColor.ToEngineColor());
}

MaterialPtr CarPaintManager::CreateAndAssignInstance(const MaterialPtr& source,
                                                     std::string_view suffix) {
    MaterialPtr copy = NamedCopy(*source, suffix);
    // A count of zero means that no renderer held the source. The copy is then dropped, and null
    // tells the caller to leave carMaterial alone.
    if (ReplaceMaterial(source, copy) > 0) return copy;
    LogWarning("Paint material '{}' is not used by renderers of {}.", source->name, Owner().Name());
    return nullptr;
}

int CarPaintManager::ReplaceMaterial(const MaterialPtr& source, const MaterialPtr& instance) {
    return ReplaceUnder(Owner(), source, instance);
}

void CarPaintManager::ReplaceWheelMaterial(const MaterialPtr& source, const MaterialPtr& instance) {
    // With a controller, the search stays within the wheels, so a body part that uses the same
    // material keeps it. Without one there are no tyre transforms to go by, and the whole car is
    // searched.
    const auto* car = Owner().GetInChildren<Traxvel_CarControllerV3>(Inactive::Include);
    if (!car) {
        ReplaceMaterial(source, instance);
        return;
    }
    for (const Ref<Object>& tyre : {car->FrontLeftTyreTransform, car->FrontRightTyreTransform,
                                    car->RearLeftTyreTransform, car->RearRightTyreTransform}) {
        if (tyre) ReplaceUnder(*tyre, source, instance);
    }
    // A wheel's model hangs from a pivot beside the tyre transform, where swapped wheels go too.
    for (const Ref<Traxvel_WheelCollider>& wheel :
         {car->FrontLeftTyreCollider, car->FrontRightTyreCollider, car->RearLeftTyreCollider,
          car->RearRightTyreCollider}) {
        // A model that also lies under a tyre transform is visited twice, which does no harm: its
        // slots no longer hold the source the second time.
        if (wheel && wheel->wheelModel) ReplaceUnder(*wheel->wheelModel, source, instance);
    }
}

void CarPaintManager::RefreshWheelPaint() {
    if (!wheelMaterial) return;
    if (!instancedWheelMaterial) {
        instancedWheelMaterial = NamedCopy(*wheelMaterial, "Wheel Paint Instance");
    }
    // This can run again after every wheel change. Wheels already painted hold the copy and are
    // passed over, while new ones that still hold the source receive it.
    ReplaceWheelMaterial(wheelMaterial, instancedWheelMaterial);
    // Another player's car keeps that player's wheels, not what this device saved.
    if (peerWheels) {
        WriteColor(instancedWheelMaterial.get(), *peerWheels);
    } else if (const std::optional<Color> saved = UserDataService::TryGetWheelColor(vehicleId)) {
        // With neither a peer's colour nor a saved one, the copy keeps the colour it has, which at
        // first is the source's.
        WriteColor(instancedWheelMaterial.get(), *saved);
    }
}

// The presets and the custom finish all end here. The colour is not changed, but it is saved along
// with the finish, read back from the material.
void CarPaintManager::ApplyPaint(std::string_view mode, float metallic, float smoothness) {
    EnsureInstancedMaterial();
    if (!carMaterial) {
        LogError("Material not assigned!");
        return;
    }
    WriteFinish(carMaterial.get(), metallic, smoothness);
    // A paint that keeps its colour under "_BaseColor" alone still has one to keep.
    UserDataService::SetPaintFinish(mode, metallic, smoothness, BodyColor(),
                                    HasPaintColor(carMaterial.get()), vehicleId);
}

void CarPaintManager::SetPaintProperties(float metallic, float smoothness) {
    // Values are clamped before they are applied and saved: 1.4 and -0.2 become 1 and 0.
    ApplyPaint("custom", std::clamp(metallic, 0.0f, 1.0f), std::clamp(smoothness, 0.0f, 1.0f));
}

void CarPaintManager::SetBaseColor(const Color& color) {
    EnsureInstancedMaterial();
    if (!carMaterial) return;
    WriteColor(carMaterial.get(), color);
    const UserDataVehicleCosmetics& saved =
        UserDataService::GetOrCreateVehicleProfile(vehicleId, -1).cosmetics;
    // The call stores finish and colour together, so the saved finish is passed back unchanged
    // beside the new colour. The mode is copied to a string of its own, because `saved` refers to
    // the very profile being written.
    UserDataService::SetPaintFinish(std::string(saved.paintMode), saved.paintMetallic,
                                    saved.paintSmoothness, color, true, vehicleId);
}

void CarPaintManager::SetWheelColor(const Color& color) {
    // Refreshing first makes the copy if needed and reaches wheels fitted since. Any colour it
    // writes is replaced by the new one below.
    RefreshWheelPaint();
    if (!instancedWheelMaterial) {
        LogWarning("Wheel paint material has not been configured for this vehicle.");
        return;
    }
    WriteColor(instancedWheelMaterial.get(), color);
    UserDataService::SetWheelColor(color, vehicleId);
}

void CarPaintManager::ConfigureWheelMaterial(const MaterialPtr& source) {
    if (!source) return;
    // When the caller hands in this car's own copy, wheelMaterial must keep naming the source.
    // Otherwise the copy would be searched for in place of the source, and newly fitted wheels
    // would not be found.
    if (source != instancedWheelMaterial) wheelMaterial = source;
    RefreshWheelPaint();
}

void CarPaintManager::ApplyNetworkProfile(const UserDataVehicleCosmetics* cosmetics) {
    if (!cosmetics) return;
    EnsureInstancedMaterial();
    if (!carMaterial) return;
    WriteFinish(carMaterial.get(), std::clamp(cosmetics->paintMetallic, 0.0f, 1.0f),
                std::clamp(cosmetics->paintSmoothness, 0.0f, 1.0f));
    // The fallback is the remembered stock colour and not the material's current one, which may
    // already be this device's saved paint or an earlier peer's.
    WriteColor(carMaterial.get(), cosmetics->hasPaintColor
                                      ? cosmetics->paintColor.ToBoundedEngineColor()
                                      : stock.body);
    if (!wheelMaterial) return;
    if (!instancedWheelMaterial) {
        instancedWheelMaterial = NamedCopy(*wheelMaterial, "Wheel Paint Instance");
    }
    ReplaceWheelMaterial(wheelMaterial, instancedWheelMaterial);
    // The colour is remembered so that a later RefreshWheelPaint, for instance after a wheel swap,
    // writes it again rather than the one saved on this device.
    peerWheels =
        cosmetics->hasWheelColor ? cosmetics->wheelColor.ToBoundedEngineColor() : stock.wheels;
    WriteColor(instancedWheelMaterial.get(), *peerWheels);
}

}  // namespace Tarmavion
