#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Gives the button on its object one of the dashboard's jobs, or makes the scroll bar below it the
/// gear lever: drive at 0, neutral in the middle, reverse at 1.
class Traxvel_UIDashboardButton final : public engine::Component {
public:
    enum class ButtonType {
        Start,
        ABS,
        ESP,
        TCS,
        Headlights,
        LeftIndicator,
        RightIndicator,
        Gear,
        Low,
        Med,
        High,
        SH,
        GearUp,
        GearDown,
        HazardLights,
        SlowMo,
        Record,
        Replay,
        Neutral,
        ChangeCamera
    };

    ButtonType _buttonType = ButtonType::ABS;
    /// Dimmed while the button's switch is off. When unset, the graphic of its own object.
    engine::Ref<engine::ui::Graphic> image;

    void OnClicked();
    void TickImageOfButton();
    void ChangeGear();

private:
    void OnCreate() override;
    void OnEnable() override { TickImageOfButton(); }
    void Press(Traxvel_CarControllerV3& car) const;
    /// Null for a button that is no plain switch.
    bool* SwitchOf(Traxvel_CarControllerV3& car) const;

    engine::Ref<engine::ui::ScrollBar> gearSlider;
    int gearDirection = 0;
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion
