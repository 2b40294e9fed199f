#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The player's ears. Of several that are enabled, the latest hears.
class AudioListener final : public Component {
public:
    static float MasterVolume();
    /// Clamps to 0..1.
    static void SetMasterVolume(float volume);
    static bool Paused();
    /// Holds every source that does not ignore the listener's pause.
    static void SetPaused(bool paused);
    /// How many listeners are enabled on active objects.
    static int EnabledCount();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
