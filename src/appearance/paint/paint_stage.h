#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class SmartOrbitCamera;

/// While an appearance screen is shown, the garage camera frames the car in the room its cards
/// leave.
class PaintStage final : public engine::Component {
public:
    engine::Ref<engine::ui::Box> region;

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<SmartOrbitCamera> camera;
};

}  // namespace Tarmavion
