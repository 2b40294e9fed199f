/*
 * Shows the on-foot HUD and passes its buttons on to the controller. Bind ties the buttons, touch
 * controls and crouch notices to one controller, which then calls Refresh with its state; only a
 * changed state is laid out again. The last state is kept in shown, and clearing that forces the
 * next Refresh to do its full work. Language and drone notices are handled apart from this, from
 * OnEnable on.
 */
#include "vehicle_views/on_foot/access_hud.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "vehicle_views/drone/drone_manager.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "vehicle_views/on_foot/access_graphic.h"
#include "vehicle_views/on_foot/character.h"
#include "vehicle_views/on_foot/character_input.h"
#include "vehicle_views/on_foot/touch_control.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using Shape = VehicleAccessGraphic::Shape;

namespace {

void Say(const Ref<ui::Label>& label, std::string_view phrase) {
    if (label) label->SetText(QrxUiLocalization::Text(phrase));
}

}  // namespace

void VehicleAccessHud::Bind(VehicleAccessController& controller) {
    // Without this, a second Bind would leave the old subscriptions in place and one click would
    // act twice.
    bindings.Clear();
    shown.reset();
    owner = controller;
    if (!crouchIcon && crouchButton) {
        if (const Object* icon = crouchButton->Owner().Find("ActionIcon"))
            crouchIcon = icon->Get<VehicleAccessGraphic>();
    }
    const auto bind = [this](const Ref<ui::Button>& button, std::function<void()> action) {
        if (button) bindings += button->clicked.Subscribe(std::move(action));
    };
    bind(interactionButton, [this] { owner->Interact(); });
    bind(droneButton, [this] { owner->LaunchDrone(); });
    bind(jumpButton, [this] { Jump(); });
    bind(crouchButton, [this] { Crouch(); });
    bind(pauseButton, [this] { OpenPauseMenu(); });
    for (const Ref<VehicleAccessTouchControl>& control : touchControls)
        control->Bind(owner->Input());

    OnFootCharacter& character = *owner->Character();
    bindings +=
        character.CrouchChanged.Subscribe([this](bool crouched) { RefreshCrouch(crouched); });
    // The notice tells of later changes, so the present pose is shown once here.
    RefreshCrouch(character.IsCrouched());
    // Raised last, so that listeners find the HUD fully bound.
    bound.Raise(controller);
}

void VehicleAccessHud::OnCreate() {
    // Scaled with the screen, the HUD grows along the longer side rather than cropping a corner.
    auto* canvas = Owner().Get<ui::Canvas>();
    if (canvas && canvas->scaling == ui::CanvasScaling::Match)
        canvas->scaling = ui::CanvasScaling::Expand;
}

void VehicleAccessHud::OnEnable() {
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLabels(); });
    if (auto* drones = Norvexa::Drone::DroneManager::instance()) {
        notices +=
            drones->OnStateChanged.Subscribe([this](bool active) { SetDroneActive(active); });
        SetDroneActive(drones->IsFlying());
    }
    RefreshLabels();
}

void VehicleAccessHud::Refresh(bool onFoot, bool nearby, bool busy, bool canExit) {
    // First, since it also depends on what the state leaves out.
    if (droneButton) droneButton->interactable = owner->CanLaunchDrone();
    const State state{onFoot, nearby, busy, canExit};
    // An empty shown equals no state, so the first Refresh after Bind or ShowStatus gets past this
    // check.
    if (std::exchange(shown, state) == state) return;

    if (characterControls) characterControls->SetActive(onFoot && !busy);
    // In the car the button stays visible even when leaving is impossible, for instance at too
    // high a speed; it is then dimmed to 0.35 and does not react.
    interactionButton->Owner().SetActive(!onFoot || nearby);
    interactionButton->interactable = !busy && (onFoot ? nearby : canExit);
    if (interactionGroup) interactionGroup->alpha = interactionButton->interactable ? 1.0f : 0.35f;
    // Needs the new value of shown, from which the label takes enter or exit.
    RefreshLabels();

    ui::Box& place = interactionButton->GetBox();
    const Vec2 corner(1.0f, onFoot ? 0.0f : 1.0f);
    place.SetAnchors(corner, corner);
    // The vertical offset changes sign with the anchor, so the button is moved inward both from
    // the lower corner on foot and from the upper one in the car.
    place.SetAnchoredPosition({-135.0f, onFoot ? 390.0f : -370.0f});
    if (interactionIcon)
        interactionIcon->SetShape(onFoot ? Shape::EnterVehicle : Shape::ExitVehicle);
    if (statusLabel) statusLabel->SetText("");
}

void VehicleAccessHud::ShowStatus(std::string_view message) {
    if (statusLabel) statusLabel->SetText(message);
    // Makes the next Refresh do its full work, which clears the message even if nothing else has
    // changed.
    shown.reset();
}

void VehicleAccessHud::RefreshLabels() {
    Say(moveLabel, "character.move");
    Say(runLabel, "character.run");
    Say(jumpLabel, "character.jump");
    Say(droneLabel, "Drone");
    Say(interactionLabel, shown && shown->onFoot ? "character.enter" : "character.exit");
    // OnEnable may lead here before Bind has set the owner.
    RefreshCrouch(owner && owner->Character()->IsCrouched());
}

void VehicleAccessHud::RefreshCrouch(bool crouched) {
    if (crouchIndicator) crouchIndicator->SetActive(crouched);
    if (crouchIcon) crouchIcon->SetShape(crouched ? Shape::Stand : Shape::Crouch);
    Say(crouchLabel, crouched ? "character.stand" : "character.crouch");
}

void VehicleAccessHud::SetDroneActive(bool active) {
    if (!droneVisibility) return;
    droneVisibility->alpha = active ? 0.0f : 1.0f;
    // With alpha alone changed, the invisible group could still take clicks and touches.
    droneVisibility->interactable = droneVisibility->blocksPointer = !active;
}

bool VehicleAccessHud::Walking() const {
    return owner->IsOnFoot() && !owner->IsTransitioning();
}

void VehicleAccessHud::Jump() {
    if (owner->IsOnFoot()) owner->Input()->JumpInput(true);
}

void VehicleAccessHud::Crouch() {
    // While a block has the input component switched off, a click is dropped and does not toggle
    // the crouch later.
    if (Walking() && owner->Input()->ActiveAndEnabled() && Time::Scale() > 0.0f) {
        owner->Input()->ToggleCrouchInput();
    }
}

void VehicleAccessHud::OpenPauseMenu() {
    if (Walking() && owner->PauseMenuPanel()) owner->PauseMenuPanel()->SetActive(true);
}

}  // namespace Tarmavion
