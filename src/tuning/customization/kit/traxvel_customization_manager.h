#pragma once

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/ui/ui_fwd.h"
#include "vehicle_sim/core/singleton.h"

namespace Tarmavion {

class Traxvel_CustomizationApplier;

/// The scene's customization desk: simple buttons ask it, and it asks the kit of the car that the
/// player drives.
class Traxvel_CustomizationManager final : public Traxvel_Singleton<Traxvel_CustomizationManager> {
public:
    engine::Ref<Traxvel_CustomizationApplier> vehicle;
    bool autoRegisterPlayerVehicle = true;

    void SetTarget(Traxvel_CustomizationApplier* applier);
    /// The body, and the spoilers too when they take the body's paint.
    void Paint(engine::Color color);
    void SwitchWheels(int index);
    void ProcessUpgradeSpeed();
    void ProcessUpgradeHandling();
    void ProcessUpgradeBrake();
    void Spoiler(int index);
    void Siren(int index);

private:
    void OnEnable() override;
    void OnDisable() override;
    void FollowPlayerCar();

    engine::Subscription vehicleChanged;
};

/// The customization desk, logging when the scene has none.
Traxvel_CustomizationManager* CustomizationDesk();

/// A button that paints the player's car one colour.
class Traxvel_UI_Color final : public engine::Component {
public:
    enum class PickedColor { Orange, Red, Green, Blue, Black, White, Cyan, Magenta, Pink };

    PickedColor _pickedColor = PickedColor::Orange;

    static engine::Color ColorOf(PickedColor picked);
    void OnClick();
};

class Traxvel_UI_Siren final : public engine::Component {
public:
    int index = 0;
    void Upgrade();
};

class Traxvel_UI_Spoiler final : public engine::Component {
public:
    int index = 0;
    void Upgrade();
};

/// A button that raises one grade of the player's car, until the grade is at its top.
class Traxvel_UI_Upgrade final : public engine::Component {
public:
    enum class UpgradeClass { Speed, Handling, Brake };

    UpgradeClass upgradeClass = UpgradeClass::Speed;
    void OnClick();
};

class Traxvel_UI_Wheel final : public engine::Component {
public:
    int wheelIndex = 0;
    void OnClick();
};

/// A colour mixed from three sliders.
class Traxvel_ColorPickerBySliders final : public engine::Component {
public:
    engine::Color color;
    engine::Ref<engine::ui::Slider> redSlider, greenSlider, blueSlider;

private:
    void OnFrame() override;
};

}  // namespace Tarmavion
