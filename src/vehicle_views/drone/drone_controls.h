#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer/pointer_event.h"

namespace engine {
class VirtualCamera;
}

namespace Norvexa::Drone {

class DroneController;
class DroneManager;

/// The area in which a drag turns the drone's view.
class DragPanel final : public engine::Component, public engine::ui::DragHandler {
public:
    float lookSensivity = 0.6f;  ///< degrees a canvas unit
    engine::Signal<engine::Vec2> OnDragged;

private:
    void OnDrag(engine::ui::PointerEvent& event) override;
};

/// Reads the sticks into the drone and its lens.
class MovementInput final : public engine::Component {
public:
    engine::Ref<DroneController> _controller;
    engine::Ref<DragPanel> _dragPanel;
    engine::Ref<engine::ui::Joystick> _movementJoystick, _heightJoystick, _fovJoystick;
    float _fovSensivity = 40.0f;  ///< degrees a second
    float _fovSmoothness = 4.0f;
    float _minFov = 20.0f, _maxFov = 100.0f;

    void SetMoveSpeed(float value);
    void SetLookSensivity(float value) { _dragPanel->lookSensivity = value; }
    /// Turns by the same share of the picture at any zoom.
    void Rotate(engine::Vec2 rotation);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    engine::Ref<engine::VirtualCamera> cachedCamera;
    float targetFov = 60.0f;
};

/// Shows the canvas group beside it only while the drone flies, or only while it does not.
class DroneCanvasState final : public engine::Component {
public:
    bool _isForDrone = false;

private:
    void OnEnable() override;
    void OnDisable() override { changes.Reset(); }

    engine::Subscription changes;
};

/// Tints an image while its object is held.
class UIButton final : public engine::Component, public engine::ui::PressHandler {
public:
    bool isPressed = false;
    engine::Color _normalColor = engine::Colors::White, _pressedColor = engine::Colors::White;
    engine::Ref<engine::ui::Image> _image;

private:
    void OnPointerDown(engine::ui::PointerEvent&) override { Show(true); }
    void OnPointerUp(engine::ui::PointerEvent&) override { Show(false); }
    void Show(bool pressed);
};

}  // namespace Norvexa::Drone

namespace Tarmavion::Drone {

/// Clears the screen for a clean shot. The drone's own controls go on working unseen.
class DroneHudVisibility final : public engine::Component {
public:
    engine::Ref<Norvexa::Drone::DroneManager> droneManager;  ///< when unset, the scene's
    engine::Ref<engine::ui::CanvasGroup> droneCanvasGroup;
    engine::Ref<engine::Object> hideUiButton, showUiButton;

    void HideUi();
    void ShowUi();
    bool IsUiHidden() const { return hidden; }

private:
    struct HiddenGroup {
        engine::Ref<engine::ui::CanvasGroup> group;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };

    void OnEnable() override;
    void OnDisable() override;
    void ShowOwnControls();

    std::vector<HiddenGroup> hiddenGroups;
    bool hidden = false;
    engine::Subscription changes;
};

}  // namespace Tarmavion::Drone
