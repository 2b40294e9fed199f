/*
 * Merges the on-screen controls into one input record for each run. While touch control is
 * enabled, OnFrame releases stale pedals, arranges the widgets for the steering scheme, reads the
 * tilt and writes the record, in that order, because writing counts only widgets that are shown.
 * Vehicle and pedal mode changes arrive as signals between OnEnable and OnDisable.
 */
#include "vehicle_sim/touch/mobile_buttons.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/sprite.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/input/input_manager.h"
#include "vehicle_sim/touch/ui_controller.h"
#include "vehicle_sim/touch/ui_joystick.h"
#include "vehicle_sim/touch/ui_steering_wheel.h"

namespace Tarmavion {

using namespace engine;
using Scheme = Traxvel_Settings::MobileController;

namespace {

constexpr float tiltRate = 5.0f;  // per second

// Kept through PerRun rather than in the component, so the static accessors reach the same record,
// flag and signal without a panel.
struct TouchState {
    Traxvel_Inputs record;
    bool positionPedals = false;
    Signal<> positionPedalsChanged;
};

template <class Widget>
bool IsShown(const Ref<Widget>& widget) {
    return widget && widget->Owner().ActiveSelf();
}

template <class Widget>
void Show(const Ref<Widget>& widget, bool shown) {
    if (widget) widget->Owner().SetActive(shown);
}

template <class Widget>
float ValueOf(const Ref<Widget>& widget) {
    // A missing or hidden widget counts as 0, so WriteRecord can add up the widgets of all schemes
    // without asking which one is in use.
    return IsShown(widget) ? widget->input : 0.0f;
}

void ClearPedals(Traxvel_Inputs& record) {
    // Steering is left out on purpose of the name: DeactivateButtons clears it separately, and
    // ReleasePedals leaves it alone.
    record.throttleSignal = record.brakeSignal = record.handbrakeSignal = record.boostSignal = 0.0f;
}

}  // namespace

Traxvel_Inputs& Traxvel_MobileButtons::mobileInputs() {
    return PerRun<TouchState>().record;
}

Signal<>& Traxvel_MobileButtons::PositionPedalsChanged() {
    return PerRun<TouchState>().positionPedalsChanged;
}

bool Traxvel_MobileButtons::PositionPedals() {
    return PerRun<TouchState>().positionPedals;
}

void Traxvel_MobileButtons::SetPositionPedals(bool enabled) {
    // The new value is stored before the signal is raised, so subscribers that call PositionPedals
    // already see it. Setting the same value again raises nothing.
    if (std::exchange(PerRun<TouchState>().positionPedals, enabled) != enabled) {
        PositionPedalsChanged().Raise();
    }
}

void Traxvel_MobileButtons::OnEnable() {
    // Both handlers capture this panel, so OnDisable has to clear them.
    subscriptions +=
        Traxvel_SceneManager::OnVehicleChanged.Subscribe([this] { VerifyMobileButtons(); });
    subscriptions += PositionPedalsChanged().Subscribe([this] { ApplyPedalMode(); });
    // The choice may have changed while the panel was hidden.
    ApplyPedalMode();
}

void Traxvel_MobileButtons::OnDisable() {
    subscriptions.Clear();
    // OnFrame no longer runs once the panel is disabled, so a pedal held at that moment would stay
    // pressed in the record.
    ReleasePedals();
}

void Traxvel_MobileButtons::OnStart() {
    // Must come before VerifyMobileButtons, which may already move the brake to the left button's
    // place.
    if (brakeButton) originalBrakePosition = brakeButton->GetBox().AnchoredPosition();
    VerifyMobileButtons();
}

void Traxvel_MobileButtons::OnApplicationPause(bool paused) {
    if (paused) ReleasePedals();
}

void Traxvel_MobileButtons::OnApplicationFocus(bool focused) {
    if (!focused) ReleasePedals();
}

void Traxvel_MobileButtons::OnFrame() {
    if (!Traxvel_Settings::Instance().txMobileControllerEnabled) return;

    // Catches a pedal whose release was missed. The left mouse button counts as a finger, so a
    // pedal held with the mouse stays down.
    if (Input::Touches().empty() && !Input::Held(MouseButton::Left)) ReleasePedals();
    ArrangeForScheme();
    ReadTilt();
    WriteRecord();
}

void Traxvel_MobileButtons::ApplyPedalMode() {
    const bool positional = PositionPedals();
    // Without positional pedals no sprite is loaded, and the pedals are handed null instead.
    const ui::SpritePtr fill = positional ? Resources::Load<ui::Sprite>(pedalFillPath) : nullptr;
    if (gasButton) gasButton->SetPositionPedal(positional, fill);
    if (brakeButton) brakeButton->SetPositionPedal(positional, fill);
}

void Traxvel_MobileButtons::VerifyMobileButtons() {
    if (!Traxvel_Settings::Instance().txMobileControllerEnabled) return DeactivateButtons();
    // DeactivateButtons hides these, and ArrangeForScheme does not bring back the brake or
    // handbrake, so they are shown here.
    Show(brakeButton, true);
    Show(handbrakeButton, true);
    Show(NOSButtonSteeringWheel, true);
    ArrangeForScheme();
}

void Traxvel_MobileButtons::DeactivateButtons() {
    for (Traxvel_UIController* pedal : Pedals()) Show(Ref(pedal), false);
    Show(leftButton, false);
    Show(rightButton, false);
    Show(steeringWheel, false);
    Show(joystick, false);
    // With touch control off WriteRecord no longer runs, so the last values would stay in the
    // record unless cleared here.
    ClearPedals(mobileInputs());
    mobileInputs().steerSignal = 0.0f;
}

void Traxvel_MobileButtons::ArrangeForScheme() {
    const Scheme scheme = Traxvel_Settings::Instance().txMobileController;
    const auto& vehicle = Traxvel_SceneManager::Instance().activePlayerVehicle;
    // Without a player vehicle there is nothing to boost, so the boost buttons governed by this
    // flag are hidden.
    const bool txCanUseNos = vehicle && vehicle->txUseNOS;

    Show(gasButton, !useGradualThrottle);
    Show(gradualGasButton, useGradualThrottle);
    Show(leftButton, scheme == Scheme::TouchScreen);
    Show(rightButton, scheme == Scheme::TouchScreen);
    Show(steeringWheel, scheme == Scheme::SteeringWheel);
    Show(joystick, scheme == Scheme::Joystick);
    Show(NOSButton, txCanUseNos && scheme != Scheme::SteeringWheel);
    if (scheme == Scheme::SteeringWheel) Show(NOSButtonSteeringWheel, txCanUseNos);
    PlaceBrake(scheme == Scheme::Gyro);
}

// Steering by tilt frees the left thumb, so the brake takes the left button's place.
void Traxvel_MobileButtons::PlaceBrake(bool onTheLeft) {
    if (!brakeButton) return;
    if (onTheLeft && leftButton) {
        brakeButton->Owner().SetPosition(leftButton->Owner().Position());
    } else if (brakeButton->GetBox().AnchoredPosition() != originalBrakePosition) {
        // Reached when the scheme is no longer tilt, or there is no left button; the position is
        // written only if it differs.
        brakeButton->GetBox().SetAnchoredPosition(originalBrakePosition);
    }
}

void Traxvel_MobileButtons::ReadTilt() {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    const bool used = settings.txMobileController == Scheme::Gyro;
    Traxvel_InputManager::Instance().gyroUsed = used;
    const float tilt = Input::Tilt().x * settings.txGyroSensitivity;
    // At 50 frames a second each frame closes a tenth of the gap to the tilt, which damps a shaky
    // hand. Under other schemes the value is 0, so WriteRecord can always add it.
    gyroSignal = used ? Lerp(gyroSignal, tilt, Time::Delta() * tiltRate) : 0.0f;
}

void Traxvel_MobileButtons::WriteRecord() const {
    Traxvel_Inputs& record = mobileInputs();
    // Computed first because the throttle below reads it. Boost also presses the gas: 0.6 of pedal
    // plus a full boost is clamped to 1.
    record.boostSignal = Clamp01(ValueOf(NOSButton) + ValueOf(NOSButtonSteeringWheel));
    record.throttleSignal =
        Clamp01(ValueOf(useGradualThrottle ? gradualGasButton : gasButton) + record.boostSignal);
    record.brakeSignal = ValueOf(brakeButton);
    record.handbrakeSignal = ValueOf(handbrakeButton);
    // Left and right held together cancel out, and the widgets that ArrangeForScheme has hidden
    // add 0.
    record.steerSignal = ValueOf(rightButton) - ValueOf(leftButton) + ValueOf(steeringWheel) +
                         gyroSignal + (IsShown(joystick) ? joystick->InputHorizontal() : 0.0f);
}

std::array<Traxvel_UIController*, 6> Traxvel_MobileButtons::Pedals() const {
    return {gasButton.Get(),       gradualGasButton.Get(), brakeButton.Get(),
            handbrakeButton.Get(), NOSButton.Get(),        NOSButtonSteeringWheel.Get()};
}

void Traxvel_MobileButtons::ReleasePedals() {
    for (Traxvel_UIController* pedal : Pedals()) {
        // The widgets are released before the record is cleared; otherwise the next WriteRecord
        // would copy their old input back.
        if (pedal) pedal->ProcessReleaseInput();
    }
    ClearPedals(mobileInputs());
}

}  // namespace Tarmavion
