/*
 * Passes customization requests from simple buttons to the car the player is driving. The desk
 * keeps one target kit and replaces it whenever the scene reports a vehicle change. A button finds
 * the desk through CustomizationDesk and calls one of its methods, which forwards to the matching
 * manager of the target. A request ends quietly when there is no target or the target lacks that
 * manager.
 */
#include "tuning/customization/kit/traxvel_customization_manager.h"

#include "engine/core/log.h"
#include "engine/ui/controls/slider.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/vehicle_upgrade_grades.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_CustomizationManager::OnEnable() {
    vehicleChanged =
        Traxvel_SceneManager::OnVehicleChanged.Subscribe([this] { FollowPlayerCar(); });
}

void Traxvel_CustomizationManager::OnDisable() {
    vehicleChanged.Reset();
}

void Traxvel_CustomizationManager::FollowPlayerCar() {
    const Traxvel_SceneManager* scene = Traxvel_SceneManager::Existing();
    const Traxvel_CarControllerV3* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    // A player on foot, or in a car without a kit, clears the target, so requests no longer reach
    // the previous car.
    SetTarget(car ? car->Owner().Get<Traxvel_CustomizationApplier>() : nullptr);
}

void Traxvel_CustomizationManager::SetTarget(Traxvel_CustomizationApplier* applier) {
    // The reference is built from an object, not a pointer, so null needs its own branch.
    vehicle = applier ? Ref(*applier) : Ref<Traxvel_CustomizationApplier>();
}

void Traxvel_CustomizationManager::Paint(Color color) {
    if (!vehicle) return;
    if (auto* paint = vehicle->PaintManager()) paint->Paint(color);
    // Body and spoilers are tested separately, so a car without a paint manager can still have its
    // spoilers painted.
    if (auto* spoilers = vehicle->SpoilerManager(); spoilers && spoilers->paintSpoilers)
        spoilers->Paint(color);
}

void Traxvel_CustomizationManager::SwitchWheels(int index) {
    if (auto* wheels = vehicle ? vehicle->WheelManager() : nullptr) wheels->TickWheel(index);
}

void Traxvel_CustomizationManager::ProcessUpgradeSpeed() {
    if (auto* grades = vehicle ? vehicle->UpgradeManager() : nullptr)
        grades->ProcessUpgradeEngine();
}

void Traxvel_CustomizationManager::ProcessUpgradeHandling() {
    if (auto* grades = vehicle ? vehicle->UpgradeManager() : nullptr)
        grades->ProcessUpgradeHandling();
}

void Traxvel_CustomizationManager::ProcessUpgradeBrake() {
    if (auto* grades = vehicle ? vehicle->UpgradeManager() : nullptr) grades->ProcessUpgradeBrake();
}

void Traxvel_CustomizationManager::Spoiler(int index) {
    if (auto* spoilers = vehicle ? vehicle->SpoilerManager() : nullptr) spoilers->Upgrade(index);
}

void Traxvel_CustomizationManager::Siren(int index) {
    if (auto* sirens = vehicle ? vehicle->SirenManager() : nullptr) sirens->Upgrade(index);
}

// Null is still returned after the error is logged, so each caller tests the result before using
// it.
Traxvel_CustomizationManager* CustomizationDesk() {
    Traxvel_CustomizationManager* desk = Traxvel_CustomizationManager::Existing();
    if (!desk) {
        LogError(
            "You are trying to customize the vehicle, but there is no "
            "''Traxvel_CustomizationManager'' in your scene yet.");
    }
    return desk;
}

Color Traxvel_UI_Color::ColorOf(PickedColor picked) {
    switch (picked) {
        case PickedColor::Orange: return {1.0f, 0.5f, 0.0f, 1.5f};
        case PickedColor::Red: return {1.0f, 0.0f, 0.0f, 1.0f};
        case PickedColor::Green: return {0.0f, 1.0f, 0.0f, 1.0f};
        case PickedColor::Blue: return {0.0f, 0.0f, 1.0f, 1.0f};
        case PickedColor::Black: return {0.0f, 0.0f, 0.0f, 1.0f};
        case PickedColor::White: return {1.0f, 1.0f, 1.0f, 1.0f};
        case PickedColor::Cyan: return {0.0f, 1.0f, 1.0f, 1.0f};
        case PickedColor::Magenta: return {1.0f, 0.0f, 1.0f, 1.0f};
        case PickedColor::Pink: return {1.0f, 0.0f, 0.5f, 1.0f};
    }
    // Reached only by a value outside the enumeration, which gives a fully transparent black.
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

void Traxvel_UI_Color::OnClick() {
    if (auto* desk = CustomizationDesk()) desk->Paint(ColorOf(_pickedColor));
}

void Traxvel_UI_Siren::Upgrade() {
    if (auto* desk = CustomizationDesk()) desk->Siren(index);
}

void Traxvel_UI_Spoiler::Upgrade() {
    if (auto* desk = CustomizationDesk()) desk->Spoiler(index);
}

void Traxvel_UI_Wheel::OnClick() {
    if (auto* desk = CustomizationDesk()) desk->SwitchWheels(wheelIndex);
}

// Checks the present level before asking the desk for one more. These levels are the copies that
// the upgrade manager refreshes each frame from its parts, not the grades themselves.
void Traxvel_UI_Upgrade::OnClick() {
    Traxvel_CustomizationManager* desk = CustomizationDesk();
    if (!desk || !desk->vehicle) return;
    const Traxvel_VehicleUpgrade_UpgradeManager* grades = desk->vehicle->UpgradeManager();
    if (!grades) return;
    switch (upgradeClass) {
        case UpgradeClass::Speed:
            // Level 4 still passes and asks for the next grade, while level 5 is refused. The
            // other two classes follow the same limit.
            if (grades->engineLevel <= 4) desk->ProcessUpgradeSpeed();
            break;
        case UpgradeClass::Handling:
            if (grades->handlingLevel <= 4) desk->ProcessUpgradeHandling();
            break;
        case UpgradeClass::Brake:
            if (grades->brakeLevel <= 4) desk->ProcessUpgradeBrake();
            break;
    }
}

// Mixes the colour anew each frame, so it follows the sliders without any subscription. A missing
// slider counts as 0, and alpha stays at 1: with only a red slider at 0.5 the colour is 0.5, 0, 0,
// 1.
void Traxvel_ColorPickerBySliders::OnFrame() {
    const auto value = [](const Ref<ui::Slider>& slider) {
        return slider ? slider->Value() : 0.0f;
    };
    color = {value(redSlider), value(greenSlider), value(blueSlider), 1.0f};
}

}  // namespace Tarmavion
