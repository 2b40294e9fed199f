#pragma once

#include <vector>

#include "engine/animation/virtual_camera.h"

namespace engine {
class Renderer;
}

namespace Tarmavion {

/// Hides the walker while the view behind it is pushed so close that it would look from inside
/// the body, as it is against a wall; it shows again once the view pulls back out.
class CloseViewHider final : public engine::CameraExtension {
public:
    float margin = 0.2f;  ///< metres beyond the walker's girth at which it shows again

    void Correct(engine::CameraState& state, float delta) override;

private:
    void OnDisable() override { Show(true); }
    void Show(bool shown);

    std::vector<engine::Ref<engine::Renderer>> hidden;
};

}  // namespace Tarmavion
