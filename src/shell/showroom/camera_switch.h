#pragma once

#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Flies a camera between viewpoints, a button for each. From some it goes on to circle a target,
/// and can be swiped round it.
class CameraSwitch final : public engine::Component {
public:
    struct CameraPosition {
        engine::Ref<engine::ui::Button> button;
        engine::Vec3 position;
        engine::Vec3 rotation;  ///< degrees
        bool isOrbitMode = false;
    };

    engine::Ref<engine::Object> targetCamera;  ///< when unset, the main camera
    engine::Ref<engine::Object> orbitTarget;
    float moveDuration = 1.5f;  ///< game seconds
    float orbitSpeed = 50.0f;   ///< degrees a second
    float swipeSpeed = 0.2f;    ///< degrees a pixel
    std::vector<CameraPosition> positions;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { currentMove.Stop(); }
    engine::Routine FlyTo(engine::Pose end);
    engine::Vec2 Swipe();

    bool isOrbiting = false;
    bool isDragging = false;
    engine::RoutineHandle currentMove;
    engine::Subscriptions clicks;
};

}  // namespace Tarmavion
