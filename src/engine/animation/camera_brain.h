#pragma once

#include <functional>
#include <memory>

#include "engine/animation/virtual_camera.h"
#include "engine/core/signal.h"

namespace engine {

class Camera;

enum class CameraClock {
    Frame,  ///< after every late update
    Step,   ///< after every physics step
};

/// Gives the Camera on its object the shot of the foremost virtual camera, blending each change.
class CameraBrain final : public Component {
public:
    /// The seconds that a change takes; 0 is a cut. `from` is null when that camera is gone.
    using BlendRule = std::function<float(const VirtualCamera* from, const VirtualCamera& to)>;

    CameraClock updateClock = CameraClock::Frame;  ///< when the virtual cameras move
    CameraClock blendClock = CameraClock::Frame;   ///< when the blend moves on and is shown
    float defaultBlendSeconds = 0.6f;
    std::shared_ptr<const BlendRule> blendRule;  ///< replaces the default when set

    /// The virtual camera shown or being blended to, or null.
    VirtualCamera* LiveCamera() const;
    bool IsBlending() const { return blendElapsed < blendSeconds; }
    /// Makes the next change of camera, or the blend under way, a cut.
    void Cut();

private:
    void OnEnable() override;
    void OnDisable() override;

    void Tick(CameraClock clock, float realDelta);
    void ChangeTo(VirtualCamera& next);
    void Show(const CameraState& state);

    Subscriptions ticks;
    Ref<Camera> camera;
    Ref<VirtualCamera> live;
    Ref<VirtualCamera> outgoing;  ///< keeps moving during the blend while it is enabled
    CameraState liveState, outgoingState, shown;
    float blendSeconds = 0.0f, blendElapsed = 0.0f;
    bool cutNext = true;
};

}  // namespace engine
