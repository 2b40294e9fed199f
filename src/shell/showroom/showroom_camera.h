#pragma once

#include "engine/scene/object.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

/// Circles a target slowly, and can be dragged round it.
class Traxvel_ShowroomCamera final : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float distance = 8.0f;  ///< metres
    bool orbitingNow = true;
    float orbitSpeed = 5.0f;  ///< degrees a second
    bool smooth = true;
    float minY = 5.0f, maxY = 35.0f;  ///< degrees of pitch
    float dragSpeed = 10.0f;          ///< degrees in 50 pixels
    float orbitX = 0.0f, orbitY = 0.0f;

    void ToggleAutoRotation(bool state) { orbitingNow = state; }
    void OnDrag(const engine::ui::PointerEvent& pointer);

private:
    void OnLateFrame() override;
};

/// The part of the screen on which a drag turns the showroom's camera.
class Traxvel_UI_MobileDrag final : public engine::Component, public engine::ui::DragHandler {
    void OnCreate() override;
    void OnDrag(engine::ui::PointerEvent& event) override {
        if (showroomCam) showroomCam->OnDrag(event);
    }

    engine::Ref<Traxvel_ShowroomCamera> showroomCam;
};

/// A turntable, which keeps turning while the game is paused.
class GarageRotator final : public engine::Component {
public:
    float speed = 14.0f;  ///< degrees a second

private:
    void OnFrame() override;
};

}  // namespace Tarmavion
