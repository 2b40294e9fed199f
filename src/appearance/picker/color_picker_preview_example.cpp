/*
 * Connects a body picker and a wheel picker to one shared paint manager. Each component registers
 * itself by its object's name on creation, and BindVehicle later sets the manager and tells both
 * to reload. Until a car is bound, FindActive picks a manager itself and remembers it. Picked
 * colours go to that same manager, so showing and painting concern the same car.
 */
#include "appearance/picker/color_picker_preview_example.h"

#include "appearance/paint/car_paint_manager.h"
#include "appearance/picker/vehicle_color_picker.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

// Shared by all the pickers: one body picker, one wheel picker and the paint manager both work on.
struct Registered {
    Ref<ColorPickerPreviewExample> body, wheel;
    Ref<CarPaintManager> active;
};

Registered& Roles() {
    return PerRun<Registered>();
}

/// On the car or above it, else the first below it.
CarPaintManager* PaintOf(const Object& vehicle) {
    if (auto* own = vehicle.GetInParents<CarPaintManager>()) return own;
    return vehicle.GetInChildren<CarPaintManager>(Inactive::Include);
}

// A remembered manager is returned without looking again, so another car takes over only through
// BindVehicle or once the old reference is empty. The active player vehicle comes before the first
// manager in the scene.
CarPaintManager* FindActive() {
    Registered& roles = Roles();
    if (roles.active) return roles.active.Get();
    CarPaintManager* found = nullptr;
    if (auto* car = Traxvel_SceneManager::Instance().activePlayerVehicle.Get()) {
        found = PaintOf(car->Owner());
    }
    if (!found) found = Scenes::Find<CarPaintManager>();
    if (found) roles.active = *found;
    return found;
}

}  // namespace

ColorPickerPreviewExample* ColorPickerPreviewExample::paletteBodyPicker() {
    return Roles().body.Get();
}

ColorPickerPreviewExample* ColorPickerPreviewExample::paletteWheelPicker() {
    return Roles().wheel.Get();
}

CarPaintManager* ColorPickerPreviewExample::paletteActivePaintManager() {
    return Roles().active.Get();
}

bool ColorPickerPreviewExample::paletteIsWheelPickerValue() const {
    return Trim(Owner().Name()) == "Wheel";
}

void ColorPickerPreviewExample::OnCreate() {
    const std::string_view name = Trim(Owner().Name());
    paletteIsBodyPicker = name == "Car";
    paletteIsWheelPicker = name == "Wheel";
    // A later picker of the same name takes the role over from an earlier one.
    if (paletteIsBodyPicker) Roles().body = *this;
    if (paletteIsWheelPicker) Roles().wheel = *this;
}

void ColorPickerPreviewExample::OnStart() {
    if (!paletteZmw) return;
    colorChanged =
        paletteZmw->paletteOnColorChange.Subscribe([this](Color color) { OnChangeColor(color); });
    // Opens RefreshFromActiveVehicle, which does nothing before this; a BindVehicle that comes
    // earlier is made up for by the refresh below.
    paletteStarted = true;
    RefreshFromActiveVehicle();
}

void ColorPickerPreviewExample::OnDestroy() {
    Registered& roles = Roles();
    // The role is given up only if still held, so destroying an old picker does not unregister its
    // replacement.
    if (roles.body.Get() == this) roles.body = {};
    if (roles.wheel.Get() == this) roles.wheel = {};
}

void ColorPickerPreviewExample::RefreshFromActiveVehicle() {
    if (!paletteStarted || !paletteZmw) return;
    CarPaintManager* paint = FindActive();
    if (!paint) return;
    const std::string id = UserDataService::ResolveVehicleId(&paint->Owner());
    if (paletteIsBodyPicker) {
        const auto& cosmetics = UserDataService::GetOrCreateVehicleProfile(id).cosmetics;
        // A saved paint colour goes before the one the car now wears, which serves only when none
        // was saved.
        paletteZmw->SetColor(cosmetics.hasPaintColor ? cosmetics.paintColor.ToEngineColor()
                                                     : paint->BodyColor());
    } else if (paletteIsWheelPicker) {
        // The same order for the rims: the saved colour first, then the car's own.
        paletteZmw->SetColor(UserDataService::TryGetWheelColor(id).value_or(paint->WheelColor()));
    } else if (paletteGetStartingColorFromMaterial && paletteMaterial) {
        // A picker with neither role can still start from its material, but OnChangeColor paints
        // nothing for it.
        paletteZmw->SetColor(CarPaintManager::ReadColor(paletteMaterial.get()));
    }
}

void ColorPickerPreviewExample::OnChangeColor(const Color& color) {
    CarPaintManager* paint = FindActive();
    if (!paint) return;
    if (paletteIsBodyPicker) paint->SetBaseColor(color);
    if (paletteIsWheelPicker) paint->SetWheelColor(color);
}

void ColorPickerPreviewExample::BindVehicle(Traxvel_CarControllerV3* vehicle,
                                            const MaterialPtr& wheelMaterial) {
    CarPaintManager* paint = vehicle ? PaintOf(vehicle->Owner()) : nullptr;
    // A null vehicle, or one without a paint manager, leaves the earlier binding untouched.
    if (!paint) return;
    // Set before the refreshes below, because they find their car through it.
    Roles().active = *paint;
    // Done before the wheel picker reloads, since that may read WheelColor from the manager.
    paint->ConfigureWheelMaterial(wheelMaterial);
    if (auto* body = paletteBodyPicker()) body->RefreshFromActiveVehicle();
    if (auto* wheel = paletteWheelPicker()) wheel->RefreshFromActiveVehicle();
}

}  // namespace Tarmavion
