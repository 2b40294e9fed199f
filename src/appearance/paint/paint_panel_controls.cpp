/*
 * Runs the buttons around the paint panel and the set-up of the pickers when a car spawns. The
 * mode toggle keeps one flag and redraws everything from it, passing the target on to the panel.
 * The preset buttons change the car's finish, then let the panel reload its sliders; the panel's
 * finishShown signal comes back to mark the matching button. On a spawn, the car is matched by
 * name to a roster place, which selects the group whose template supplies the wheel material for
 * the pickers.
 */
#include <algorithm>
#include <cmath>

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/paint_panel.h"
#include "appearance/picker/color_picker_preview_example.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/tuning_ui_theme.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

// PaintModeToggle

void PaintModeToggle::OnCreate() {
    // A label assigned beforehand is kept; only an empty field is filled from the button's
    // children.
    if (!bodyButtonLabel && bodyButton) {
        if (auto* label = bodyButton->Owner().GetInChildren<ui::Label>(Inactive::Include)) {
            bodyButtonLabel = *label;
        }
    }
    if (!wheelButtonLabel && wheelButton) {
        if (auto* label = wheelButton->Owner().GetInChildren<ui::Label>(Inactive::Include)) {
            wheelButtonLabel = *label;
        }
    }
    wheelMode = startWithWheelMode;
    // Brings the panel and the buttons to the starting mode before any click.
    ApplyMode();
}

void PaintModeToggle::OnEnable() {
    if (bodyButton) subscriptions += bodyButton->clicked.Subscribe([this] { SelectBodyMode(); });
    if (wheelButton) subscriptions += wheelButton->clicked.Subscribe([this] { SelectWheelMode(); });
    // The title is translated when it is set, so a new language needs it set again.
    subscriptions += QrxUiLocalization::LanguageChanged.Subscribe([this] { ApplyMode(); });
}

void PaintModeToggle::OnDisable() {
    subscriptions.Clear();
}

void PaintModeToggle::SelectBodyMode() {
    wheelMode = false;
    ApplyMode();
}

void PaintModeToggle::SelectWheelMode() {
    wheelMode = true;
    ApplyMode();
}

// Draws the whole toggle from wheelMode. With wheelMode true the panel targets Wheels, the wheel
// icon shows, the wheel button takes the selected sprite and the body button the normal one.
void PaintModeToggle::ApplyMode() {
    using Target = SourceColorPanelBridge::PaintTarget;
    // SetPaintTarget returns at once for an unchanged target, so a call made only for a language
    // change does not reset the picker.
    if (paintPanel) paintPanel->SetPaintTarget(wheelMode ? Target::Wheels : Target::Body);
    if (bodySelectedIcon) bodySelectedIcon->SetActive(!wheelMode);
    if (wheelSelectedIcon) wheelSelectedIcon->SetActive(wheelMode);
    if (bodyButtonImage)
        bodyButtonImage->sprite = wheelMode ? normalButtonSprite : selectedButtonSprite;
    if (wheelButtonImage)
        wheelButtonImage->sprite = wheelMode ? selectedButtonSprite : normalButtonSprite;
    TuningUiTheme::Select(bodyButton.Get(), bodyButtonLabel.Get(), !wheelMode);
    TuningUiTheme::Select(wheelButton.Get(), wheelButtonLabel.Get(), wheelMode);
    if (panelTitle) {
        panelTitle->SetText(
            QrxUiLocalization::TranslateKnown(wheelMode ? wheelModeTitle : bodyModeTitle));
    }
}

// CarPaintUIConnector

void CarPaintUIConnector::OnStart() {
    if (auto* first = Scenes::Find<CarPaintManager>()) paintManager = *first;
    if (!paintManager) LogError("CarPaintManager not found in the scene!");
    // Ties a button to one preset method; the car is looked up inside the click, not captured
    // here.
    const auto wire = [this](const Ref<ui::Button>& button, void (CarPaintManager::*finish)()) {
        if (!button) return;
        button->Bind("Paint", [this, finish] {
            if (CarPaintManager* paint = Current()) (paint->*finish)();
            // The sliders are the finish too: they move to it, silently, and the chosen button
            // follows from what they then show.
            if (panel) {
                // The refresh raises finishShown, which runs ShowChosen through the subscription
                // made in OnEnable. Without a panel nothing would raise it, hence the direct call
                // in the other branch.
                panel->RefreshFromActiveVehicle();
            } else {
                ShowChosen();
            }
        });
    };
    wire(standardButton, &CarPaintManager::SetStandardPaint);
    wire(matteButton, &CarPaintManager::SetMattePaint);
    wire(metallicButton, &CarPaintManager::SetMetallicPaint);
    ShowChosen();
}

void CarPaintUIConnector::OnEnable() {
    if (panel) shown = panel->finishShown.Subscribe([this] { ShowChosen(); });
    // The finish may have changed while the buttons were disabled and not listening.
    ShowChosen();
}

void CarPaintUIConnector::OnDisable() {
    shown.Reset();
}

void CarPaintUIConnector::ShowChosen() {
    CarPaintManager* paint =
        SourceColorPanelBridge::FindPaintManager(SourceColorPanelBridge::FindActiveVehicle());
    // Falls back on the remembered manager without replacing it; only OnStart and Current do that.
    if (!paint) paint = paintManager.Get();
    // Compares with a tolerance because the values are floats: a metallic of 0.0005 still counts
    // as 0, while 0.01 does not. With no paint manager it is false for each preset.
    const auto wears = [paint](float metallic, float smoothness) {
        constexpr float Near = 1e-3f;
        return paint && std::abs(paint->Metallic() - metallic) < Near &&
               std::abs(paint->Smoothness() - smoothness) < Near;
    };
    // The pairs lie 0.5 apart in at least one value, far beyond the tolerance, so at most one
    // button is marked. A finish set by hand with the sliders, say 0.3 and 0.7, marks none.
    TuningUiTheme::Select(standardButton.Get(), standardLabel.Get(), wears(0.0f, 1.0f));
    TuningUiTheme::Select(matteButton.Get(), matteLabel.Get(), wears(0.0f, 0.5f));
    TuningUiTheme::Select(metallicButton.Get(), metallicLabel.Get(), wears(0.5f, 0.5f));
}

CarPaintManager* CarPaintUIConnector::Current() {
    // The garage's preview replaces the car under the buttons, so each click asks anew.
    if (CarPaintManager* active =
            SourceColorPanelBridge::FindPaintManager(SourceColorPanelBridge::FindActiveVehicle())) {
        // Remembered so that ShowChosen, and a later click that finds no active car, still have a
        // manager to use.
        paintManager = *active;
    }
    if (!paintManager) {
        if (auto* first = Scenes::Find<CarPaintManager>()) paintManager = *first;
    }
    if (!paintManager) LogError("CarPaintManager not found in the scene!");
    // May be null after the error above; the click handler then applies no finish.
    return paintManager.Get();
}

// CarGUIManager

void CarGUIManager::OnEnable() {
    spawned = Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) { ShowCarUI(&car); });
}

void CarGUIManager::OnDisable() {
    spawned.Reset();
}

// Each failed lookup logs and returns before the shared UI is shown or the pickers are bound, so
// they keep their earlier car.
void CarGUIManager::ShowCarUI(Traxvel_CarControllerV3* car) {
    constexpr const char* Missing = "Required reference is not assigned.";
    if (!car || !vehicleList) {
        LogWarning("{}", Missing);
        return;
    }
    std::string name = car->Owner().Name();
    // Removes each "(Clone)", seven characters long, wherever it stands: "Sedan (Clone)(Clone)"
    // becomes "Sedan ", and the trim below leaves "Sedan".
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) {
        name.erase(at, 7);
    }
    // A view into name, which must therefore stay unchanged until the search is over.
    const std::string_view bare = Trim(name);
    int index = -1;
    // The first match wins. Empty roster entries are passed over but still count, so the index
    // agrees with carID.
    for (int i = 0; i < static_cast<int>(vehicleList->vehicles.size()); ++i) {
        const TemplatePtr& entry = vehicleList->vehicles[i];
        if (entry && entry->Name() == bare) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        LogError("{}", Missing);
        return;
    }
    const auto group = std::ranges::find(carGroups, index, &CarUIGroup::carID);
    if (group == carGroups.end()) {
        LogWarning("{}", Missing);
        return;
    }
    // The panel may be hidden at this point, so inactive objects are searched as well.
    if (!sharedUI) {
        if (auto* bridge = Scenes::Find<SourceColorPanelBridge>(Inactive::Include)) {
            sharedUI = bridge->Owner();
        }
    }
    if (sharedUI && !sharedUI->ActiveSelf()) sharedUI->SetActive(true);
    MaterialPtr wheelMaterial;
    if (group->uiTemplate) {
        // The template is only read, never instantiated; the first wheel picker in it supplies the
        // material.
        const Object& layout = group->uiTemplate->Prototype();
        for (auto* picker : layout.GetAllInChildren<ColorPickerPreviewExample>(Inactive::Include)) {
            if (picker->paletteIsWheelPickerValue()) {
                wheelMaterial = picker->paletteMaterial;
                break;
            }
        }
    }
    // wheelMaterial is still null here if the group has no template or its template has no wheel
    // picker.
    ColorPickerPreviewExample::BindVehicle(car, wheelMaterial);
}

}  // namespace Tarmavion
