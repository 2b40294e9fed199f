#pragma once

#include <vector>

#include "engine/ui/controls/button.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/instruments/number_label.h"

namespace Tarmavion {

/// A needle, a speed and door buttons on the screen, for the player's car. Each may be left out.
class SimpleDashboard final : public engine::Component {
public:
    struct DoorButton {
        CarDoorType doorType = CarDoorType::Hood;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Graphic> icon;
        engine::Color closedColor = engine::Colors::White;
        engine::Color openColor{1.0f, 0.75f, 0.2f};
        bool HasAppliedColor = false, LastOpenState = false;  ///< the icon is painted on change
    };

    engine::Ref<engine::Object> tachNeedle;
    float minTachAngle = -130.0f, maxTachAngle = 130.0f;  ///< degrees
    float maxRPM = 9000.0f, redlineRPM = 8000.0f;

    std::vector<DoorButton> doorButtons;
    engine::Ref<engine::ui::Button> closeAllDoorsButton;
    bool hideUnavailableDoorButtons = true;

    engine::Ref<engine::ui::Graphic> speedometerImage;  ///< flashes at the redline
    NumberLabel speedText;
    engine::Color normalColor = engine::Colors::White, redlineColor = engine::Colors::Red;
    float flashFrequency = 6.0f;  ///< radians per second

    void ToggleDoor(CarDoorType doorType);
    void ToggleDoor(int doorType) { ToggleDoor(static_cast<CarDoorType>(doorType)); }
    void ToggleHood() { ToggleDoor(CarDoorType::Hood); }
    void ToggleTrunk() { ToggleDoor(CarDoorType::Trunk); }
    void ToggleFrontLeftDoor() { ToggleDoor(CarDoorType::FrontLeftDoor); }
    void ToggleFrontRightDoor() { ToggleDoor(CarDoorType::FrontRightDoor); }
    void ToggleRearLeftDoor() { ToggleDoor(CarDoorType::RearLeftDoor); }
    void ToggleRearRightDoor() { ToggleDoor(CarDoorType::RearRightDoor); }
    void SetDoorOpen(CarDoorType doorType, bool open);
    void OpenAllDoors();
    void CloseAllDoors();

private:
    void OnEnable() override;
    void OnDisable() override { subscriptions.Clear(); }
    void OnFrame() override;

    CarRoot* Doors() const;
    void ShowGauges();
    void ShowDoors();

    engine::Ref<Traxvel_CarControllerV3> car;
    double nextSearchTime = 0.0;
    std::optional<engine::Color> lastSpeedometerColor;
    engine::Subscriptions subscriptions;
};

/// Writes the speed of the player's car, in whole km/h, once it has first moved.
class Speedometer final : public engine::Component {
public:
    /// When unset, the one label below it, or the first of several that is named for the speed.
    NumberLabel speedText{.shown = 0};

private:
    static constexpr double VehicleSearchInterval = 0.25;  // seconds

    void OnStart() override;
    void OnFrame() override;

    engine::Ref<Traxvel_CarControllerV3> carController;
    double nextVehicleSearchTime = 0.0;
};

}  // namespace Tarmavion
