#pragma once

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "vehicle_sim/car/car_state.h"

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

/// Buttons for the lamps of the player's car. The car's fields are their only state, so they
/// follow the keys too.
namespace QRX::Multiplayer {

/// Calls `Press` for the clicks of the button on its object, and `Refresh` every frame.
class VehicleLightButton : public engine::Component {
public:
    /// The player's active car, which it also keeps in `_targetCar`.
    Tarmavion::CarState* TargetCar();
    /// Keeps a car until the active car is read again, and shows its lamps.
    void SetTargetCar(Tarmavion::Traxvel_CarControllerV3* car);

    bool Display() const;
    void SetDisplay(bool shown);

protected:
    engine::Ref<Tarmavion::Traxvel_CarControllerV3> _targetCar;

private:
    virtual void Press() = 0;
    virtual void Refresh() = 0;

    void OnEnable() override;
    void OnDisable() override { clicks.Reset(); }
    void OnFrame() override { Refresh(); }

    engine::Subscription clicks;
};

/// Steps through off, low beam and high beam.
class VehicleHeadlightButton final : public VehicleLightButton {
public:
    enum class LightMode { TurnOff, LowBeam, HighBeam };

    engine::Ref<engine::ui::Image> _iconImage;  ///< when unset, the image of its own object
    engine::ui::SpritePtr _offSprite, _lowBeamSprite, _highBeamSprite;
    engine::Color _offColor = engine::Colors::Grey;
    engine::Color _lowBeamColor = engine::Colors::White;
    engine::Color _highBeamColor = engine::Colors::White;

    /// Puts a car's head lamps into their next mode.
    static void Advance(Tarmavion::CarState& car);

    void NextLightMode();
    void SetOff() { Set(LightMode::TurnOff); }
    void SetLowBeam() { Set(LightMode::LowBeam); }
    void SetHighBeam() { Set(LightMode::HighBeam); }

private:
    void Set(LightMode mode);
    void Press() override { NextLightMode(); }
    void Refresh() override;
};

/// Switches one side's indicators, or the hazard lights, and blinks while they are on.
class VehicleIndicatorButton final : public VehicleLightButton {
public:
    enum class BlinkerType { Left, Right, Hazard };

    engine::Ref<engine::ui::Graphic> _targetGraphic;  ///< when unset, that of its own object
    engine::Color _onColor = engine::Colors::White;
    engine::Color _offColor{1.0f, 1.0f, 1.0f, 0.35f};
    bool _blinkInUi = true;
    float _blinkInterval = 0.6f;  ///< seconds of real time

    void Toggle();
    void SetBlinkerType(BlinkerType type) { _type = type; }

private:
    Tarmavion::CarState::IndicatorsOn Mode() const;
    void Press() override { Toggle(); }
    void Refresh() override;

    BlinkerType _type = BlinkerType::Left;
};

}  // namespace QRX::Multiplayer
