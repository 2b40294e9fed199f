#pragma once

#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion {

class VehicleAccessController;
class VehicleAccessGraphic;
class VehicleAccessTouchControl;

/// The button that gets the player out of the car or into it, and the controls for walking. Only
/// that button and the jump button must be set.
class VehicleAccessHud final : public engine::Component,
                               public QRX::Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Button> interactionButton, jumpButton;
    engine::Ref<engine::ui::Button> pauseButton, crouchButton, droneButton;
    engine::Ref<engine::ui::Label> interactionLabel, statusLabel;
    engine::Ref<engine::ui::Label> moveLabel, runLabel, jumpLabel, crouchLabel, droneLabel;
    engine::Ref<VehicleAccessGraphic> interactionIcon, crouchIcon;
    engine::Ref<engine::Object> characterControls, crouchIndicator;
    engine::Ref<engine::ui::CanvasGroup> interactionGroup, droneVisibility;
    std::vector<engine::Ref<VehicleAccessTouchControl>> touchControls;

    /// Raised by `Bind`, for what else in the HUD follows the same controller.
    engine::Signal<VehicleAccessController&> bound;

    void Bind(VehicleAccessController& controller);
    void Refresh(bool onFoot, bool nearby, bool busy, bool canExit);
    /// Until the next refresh.
    void ShowStatus(std::string_view message);

private:
    struct State {
        bool onFoot, nearby, busy, canExit;
        bool operator==(const State&) const = default;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { notices.Clear(); }
    void RefreshLabels();
    void RefreshCrouch(bool crouched);
    void SetDroneActive(bool active);
    bool Walking() const;
    void Jump();
    void Crouch();
    void OpenPauseMenu();

    engine::Ref<VehicleAccessController> owner;
    std::optional<State> shown;
    engine::Subscriptions bindings, notices;
};

}  // namespace Tarmavion
