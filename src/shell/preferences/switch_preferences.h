#pragma once

#include "engine/core/signal.h"

// The player's on/off choices. Each is saved at once when it changes, and then announced.

namespace Tarmavion {

/// Whether the touch pedals follow where they are pressed.
class GradualPedalsPreference {
public:
    static constexpr const char* PreferenceKey = "GradualGasBrake";
    static engine::Signal<bool>& Changed();

    static bool Enabled();
    static void Set(bool value);
    static void ApplySavedBeforeSceneLoad();
};

/// Whether the seated driver is shown.
class DriverBodyVisibility {
public:
    static constexpr const char* PreferenceKey = "ShowDriverBody";
    static inline engine::Signal<bool> Changed;

    static bool Visible();
    /// Always saves. It counts as a change also when nobody has read the value in this run.
    static void Set(bool value);
    static void Toggle() { Set(!Visible()); }
};

/// Whether crashes scratch the paint.
class PaintScratchesPreference {
public:
    static constexpr const char* PreferenceKey = "VehiclePaintScratchesEnabled";
    static engine::Signal<bool>& Changed();

    static bool Enabled();
    static void Set(bool value);
};

/// Whether the cameras' post layers run. A layer that its scene left off stays off.
class PostEffectsPreference {
public:
    static constexpr const char* PreferenceKey = "PostEffectsEnabled";
    static engine::Signal<bool>& Changed();

    static bool Enabled();
    static void Set(bool value);
    /// Start-up, before the first scene: from then on every camera follows the choice.
    static void Install();
};

}  // namespace Tarmavion
