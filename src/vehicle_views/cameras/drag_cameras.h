#pragma once

#include "engine/scene/object.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

/// The part of the driving screen on which a drag orbits the camera.
class Traxvel_MobileUIDrag final : public engine::Component, public engine::ui::DragHandler {
private:
    void OnCreate() override;
    void OnDrag(engine::ui::PointerEvent& event) override;
};

/// Circles a car in a showroom. A drag takes over, until a second after it ends.
class Traxvel_CameraCarSelection final : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float distance = 10.0f;  ///< metres
    float xSpeed = 250.0f;   ///< degrees in 50 pixels of drag, and in two seconds by itself
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f, yMaxLimit = 80.0f;  ///< degrees of pitch

    void OnDrag(const engine::ui::PointerEvent& data);

private:
    void OnStart() override;
    void OnLateFrame() override;
    void Place();

    float x = 0.0f, y = 0.0f;  ///< yaw and pitch
    bool selfTurn = true;
    float selfTurnDuration = 0.0f;
};

}  // namespace Tarmavion
