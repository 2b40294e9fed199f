/*
 * Lets the player tune travel, stiffness, camber, wheel offset and steering angle of one bound
 * car. Bind sets the car, its performance template and its profile id together, and the sliders
 * are then filled from its wheels. Each slider edit goes through EditedCar, changes the axles
 * chosen by the filter and ends in SavePhysicsTuning, which updates the profile and marks it
 * unsaved. The save itself waits until the panel is disabled or the settings are reset. A baseline
 * snapshot, taken at binding, backs the reset when no template can be found.
 */
#include "tuning/suspension/source_suspension_panel_bridge.h"

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/core/text_format.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/suspension/suspension_tuning_utility.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;
using Adapter = QRX::UserData::VehicleCustomizationDataAdapter;
using Snapshot = SourceSuspensionPanelBridge::SuspensionSnapshot;

namespace {

// The physics wheel sits on the same object as the tyre collider. Null if either is missing.
const WheelCollider* PhysicsWheel(const Ref<Traxvel_WheelCollider>& wheel) {
    return wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
}

/// The player's car, else the first car of the scene that is active, else any.
Traxvel_CarControllerV3* FindCar() {
    if (Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle()) return active;
    const std::vector<Traxvel_CarControllerV3*> all =
        Scenes::FindAll<Traxvel_CarControllerV3>(Inactive::Include);
    for (Traxvel_CarControllerV3* car : all) {
        if (car->Owner().ActiveInHierarchy()) return car;
    }
    return all.empty() ? nullptr : all.front();
}

/// Halves go to the even neighbour at the pattern's last digit, as on every tuning screen.
void WriteText(const Ref<ui::Label>& label, float value, std::string_view pattern) {
    if (!label) return;
    const std::size_t point = pattern.find('.');
    // The number of decimals comes from the pattern: "0.00" has its point at index 1 of 4
    // characters, which gives 2.
    const int decimals = point == std::string_view::npos ? 0 : int(pattern.size() - point - 1);
    const double scale = std::pow(10.0, decimals);
    // Rounded before formatting, so the formatter has no half left to round its own way. With
    // "0.00", 0.125 becomes 12.5, then 12, and shows 0.12.
    label->SetText(FormatNumber(RoundHalfEven(double(value) * scale) / scale, pattern));
}

void SetInteractable(const auto& control, bool on) {
    if (control) control->interactable = on;
}

// Lets a spawned car match its template by name: "Coupe(Clone)" gives "Coupe". The result is a
// view into the caller's text and is valid only as long as that text.
std::string_view WithoutCloneSuffix(std::string_view name) {
    constexpr std::string_view suffix = "(Clone)";
    if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    return Trim(name);
}

}  // namespace

// Must hold before Capture is called, which dereferences both wheels without a test of its own.
bool Snapshot::CanCapture(const Traxvel_CarControllerV3* car) {
    return car && PhysicsWheel(car->FrontLeftTyreCollider) &&
           PhysicsWheel(car->RearLeftTyreCollider);
}

// The left wheel of each axle stands for the whole axle, so a difference between left and right is
// not recorded.
Snapshot Snapshot::Capture(const Traxvel_CarControllerV3& car) {
    const WheelCollider& front = *PhysicsWheel(car.FrontLeftTyreCollider);
    const WheelCollider& rear = *PhysicsWheel(car.RearLeftTyreCollider);
    // Values are matched by position, so this order has to follow the order of the snapshot's
    // members.
    return {front.suspensionDistance,
            rear.suspensionDistance,
            front.suspensionSpring.spring,
            rear.suspensionSpring.spring,
            front.suspensionSpring.damper,
            rear.suspensionSpring.damper,
            car.FrontLeftTyreCollider->camber,
            car.RearLeftTyreCollider->camber,
            car.FrontLeftTyreCollider->wheelOffset,
            car.RearLeftTyreCollider->wheelOffset,
            SuspensionTuningUtility::GetMaximumSteeringAngle(&car)};
}

// Writes both axles and the steering whatever filter the panel has, since a snapshot describes the
// whole car.
void Snapshot::Apply(Traxvel_CarControllerV3* car) const {
    using C = Traxvel_Customization;
    using S = SuspensionTuningUtility;
    C::AssignFrontSuspensionsDistances(car, FrontTravel);
    C::AssignRearSuspensionsDistances(car, RearTravel);
    S::SetFrontSpringForce(car, FrontStiffness);
    S::SetRearSpringForce(car, RearStiffness);
    C::AssignFrontSuspensionsSpringDamper(car, FrontDamper);
    C::AssignRearSuspensionsSpringDamper(car, RearDamper);
    C::AssignFrontCambers(car, FrontIncline);
    C::AssignRearCambers(car, RearIncline);
    S::SetFrontWheelOffset(car, FrontOffset);
    S::SetRearWheelOffset(car, RearOffset);
    S::SetMaximumSteeringAngle(car, Steering);
}

void SourceSuspensionPanelBridge::OnEnable() {
    if (resetButton) resetButton->Owner().SetActive(true);
    Wire();
    notices.Clear();
    notices += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) { OnPlayerSpawned(car); });
    // Covers a car that spawned before the subscription above; later ones come in through
    // OnPlayerSpawned.
    RefreshFromActiveVehicle();
}

void SourceSuspensionPanelBridge::OnDisable() {
    notices.Clear();
    listeners.Clear();
    // Edits only mark the data as unsaved, so dragging a slider does not save at every step. This
    // is where those edits are finally saved.
    if (hasUnsavedChanges) {
        UserDataService::SaveNow();
        hasUnsavedChanges = false;
    }
}

void SourceSuspensionPanelBridge::Wire() {
    // Wiring again starts afresh, so no handler ever runs twice.
    listeners.Clear();
    // Takes the handler as a member pointer, so one lambda can wire all the sliders. The
    // subscriptions capture this, which is why OnDisable has to clear them.
    const auto slider = [this](const Ref<ui::Slider>& control,
                               void (SourceSuspensionPanelBridge::*handler)(float)) {
        if (control)
            listeners +=
                control->changed.Subscribe([this, handler](float v) { (this->*handler)(v); });
    };
    slider(travelSlider, &SourceSuspensionPanelBridge::OnTravel);
    slider(stiffnessSlider, &SourceSuspensionPanelBridge::OnStiffness);
    slider(inclineSlider, &SourceSuspensionPanelBridge::OnIncline);
    slider(offsetSlider, &SourceSuspensionPanelBridge::OnOffset);
    slider(steeringSlider, &SourceSuspensionPanelBridge::OnSteering);
    const auto button = [this](const Ref<ui::Button>& control, AxleFilter axles) {
        if (control) listeners += control->clicked.Subscribe([this, axles] { SetFilter(axles); });
    };
    // Both buttons of a pair select the same filter, because only one of the two is visible at a
    // time.
    button(allButtonOn, AxleFilter::All);
    button(allButtonOff, AxleFilter::All);
    button(frontButtonOn, AxleFilter::Front);
    button(frontButtonOff, AxleFilter::Front);
    button(rearButtonOn, AxleFilter::Rear);
    button(rearButtonOff, AxleFilter::Rear);
    if (resetButton) {
        listeners += resetButton->clicked.Subscribe([this] { ResetSuspensionSettings(); });
    }
}

void SourceSuspensionPanelBridge::RefreshFromActiveVehicle() {
    // Binding comes first, as every step after it reads the bound car. The baseline is taken
    // before the player can edit, so it holds the values the car came with.
    Bind(FindCar());
    SetInteractable();
    CaptureBaseline();
    RefreshFilterButtons();
    RefreshSliders();
}

void SourceSuspensionPanelBridge::OnPlayerSpawned(Traxvel_CarControllerV3& car) {
    const Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
    // While a vehicle is active, the spawn of any other car is ignored. With none active, the
    // spawned car is taken.
    if (active && active != &car) return;
    // A car put in the place of another is bound afresh: its template and its id too.
    Bind(&car);
    SetInteractable();
    CaptureBaseline();
    RefreshSliders();
}

// These three fields must always describe the same car: edits go to the vehicle, but are saved
// under vehicleId and combined with the upgrades for performanceFactory. Set them only here.
void SourceSuspensionPanelBridge::Bind(Traxvel_CarControllerV3* car) {
    vehicle = car ? Ref(*car) : Ref<Traxvel_CarControllerV3>();
    performanceFactory = VehiclePerformanceTuning::FactoryFor(car);
    // Without a car the id is empty; SavePhysicsTuning returns before using it in that case.
    vehicleId = car ? UserDataService::ResolveVehicleId(&car->Owner()) : std::string();
}

void SourceSuspensionPanelBridge::SetInteractable() {
    const bool bound = static_cast<bool>(vehicle);
    // The namespace is spelled out because the member function of the same name hides the free one
    // here.
    Tarmavion::SetInteractable(travelSlider, bound);
    Tarmavion::SetInteractable(inclineSlider, bound);
    Tarmavion::SetInteractable(offsetSlider, bound);
    Tarmavion::SetInteractable(steeringSlider, bound);
    Tarmavion::SetInteractable(resetButton, bound);
    // A roster car's springs come from its upgrade stages.
    Tarmavion::SetInteractable(stiffnessSlider, bound && !performanceFactory);
}

void SourceSuspensionPanelBridge::CaptureBaseline() {
    // A null car or one without both left wheels gives false. The old baseline then stays in its
    // field, so hasBaseline has to be tested before using it.
    hasBaseline = Snapshot::CanCapture(vehicle.Get());
    if (hasBaseline) baseline = Snapshot::Capture(*vehicle);
}

void SourceSuspensionPanelBridge::SetFilter(AxleFilter axles) {
    filter = axles;
    RefreshFilterButtons();
    // The other axle may hold different values, so the sliders are filled again when the filter
    // changes.
    RefreshSliders();
}

void SourceSuspensionPanelBridge::RefreshFilterButtons() {
    const auto pair = [](const Ref<ui::Button>& on, const Ref<ui::Button>& off, bool selected) {
        // The "on" button shows the selected filter and the "off" button offers an unselected one.
        if (on) on->Owner().SetActive(selected);
        if (off) off->Owner().SetActive(!selected);
    };
    pair(allButtonOn, allButtonOff, filter == AxleFilter::All);
    pair(frontButtonOn, frontButtonOff, filter == AxleFilter::Front);
    pair(rearButtonOn, rearButtonOff, filter == AxleFilter::Rear);
}

void SourceSuspensionPanelBridge::RefreshSliders() {
    const Traxvel_CarControllerV3* car = vehicle.Get();
    Traxvel_WheelCollider* wheel = nullptr;
    if (car) {
        // With the filter at All, the sliders show the front axle even if the rear differs; the
        // next edit of a slider starts from that value.
        wheel =
            (filter == AxleFilter::Rear ? car->RearLeftTyreCollider : car->FrontLeftTyreCollider)
                .Get();
    }
    const WheelCollider* physics = wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
    if (physics) {
        // While this is set, EditedCar returns null, so a slider handler that runs during the
        // refresh changes and saves nothing.
        synchronizing = true;
        const auto show = [](const Ref<ui::Slider>& slider, float value) {
            if (slider) slider->SetValueSilently(value);
        };
        show(travelSlider, physics->suspensionDistance);
        show(stiffnessSlider, physics->suspensionSpring.spring);
        show(inclineSlider, wheel->camber);
        show(offsetSlider, wheel->wheelOffset);
        show(steeringSlider, SuspensionTuningUtility::GetMaximumSteeringAngle(car));
        synchronizing = false;
    }
    // Runs even with no wheel to read, so the labels still agree with what the sliders hold.
    WriteTexts();
}

void SourceSuspensionPanelBridge::WriteTexts() {
    if (travelSlider) WriteText(travelText, travelSlider->Value(), "0.00");
    if (stiffnessSlider) WriteText(stiffnessText, stiffnessSlider->Value(), "0");
    if (inclineSlider) WriteText(inclineText, inclineSlider->Value(), "0.0");
    if (offsetSlider) WriteText(offsetText, offsetSlider->Value(), "0.00");
    if (steeringSlider) WriteText(steeringText, steeringSlider->Value(), "0.0");
}

// Gives the car an edit applies to, or null if the edit must be dropped. Each slider handler calls
// it first, because it may bind another car.
Traxvel_CarControllerV3* SourceSuspensionPanelBridge::EditedCar() {
    if (synchronizing) return nullptr;
    // The bound car may have been removed or switched off since. If no replacement is found, the
    // old reference is kept and returned, and may be null.
    if (!vehicle || !vehicle->Owner().ActiveInHierarchy()) {
        if (Traxvel_CarControllerV3* found = FindCar()) {
            Bind(found);
            SetInteractable();
            // Taken before the handler applies its value, so the new car's baseline is still free
            // of this edit.
            CaptureBaseline();
        }
    }
    return vehicle.Get();
}

void SourceSuspensionPanelBridge::OnTravel(float value) {
    Traxvel_CarControllerV3* car = EditedCar();
    if (!car) return;
    if (Front()) Traxvel_Customization::AssignFrontSuspensionsDistances(car, value);
    if (Rear()) Traxvel_Customization::AssignRearSuspensionsDistances(car, value);
    WriteText(travelText, value, "0.00");
    SavePhysicsTuning();
}

void SourceSuspensionPanelBridge::OnStiffness(float value) {
    Traxvel_CarControllerV3* car = EditedCar();
    // The template is tested after EditedCar, since that call may just have bound a car that has
    // one. The slider is also locked for such cars.
    if (!car || performanceFactory) return;
    if (Front()) SuspensionTuningUtility::SetFrontSpringForce(car, value);
    if (Rear()) SuspensionTuningUtility::SetRearSpringForce(car, value);
    WriteText(stiffnessText, value, "0");
    SavePhysicsTuning();
}

void SourceSuspensionPanelBridge::OnIncline(float value) {
    Traxvel_CarControllerV3* car = EditedCar();
    if (!car) return;
    if (Front()) Traxvel_Customization::AssignFrontCambers(car, value);
    if (Rear()) Traxvel_Customization::AssignRearCambers(car, value);
    WriteText(inclineText, value, "0.0");
    SavePhysicsTuning();
}

void SourceSuspensionPanelBridge::OnOffset(float value) {
    Traxvel_CarControllerV3* car = EditedCar();
    if (!car) return;
    if (Front()) SuspensionTuningUtility::SetFrontWheelOffset(car, value);
    if (Rear()) SuspensionTuningUtility::SetRearWheelOffset(car, value);
    WriteText(offsetText, value, "0.00");
    SavePhysicsTuning();
}

void SourceSuspensionPanelBridge::OnSteering(float value) {
    Traxvel_CarControllerV3* car = EditedCar();
    if (!car) return;
    // Steering belongs to the whole car, so the axle filter plays no part here.
    SuspensionTuningUtility::SetMaximumSteeringAngle(car, value);
    WriteText(steeringText, value, "0.0");
    SavePhysicsTuning();
}

void SourceSuspensionPanelBridge::SavePhysicsTuning() {
    Traxvel_CarControllerV3* car = vehicle.Get();
    if (!car) return;
    auto& profile = UserDataService::GetOrCreateVehicleProfile(vehicleId);
    // Upgrades are applied before the capture below, so the saved physics are those the car has
    // once its upgrades are in place.
    if (performanceFactory) {
        VehicleUpgradeTuning::Apply(car, performanceFactory, profile.tuning.upgrades,
                                    profile.tuning.powertrain);
    }
    UserDataService::SetPhysicsTuning(vehicleId, Adapter::CapturePhysics(*car));
    // Tells OnDisable that a save is due.
    hasUnsavedChanges = true;
}

std::optional<Snapshot> SourceSuspensionPanelBridge::FactoryDefaults() const {
    // The bound car's own template: the garage tunes cars that are shown but not selected.
    if (Snapshot::CanCapture(performanceFactory)) return Snapshot::Capture(*performanceFactory);
    // With no template wheels to read and no car to name, there is nothing to look up, and the
    // reset falls back to the baseline.
    if (!vehicle) return std::nullopt;
    const std::string_view name = WithoutCloneSuffix(vehicle->Owner().Name());
    for (const TemplatePtr& entry : TarmavionVehicleRoster::Vehicles()) {
        // Both names lose the suffix, so "Coupe(Clone)" in the scene finds the roster's "Coupe".
        // Empty entries are skipped.
        if (!entry || WithoutCloneSuffix(entry->Name()) != name) continue;
        const auto* stock = entry->Prototype().Get<Traxvel_CarControllerV3>();
        // A match whose wheels cannot be read does not end the search; a later entry of the same
        // name may still serve.
        if (Snapshot::CanCapture(stock)) return Snapshot::Capture(*stock);
    }
    return std::nullopt;
}

// Prefers the template's values, then the baseline, and leaves the car and its profile untouched
// if it has neither.
void SourceSuspensionPanelBridge::ResetSuspensionSettings() {
    Traxvel_CarControllerV3* car = vehicle.Get();
    if (!car) return;
    if (const std::optional<Snapshot> defaults = FactoryDefaults()) {
        defaults->Apply(car);
        // The defaults become the new baseline, so a later reset that finds no template returns to
        // the same values.
        baseline = *defaults;
        hasBaseline = true;
    } else if (hasBaseline) {
        baseline.Apply(car);
    } else {
        return;
    }
    SavePhysicsTuning();
    // A reset is saved at once. The flag is cleared afterwards because SavePhysicsTuning has just
    // set it, and OnDisable would otherwise save again.
    UserDataService::SaveNow();
    hasUnsavedChanges = false;
    // Comes last, so that the sliders show the springs as they are after any upgrades were applied
    // again.
    RefreshSliders();
}

}  // namespace Tarmavion
