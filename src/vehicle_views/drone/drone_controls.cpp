/*
 * Turns touch input into flight, zoom and what the screen shows. MovementInput polls the joysticks
 * every frame, while drags, presses and the manager's flying state arrive as events.
 * DroneHudVisibility hides other canvases and records what it changed, so that ShowUi can put back
 * those very values; landing or disabling it does so too.
 */
#include "vehicle_views/drone/drone_controls.h"

#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/joystick.h"
#include "engine/ui/graphics/image.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_manager.h"

using namespace engine;

namespace Norvexa::Drone {

void DragPanel::OnDrag(ui::PointerEvent& event) {
    // Dividing by the scale turns pixels into canvas units: 100 pixels at scale 2 and 0.6 degrees
    // a unit turn the view by 30. The floor keeps a canvas scaled to nothing from dividing by
    // zero.
    const ui::Canvas* canvas = Owner().GetInParents<ui::Canvas>();
    OnDragged.Raise(event.delta * lookSensivity /
                    (canvas ? std::max(canvas->ScaleFactor(), 0.01f) : 1.0f));
}

void MovementInput::SetMoveSpeed(float value) {
    _controller->acceleration = value;
}

void MovementInput::Rotate(Vec2 rotation) {
    // A lens of 60 degrees is the measure; at 30 the same drag turns half as far.
    _controller->Rotate(rotation * (cachedCamera ? cachedCamera->lens.fieldOfView / 60.0f : 1.0f));
}

void MovementInput::OnEnable() {
    if (const DroneManager* manager = DroneManager::instance())
        cachedCamera = manager->virtualCamera;
    // Starting from the lens's present angle keeps the zoom from jumping when the controls appear.
    if (cachedCamera) targetFov = cachedCamera->lens.fieldOfView;
}

void MovementInput::OnFrame() {
    const Vec2 stick = _movementJoystick->Value();
    _controller->Move({stick.x, _heightJoystick->Value().y, stick.y});
    targetFov = Clamp(targetFov + _fovJoystick->Value().y * _fovSensivity * Time::Delta(), _minFov,
                      _maxFov);
    if (!cachedCamera) return;
    float& fov = cachedCamera->lens.fieldOfView;
    // The exponential share makes the easing independent of frame rate. At smoothness 4 and 60
    // frames a second it is about 6% of the remaining way.
    fov = Lerp(fov, targetFov,
               _fovSmoothness > 0.0f ? 1.0f - std::exp(-_fovSmoothness * Time::Delta()) : 1.0f);
    // Easing alone would creep toward the target without quite arriving.
    if (std::abs(fov - targetFov) <= 0.001f) fov = targetFov;
}

void MovementInput::OnDisable() {
    // The controller holds its last movement, so without this the drone would fly on with the
    // stick's final value.
    if (_controller) _controller->Move({});
    cachedCamera = nullptr;
}

void DroneCanvasState::OnEnable() {
    if (!DroneManager::instance()) return;
    changes = DroneManager::instance()->OnStateChanged.Subscribe([this](bool flying) {
        if (auto* group = Owner().Get<ui::CanvasGroup>()) {
            group->alpha = flying == _isForDrone ? 1.0f : 0.0f;
        }
    });
}

void UIButton::Show(bool pressed) {
    isPressed = pressed;
    if (_image)
        _image->CrossFade(pressed ? _pressedColor : _normalColor, 0.1f, /*includeAlpha=*/false);
}

}  // namespace Norvexa::Drone

namespace Tarmavion::Drone {

void DroneHudVisibility::OnEnable() {
    if (!droneManager) droneManager = Norvexa::Drone::DroneManager::instance();
    if (!droneManager) return;
    changes = droneManager->OnStateChanged.Subscribe([this](bool flying) {
        if (!flying) ShowUi();
    });
}

void DroneHudVisibility::OnDisable() {
    changes.Reset();
    ShowUi();
}

void DroneHudVisibility::HideUi() {
    // The flag is set before ShowOwnControls reads it, and a repeated call ends here.
    if (std::exchange(hidden, true)) return;
    ShowOwnControls();
    for (const ui::Canvas* canvas : Scenes::FindAll<ui::Canvas>()) {
        Object& root = canvas->Owner();
        // Nested canvases go with their root. Roots that hold the drone's own group or a
        // DroneCanvasState are left out, as their alpha is governed elsewhere.
        if (!canvas->IsRoot() || (droneCanvasGroup && droneCanvasGroup->Owner().IsWithin(root)) ||
            root.GetInChildren<Norvexa::Drone::DroneCanvasState>(Inactive::Include)) {
            continue;
        }
        auto& group = root.GetOrAdd<ui::CanvasGroup>();
        // A group that is already invisible is not recorded, so ShowUi does not touch it.
        if (group.alpha <= 0.0f) continue;
        hiddenGroups.push_back(
            {group, std::exchange(group.alpha, 0.0f), std::exchange(group.blocksPointer, false)});
    }
}

void DroneHudVisibility::ShowUi() {
    if (!std::exchange(hidden, false)) return;
    ShowOwnControls();
    for (const auto& [group, alpha, blocksRaycasts] : std::exchange(hiddenGroups, {})) {
        // A canvas may have been destroyed while it was hidden.
        if (!group) continue;
        group->alpha = alpha;
        group->blocksPointer = blocksRaycasts;
    }
}

void DroneHudVisibility::ShowOwnControls() {
    if (droneCanvasGroup) droneCanvasGroup->alpha = hidden ? 0.0f : 1.0f;
    if (hideUiButton) hideUiButton->SetActive(!hidden);
    if (showUiButton) showUiButton->SetActive(hidden);
}

}  // namespace Tarmavion::Drone
