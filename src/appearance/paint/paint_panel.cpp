/*
 * Keeps the paint screen's colour picker and its metallic, smoothness and tint sliders in step
 * with the car being driven. RefreshFromActiveVehicle binds that car and loads its values into the
 * controls; the On... handlers carry a player's change the other way, after an Ensure... call has
 * checked that the bound car is still the current one. The synchronizing flag separates the two
 * directions, so loading a value is not taken for a player's choice. Spawn events and a polling
 * routine both lead back to the same refresh while the panel is enabled.
 */
#include "appearance/paint/paint_panel.h"

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "appearance/picker/vehicle_color_picker.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/slider.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

// Null counts as not drivable, so callers can pass whatever a lookup returned.
bool Drivable(const Traxvel_CarControllerV3* car) {
    return car && car->Owner().ActiveInHierarchy() && !car->externalController;
}

// The nearest T up the hierarchy wins over one below the vehicle; the search below also accepts
// inactive objects.
template <class T>
T* FindOn(const Traxvel_CarControllerV3* vehicle) {
    if (!vehicle) return nullptr;
    if (T* own = vehicle->Owner().GetInParents<T>()) return own;
    return vehicle->Owner().GetInChildren<T>(Inactive::Include);
}

// Ref is built from a reference, so a null pointer has to become an empty Ref here instead of
// being dereferenced.
template <class T>
Ref<T> RefTo(T* target) {
    return target ? Ref<T>(*target) : Ref<T>();
}

}  // namespace

Traxvel_CarControllerV3* SourceColorPanelBridge::FindActiveVehicle() {
    Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
    if (Drivable(active)) return active;
    for (Traxvel_CarControllerV3* car : Scenes::FindAll<Traxvel_CarControllerV3>()) {
        if (Drivable(car)) return car;
    }
    return nullptr;
}

CarPaintManager* SourceColorPanelBridge::FindPaintManager(const Traxvel_CarControllerV3* vehicle) {
    return FindOn<CarPaintManager>(vehicle);
}

CarWindowTint* SourceColorPanelBridge::FindWindowTint(const Traxvel_CarControllerV3* vehicle) {
    return FindOn<CarWindowTint>(vehicle);
}

// Dereferences paintManager unchecked: callers test it first.
Color SourceColorPanelBridge::SelectedColor() const {
    return paintTarget == PaintTarget::Wheels ? paintManager->WheelColor()
                                              : paintManager->BodyColor();
}

void SourceColorPanelBridge::SetPaintTarget(PaintTarget target) {
    // Choosing the current target again leaves the picker as it is.
    if (target == paintTarget) return;
    paintTarget = target;
    RefreshPickerColor();
}

void SourceColorPanelBridge::RefreshFromActiveVehicle() {
    Traxvel_CarControllerV3* vehicle = FindActiveVehicle();
    boundVehicle = RefTo(vehicle);
    paintManager = RefTo(FindPaintManager(vehicle));
    windowTint = RefTo(FindWindowTint(vehicle));
    // While this is set, a colour event raised by SetColor is dropped in OnPickerColor and not
    // painted back onto the car.
    synchronizing = true;
    if (colorPicker && paintManager) colorPicker->SetColor(SelectedColor());
    if (metallicSlider && paintManager) metallicSlider->SetValueSilently(paintManager->Metallic());
    if (smoothnessSlider && paintManager) {
        smoothnessSlider->SetValueSilently(paintManager->Smoothness());
    }
    if (tonerSlider) {
        // A car without a window tint greys the slider out and leaves its last value standing.
        tonerSlider->interactable = static_cast<bool>(windowTint);
        if (windowTint) tonerSlider->SetValueSilently(windowTint->transparency);
    }
    synchronizing = false;
    // Raised after the flag is down and the sliders are set, so listeners see the finished state.
    finishShown.Raise();
}

void SourceColorPanelBridge::EnsurePaintManager() {
    // A change can arrive before the monitor's next look, so the car is compared here too;
    // otherwise the edit would land on the previous car.
    if (boundVehicle.Get() != FindActiveVehicle()) RefreshFromActiveVehicle();
    if (!paintManager || !paintManager->Owner().ActiveInHierarchy()) {
        // Covers the same car having its paint component removed, replaced or hidden since the
        // last refresh.
        paintManager = RefTo(FindPaintManager(boundVehicle.Get()));
    }
}

void SourceColorPanelBridge::EnsureWindowTint() {
    if (boundVehicle.Get() != FindActiveVehicle()) RefreshFromActiveVehicle();
    if (!windowTint || !windowTint->Owner().ActiveInHierarchy()) {
        windowTint = RefTo(FindWindowTint(boundVehicle.Get()));
    }
    // Set anew on each call, because the lookup above may have found a tint or lost it without a
    // full refresh.
    if (tonerSlider) tonerSlider->interactable = static_cast<bool>(windowTint);
}

void SourceColorPanelBridge::RefreshPickerColor() {
    EnsurePaintManager();
    if (!colorPicker || !paintManager) return;
    // Raised only after EnsurePaintManager, since a refresh inside it ends by lowering the flag.
    synchronizing = true;
    colorPicker->SetColor(SelectedColor());
    synchronizing = false;
}

void SourceColorPanelBridge::OnPickerColor(Color color) {
    if (synchronizing) return;
    EnsurePaintManager();
    if (!paintManager) return;
    if (paintTarget == PaintTarget::Wheels) {
        paintManager->SetWheelColor(color);
    } else {
        paintManager->SetBaseColor(color);
    }
}

void SourceColorPanelBridge::OnFinishChanged() {
    if (synchronizing) return;
    EnsurePaintManager();
    // Both sliders go together, so that touching one keeps the other's value in the finish.
    if (paintManager && metallicSlider && smoothnessSlider) {
        paintManager->SetPaintProperties(metallicSlider->Value(), smoothnessSlider->Value());
        // The car's finish has changed, so listeners such as the preset buttons must work out
        // again which preset matches.
        finishShown.Raise();
    }
}

void SourceColorPanelBridge::OnTintChanged(float value) {
    if (synchronizing) return;
    EnsureWindowTint();
    if (windowTint) windowTint->SetTransparency(value);
}

void SourceColorPanelBridge::OnEnable() {
    for (const Ref<ui::Slider>& slider : {metallicSlider, smoothnessSlider}) {
        if (slider)
            subscriptions += slider->changed.Subscribe([this](float) { OnFinishChanged(); });
    }
    if (tonerSlider) {
        subscriptions +=
            tonerSlider->changed.Subscribe([this](float value) { OnTintChanged(value); });
    }
    subscriptions += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) {
            // Other cars' spawns are ignored, as is one under an external controller.
            if (!car.externalController && &car == TarmavionVehicleRuntime::ActiveVehicle()) {
                RefreshFromActiveVehicle();
            }
        });
    RefreshFromActiveVehicle();
    initializeColorPickerRoutine = Run(InitializeColorPicker());
    activeVehicleMonitorRoutine = Run(MonitorActiveVehicle());
}

void SourceColorPanelBridge::OnDisable() {
    subscriptions.Clear();
    // Held apart from the other subscriptions because InitializeColorPicker makes it a frame
    // later.
    pickerChanged.Reset();
    StopAllRoutines();
}

Routine SourceColorPanelBridge::InitializeColorPicker() {
    co_await NextFrame();
    // The car may have changed during the frame waited; refreshing before subscribing also keeps
    // this colour from reaching OnPickerColor.
    RefreshFromActiveVehicle();
    if (colorPicker && ActiveAndEnabled()) {
        pickerChanged = colorPicker->paletteOnColorChange.Subscribe(
            [this](Color color) { OnPickerColor(color); });
    }
}

Routine SourceColorPanelBridge::MonitorActiveVehicle() {
    while (ActiveAndEnabled()) {
        // Catches changes that raise no spawn event, such as the bound car being hidden, within
        // about a tenth of a second.
        if (FindActiveVehicle() != boundVehicle.Get()) RefreshFromActiveVehicle();
        co_await RealSeconds(0.1);
    }
}

}  // namespace Tarmavion
