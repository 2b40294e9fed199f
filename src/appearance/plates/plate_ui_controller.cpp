/*
 * Wires the plate screen's buttons to a PlateManager, which does the work and the saving. Buttons
 * are connected once on creation, the language listener lives while the screen is enabled, and
 * start finds the manager and attaches it to a car. Each action checks for the manager when
 * pressed, so a press without one does nothing.
 */
#include "appearance/plates/plate_ui_controller.h"

#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "localization/ui_localization.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using Type = PlateManager::PlateType;

void PlateUIController::OnCreate() {
    const auto on = [this](const Ref<ui::Button>& button, std::function<void()> action) {
        if (button) clicks += button->clicked.Subscribe(std::move(action));
    };
    const auto spawn = [this](Type type) {
        // The style is read from the list at the press, not when the button is wired.
        return [this, type] {
            if (manager) manager->SpawnPlate(type, Style());
        };
    };
    on(spawnFrontButton, spawn(Type::Front));
    on(spawnRearButton, spawn(Type::Rear));
    on(deleteButton, [this] {
        if (!manager) return;
        manager->DeletePlate(Type::Front);
        manager->DeletePlate(Type::Rear);
    });
    const auto move = [this](Vec3 offset) {
        // The offset is captured by value because the action outlives this call. One press of the
        // right button passes Axis::Right * 0.01, a hundredth of a metre.
        return [this, offset] { Do(&PlateManager::MovePlate, offset * MoveStep); };
    };
    on(moveLeftButton, move(Axis::Left));
    on(moveRightButton, move(Axis::Right));
    on(moveUpButton, move(Axis::Up));
    on(moveDownButton, move(Axis::Down));
    on(moveForwardButton, move(Axis::Forward));
    on(moveBackwardButton, move(Axis::Back));
    const auto turn = [this](Vec3 degrees) {
        return [this, degrees] { Do(&PlateManager::RotatePlate, degrees * TurnStep); };
    };
    on(rotateLeftButton, turn({0, -1, 0}));
    on(rotateRightButton, turn({0, 1, 0}));
    on(rotateUpButton, turn({-1, 0, 0}));
    on(rotateDownButton, turn({1, 0, 0}));
}

void PlateUIController::OnEnable() {
    languages = QRX::Localization::QrxUiLocalization::LanguageChanged.Subscribe(
        [this] { ShowStyleNames(); });
    ShowStyleNames();
}

void PlateUIController::OnDisable() {
    languages.Reset();
}

void PlateUIController::ShowStyleNames() {
    if (!styleDropdown || styleNames.empty()) return;
    std::vector<std::string> names;
    for (const std::string& key : styleNames) {
        names.push_back(QRX::Localization::QrxUiLocalization::Text(key));
    }
    if (names == styleDropdown->Options()) return;
    // The choice is kept by index, which holds across languages: the names change, but their order
    // follows styleNames, and that index is the style handed to the manager.
    const int chosen = styleDropdown->Value();
    styleDropdown->SetOptions(std::move(names));
    styleDropdown->SetValueSilently(chosen);
}

void PlateUIController::OnStart() {
    if (!manager) manager = Scenes::Find<PlateManager>();
    // The player's own car; another player's car is never edited here.
    const Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    PlateZones* zones = car ? car->Owner().Get<PlateZones>() : nullptr;
    if (!zones) zones = Scenes::Find<PlateZones>();
    if (manager && zones) manager->SetCurrentCarByZones(zones, Style());
}

// Without a list, style 0 is used, the first of the manager's templates.
int PlateUIController::Style() const {
    return styleDropdown ? styleDropdown->Value() : 0;
}

void PlateUIController::Do(void (PlateManager::*operation)(Vec3), Vec3 amount) {
    if (manager) (manager.Get()->*operation)(amount);
}

}  // namespace Tarmavion
