#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Ties the master volume to a slider.
class GameVolumeController final : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "GameVolume";
    static constexpr float DefaultVolume = 0.7f;

    // Either may be absent.
    engine::Ref<engine::ui::Slider> volumeSlider;
    engine::Ref<engine::ui::Label> volumePercentText;
    bool saveVolume = true;

    static void ApplySavedVolumeBeforeSceneLoad();
    /// The volume is 0..1. It is saved once the slider has come to rest.
    void UpdateGameVolume(float volume);
    void ResetToDefault();

private:
    void OnStart() override;

    engine::Subscription sliding;
};

}  // namespace Tarmavion
