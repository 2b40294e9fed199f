/*
 * Lets buttons change the active car's head lamps and indicators, and draws their state from the
 * car's own fields. A click reaches `Press`, which writes to the car and refreshes; the refresh on
 * each frame picks up changes made elsewhere. `TargetCar` looks up the active car on each call, so
 * a change of car needs no signal here.
 */
#include "vehicle_views/hud/light_buttons.h"

#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using Tarmavion::CarState;

namespace QRX::Multiplayer {
namespace {

using LightMode = VehicleHeadlightButton::LightMode;
using enum LightMode;

// High beam is tested first because `Impose` leaves the low beam field on with it. No car counts
// as off.
LightMode ModeOf(const CarState* car) {
    if (car && car->highBeamHeadLightsOn) return HighBeam;
    return car && car->lowBeamHeadLightsOn ? LowBeam : TurnOff;
}

void Impose(CarState& car, LightMode mode) {
    car.lowBeamHeadLightsOn = mode != TurnOff;
    car.highBeamHeadLightsOn = mode == HighBeam;
}

}  // namespace

CarState* VehicleLightButton::TargetCar() {
    // The active-vehicle facade is always there, so the active car wins over a stored one.
    _targetCar = Tarmavion::TarmavionVehicleRuntime::ActiveVehicle();
    return _targetCar.Get();
}

void VehicleLightButton::SetTargetCar(Tarmavion::Traxvel_CarControllerV3* car) {
    _targetCar = car;
    Refresh();
}

bool VehicleLightButton::Display() const {
    return Owner().ActiveSelf();
}

void VehicleLightButton::SetDisplay(bool shown) {
    Owner().SetActive(shown);
}

void VehicleLightButton::OnEnable() {
    if (auto* button = Owner().Get<ui::Button>())
        clicks = button->clicked.Subscribe([this] { Press(); });
    Refresh();
}

void VehicleHeadlightButton::Advance(CarState& car) {
    // Relies on the enumerators' order: off is 0, low beam 1 and high beam 2, so high beam goes on
    // to (2 + 1) % 3 = 0, which is off.
    Impose(car, LightMode((static_cast<int>(ModeOf(&car)) + 1) % 3));
}

void VehicleHeadlightButton::NextLightMode() {
    if (CarState* car = TargetCar()) Advance(*car);
    Refresh();
}

void VehicleHeadlightButton::Set(LightMode mode) {
    if (CarState* car = TargetCar()) Impose(*car, mode);
    Refresh();
}

void VehicleHeadlightButton::Refresh() {
    if (!_iconImage) _iconImage = Owner().Get<ui::Image>();
    if (!_iconImage) return;
    const LightMode mode = ModeOf(TargetCar());
    // High beam borrows the low beam sprite when it has none of its own. If that is unset too, the
    // off sprite is used, though the colour still follows the mode.
    const ui::SpritePtr& lit =
        mode == HighBeam && _highBeamSprite ? _highBeamSprite : _lowBeamSprite;
    _iconImage->sprite = mode != TurnOff && lit ? lit : _offSprite;
    _iconImage->color = mode == HighBeam  ? _highBeamColor
                        : mode == LowBeam ? _lowBeamColor
                                          : _offColor;
}

CarState::IndicatorsOn VehicleIndicatorButton::Mode() const {
    using enum CarState::IndicatorsOn;
    return _type == BlinkerType::Hazard ? All : _type == BlinkerType::Left ? Left : Right;
}

void VehicleIndicatorButton::Toggle() {
    if (CarState* car = TargetCar()) car->ToggleIndicators(Mode());
    Refresh();
}

void VehicleIndicatorButton::Refresh() {
    if (!_targetGraphic) _targetGraphic = Owner().Get<ui::Graphic>();
    if (!_targetGraphic) return;
    const CarState* car = TargetCar();
    // With an interval of 0.6 the button is lit for the first 0.3 s of each period: at 1.0 s the
    // remainder is 0.4, so it is off. The shared clock keeps buttons with equal intervals in step.
    const bool blinkOn =
        !_blinkInUi || std::fmod(Time::Unscaled(), _blinkInterval) < _blinkInterval / 2;
    // The match is exact, so with the hazard lights on, the left and right buttons stay in their
    // off colour.
    _targetGraphic->color = car && car->indicatorsOn == Mode() && blinkOn ? _onColor : _offColor;
}

}  // namespace QRX::Multiplayer
