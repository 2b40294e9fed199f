#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "vehicle_sim/core/core.h"
#include "vehicle_sim/input/inputs.h"

namespace Tarmavion {

class Traxvel_UIController;
class Traxvel_UIJoystick;
class Traxvel_UISteeringWheelController;

/// The on-screen driving panel: shows the widgets of the chosen touch scheme, and writes what they
/// say into the touch record. Every widget is optional.
class Traxvel_MobileButtons final : public Traxvel_Core {
public:
    /// Of the `engine::ui::Sprite` that fills a position pedal.
    static constexpr std::string_view pedalFillPath = "Traxvel Assets/PedalFill";

    /// Raised when `PositionPedals` changes.
    static engine::Signal<>& PositionPedalsChanged();

    engine::Ref<Traxvel_UIController> gasButton, gradualGasButton, brakeButton;
    engine::Ref<Traxvel_UIController> leftButton, rightButton, handbrakeButton;
    engine::Ref<Traxvel_UIController> NOSButton;
    /// The other schemes leave it alone: it belongs below the wheel's object, which hides it.
    engine::Ref<Traxvel_UIController> NOSButtonSteeringWheel;
    engine::Ref<Traxvel_UISteeringWheelController> steeringWheel;
    engine::Ref<Traxvel_UIJoystick> joystick;
    bool useGradualThrottle = false;  ///< `gradualGasButton` stands in for `gasButton`

    /// The touch record, which lasts for the run.
    static Traxvel_Inputs& mobileInputs();
    /// Whether the gas and the brake follow where they are touched.
    static bool PositionPedals();
    static void SetPositionPedals(bool enabled);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    std::array<Traxvel_UIController*, 6> Pedals() const;
    void ApplyPedalMode();
    void VerifyMobileButtons();
    void DeactivateButtons();
    void ArrangeForScheme();
    void PlaceBrake(bool onTheLeft);
    void ReadTilt();
    void WriteRecord() const;
    void ReleasePedals();

    engine::Subscriptions subscriptions;
    engine::Vec2 originalBrakePosition{0.0f};
    float gyroSignal = 0.0f;
};

}  // namespace Tarmavion
