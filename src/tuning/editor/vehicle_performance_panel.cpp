/*
 * Keeps a working copy of the shown car's powertrain settings and passes an edit through it: the
 * slider's figure is snapped into the copy, the copy is applied to the car and stored in the
 * player's data, and the screen is redrawn from the car. Storing marks the panel dirty; the save
 * itself waits for Flush, which runs on a reset, on binding a car and when the panel closes or is
 * disabled. Binding has to precede editing, since it finds the factory car that supplies the
 * defaults and the id under which the tuning is stored.
 */
#include "tuning/editor/vehicle_performance_panel.h"

#include "engine/core/math.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "shell/tuning_ui_theme.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "tuning/editor/vehicle_performance_graph.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/upgrades/vehicle_upgrade_panel.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using QRX::UserData::UserDataService;

namespace Tarmavion {
namespace {

using Tuning = VehiclePerformanceTuning;

// Decides which half of the tuning an edit marks as set; a key not listed here counts towards the
// gearbox.
bool IsEngineKey(std::string_view key) {
    return key == "torque" || key == "peak" || key == "redline" || key == "inertia";
}

// Matches the grid that Change snaps to, so a click moves by one grid point: a redline of 6500
// goes to 6550, a ratio of 3.20 to 3.21.
float NudgeStep(std::string_view key) {
    if (key == "torque") return 1.0f;
    if (key == "peak" || key == "redline" || key == "shift") return 50.0f;
    return 0.01f;
}

/// To the nearest multiple of `step`, halves to the even one.
float Snap(float value, float step) {
    // With a step of 50, 6525 gives 130.5, which goes to 130 and so to 6500, while 6575 gives
    // 131.5 and ends at 6600.
    return static_cast<float>(RoundHalfEven(static_cast<double>(value / step))) * step;
}

// Divides by 100 in double rather than multiplying by 0.01f, which a float cannot hold exactly;
// 3.457 becomes 346 hundredths, then the float nearest to 3.46.
float SnapHundredths(float value) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(value * 100.0f)) / 100.0);
}

}  // namespace

Traxvel_CarControllerV3* VehiclePerformancePanel::Vehicle() const {
    return vehicle.Get();
}

void VehiclePerformancePanel::OnCreate() {
    indicatorsText.reserve(256);
    // The handlers keep references into the controls vector, so the rows must be in place before
    // this runs and the vector must not be resized afterwards.
    for (Control& control : controls) {
        if (control.slider)
            wiring += control.slider->changed.Subscribe(
                [this, &control](float value) { Change(control, value); });
        if (control.minus)
            wiring += control.minus->clicked.Subscribe([this, &control] { Nudge(control, -1); });
        if (control.plus)
            wiring += control.plus->clicked.Subscribe([this, &control] { Nudge(control, 1); });
    }
    const auto bind = [this](const Ref<ui::Button>& button, std::function<void()> action) {
        if (button) wiring += button->clicked.Subscribe(std::move(action));
    };
    bind(engineTab, [this] { SelectPage(Page::Engine); });
    bind(gearboxTab, [this] { SelectPage(Page::Gearbox); });
    bind(resetEngine, [this] { ResetEngine(); });
    bind(resetGearbox, [this] { ResetGearbox(); });
    bind(resetAll, [this] { ResetAll(); });
    bind(back, [this] { Close(); });
    if (!engineTabLabel && engineTab)
        engineTabLabel = engineTab->Owner().GetInChildren<ui::Label>(Inactive::Include);
    if (!gearboxTabLabel && gearboxTab)
        gearboxTabLabel = gearboxTab->Owner().GetInChildren<ui::Label>(Inactive::Include);
}

void VehiclePerformancePanel::OnEnable() {
    notices += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) {
            // A spawned car is taken if it is the active one or if none is active yet; an
            // externally controlled car is passed over.
            const Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
            if (!car.externalController && (!active || active == &car)) Bind(&car);
        });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    // A purchase in the shop moves the engine: what the sliders show follows it.
    notices += UserDataService::Changed.Subscribe([this](auto&) {
        if (!Available()) return;
        // The flags are carried around the capture, so that rereading the car's figures does not
        // alter which halves count as tuned.
        const bool hasEngine = working.hasEngine, hasTransmission = working.hasTransmission;
        working = Tuning::Capture(*vehicle);
        working.hasEngine = hasEngine;
        working.hasTransmission = hasTransmission;
        Refresh();
    });
    Bind(TarmavionVehicleRuntime::ActiveVehicle());
    SelectPage(Page::Engine);
}

void VehiclePerformancePanel::OnDisable() {
    // Dropped before the rest, so that nothing below can call back into a panel that is being
    // disabled.
    notices.Clear();
    Flush();
    if (categoryMenu) categoryMenu->SetActive(true);
    // When a parent was hidden, the panel is still switched on itself and would reappear with that
    // parent; switching it off here makes it stay closed.
    const Object* parent = Owner().Parent();
    if (Owner().ActiveSelf() && parent && !parent->ActiveInHierarchy()) Owner().SetActive(false);
}

void VehiclePerformancePanel::Close() {
    Flush();
    Owner().SetActive(false);
    if (categoryMenu) categoryMenu->SetActive(true);
}

void VehiclePerformancePanel::Bind(Traxvel_CarControllerV3* car) {
    // Pending edits to the previous car are saved before the panel moves on.
    Flush();
    vehicle = car && !car->externalController ? Ref(*car) : Ref<Traxvel_CarControllerV3>();
    const Traxvel_CarControllerV3* found = Tuning::FactoryFor(vehicle.Get());
    // The factory's settings and curve are captured once and kept while cars of the same factory
    // are bound; the second test covers the first call, when nothing is captured yet.
    if (found != factory || !factorySettings) {
        factory = found;
        factorySettings.reset();
        stockCurve.reset();
        if (factory) {
            factorySettings = Tuning::Capture(*factory);
            stockCurve = Tuning::FactoryCurve(*factory);
        }
    }
    if (factory && vehicle) {
        // The order matters: CaptureWorking looks up the saved flags by this id, and it must read
        // the car after the saved tuning has been applied.
        vehicleId = UserDataService::ResolveVehicleId(&vehicle->Owner());
        Tuning::ApplySaved(vehicle.Get());
        working = CaptureWorking();
    }
    if (upgrades) upgrades->Bind(vehicle.Get(), factory);
    RefreshLanguage();
}

// Takes the figures from the car but the two flags from the saved record. Needs a bound vehicle
// and a resolved vehicleId.
QRX::UserData::UserDataPowertrainTuning VehiclePerformancePanel::CaptureWorking() const {
    QRX::UserData::UserDataPowertrainTuning captured = Tuning::Capture(*vehicle);
    const auto& saved = UserDataService::GetPowertrainTuning(vehicleId);
    captured.hasEngine = saved.hasEngine;
    captured.hasTransmission = saved.hasTransmission;
    return captured;
}

void VehiclePerformancePanel::SelectPage(Page page) {
    const bool engine = page == Page::Engine, shop = static_cast<bool>(upgrades);
    const auto show = [](const Ref<Object>& object, bool on) {
        if (object && object->ActiveSelf() != on) object->SetActive(on);
    };
    const auto showButton = [&](const Ref<ui::Button>& button, bool on) {
        if (button) show(Ref<Object>(button->Owner()), on);
    };
    // With a shop present its own object stands in for the engine page, so this page stays hidden
    // on both tabs.
    show(enginePage, engine && !shop);
    show(gearboxPage, !engine);
    if (shop) {
        show(Ref<Object>(upgrades->Owner()), engine);
        show(settingsCard, !engine);
        show(indicatorsCard, !engine && !powerOutput);
    }
    showButton(resetEngine, engine && !shop);
    showButton(resetGearbox, !engine);
    showButton(resetAll, !shop);
    show(graph ? Ref<Object>(graph->Owner()) : Ref<Object>(), engine);
    show(chartScale ? Ref<Object>(chartScale->Owner()) : Ref<Object>(), engine);
    show(graphLegend, engine);
    show(gearSpeeds ? Ref<Object>(gearSpeeds->Owner()) : Ref<Object>(), !engine && !powerOutput);
    show(gearHeading, !engine && !powerOutput);

    const auto style = [&](const Ref<ui::Button>& tab, const Ref<ui::Label>& label, bool on) {
        // With neither sprite assigned the tab's image is left as it is, and the theme call below
        // alone marks the selection.
        if (tab && tab->targetGraphic) {
            if (auto* image = dynamic_cast<ui::Image*>(tab->targetGraphic.Get()))
                if (normalTabSprite || selectedTabSprite)
                    image->sprite = on ? selectedTabSprite : normalTabSprite;
        }
        TuningUiTheme::Select(tab.Get(), label.Get(), on);
    };
    style(engineTab, engineTabLabel, engine);
    style(gearboxTab, gearboxTabLabel, !engine);
    if (!engine && gearboxScroll) {
        // Stopped first, so that a scroll still in motion cannot carry the page away from the
        // position set next.
        gearboxScroll->StopMotion();
        gearboxScroll->SetVerticalPosition(1.0f);
    }
}

void VehiclePerformancePanel::Nudge(Control& control, float direction) {
    // Goes through the slider, so that a click takes the same path through Change as a drag does.
    if (control.slider)
        control.slider->SetValue(control.slider->Value() + NudgeStep(control.key) * direction);
}

void VehiclePerformancePanel::Change(Control& control, float input) {
    // While Refresh is moving the sliders to match the car, their signals must not come back as
    // edits.
    if (synchronizing || !vehicle || !factory) return;
    const std::string_view key = control.key;
    if (key == "gear" && (control.gearIndex < 0 || control.gearIndex >= std::ssize(working.ratios)))
        return;

    // Each figure is snapped before it is stored, so an input of 6512 becomes a redline of 6500.
    // The flag of the half that the key belongs to is set after the chain.
    if (key == "torque")
        working.torque = Snap(input, 1.0f);
    else if (key == "peak")
        working.peakRpm = Snap(input, 50.0f);
    else if (key == "redline")
        working.redline = Snap(input, 50.0f);
    else if (key == "inertia")
        working.inertia = SnapHundredths(input);
    else if (key == "final")
        working.finalDrive = SnapHundredths(input);
    else if (key == "shift")
        working.shiftRpm = Snap(input, 50.0f);
    else if (key == "delay")
        working.shiftDelay = SnapHundredths(input);
    else if (key == "gear")
        working.ratios[control.gearIndex] = SnapHundredths(input);
    (IsEngineKey(key) ? working.hasEngine : working.hasTransmission) = true;

    if (upgrades) {
        // The engine is the upgrade stages': only the gearbox is this panel's.
        working.hasEngine = false;
        // Sanitizing takes its defaults from factorySettings, so the redline there first follows
        // the car's present one, which can differ from the factory's.
        factorySettings->redline = vehicle->maxEngineRPM;
        working = Tuning::SanitizeUsingDefaults(working, *factory, *factorySettings);
        ApplyUpgrades();
    } else {
        // The returned settings replace the working copy, so that what is stored below is what the
        // call settled on, not the raw input. The two false arguments ask for no reset of either
        // half.
        working = Tuning::ApplyUsingDefaults(vehicle.Get(), factory, working, *factorySettings,
                                             false, false);
    }
    Persist();
    Refresh();
}

void VehiclePerformancePanel::ApplyUpgrades() {
    auto& record = UserDataService::GetOrCreateVehicleProfile(vehicleId).tuning.upgrades;
    VehicleUpgradeTuning::Apply(vehicle.Get(), factory, record, working);
}

void VehiclePerformancePanel::Persist() {
    UserDataService::SetPowertrainTuning(vehicleId, working);
    // The physics record also holds the maximum torque, so an existing one is brought into line
    // with the car; none is created here.
    if (auto* physics = UserDataService::TryGetPhysicsTuning(vehicleId)) {
        QRX::UserData::UserDataPhysicsTuning copy = *physics;
        copy.maximumTorque = vehicle->maxEngineTorque;
        UserDataService::SetPhysicsTuning(vehicleId, copy);
    }
    dirty = true;
}

void VehiclePerformancePanel::Flush() {
    // The flag is cleared before the save, so a second call, as when Close is followed by
    // OnDisable, saves nothing again.
    if (!std::exchange(dirty, false)) return;
    UserDataService::SaveNow();
}

void VehiclePerformancePanel::Reset(bool engine, bool transmission) {
    if (!vehicle || !factory) return;
    // Cleared before applying, so that the half being reset no longer counts as tuned. Resetting
    // the gearbox leaves hasEngine as it was.
    if (engine) working.hasEngine = false;
    if (transmission) working.hasTransmission = false;
    Tuning::ApplyUsingDefaults(vehicle.Get(), factory, working, *factorySettings, engine,
                               transmission);
    if (upgrades) ApplyUpgrades();
    // The working copy still holds the old figures, so they are read back from the car, with the
    // flags kept around the capture.
    const bool hasEngine = working.hasEngine, hasTransmission = working.hasTransmission;
    working = Tuning::Capture(*vehicle);
    working.hasEngine = hasEngine;
    working.hasTransmission = hasTransmission;
    Persist();
    Flush();
    Refresh();
}

}  // namespace Tarmavion
