#pragma once

#include "engine/core/color.h"

namespace Tarmavion::Drifting {

class DriftRewardHud;

/// Builds the drift capsule's layout in code from the few labels the scene places: a dark glass
/// capsule of 390 x 120 design units shown at 0.6 scale below the top of the screen.
struct DriftRewardHudStyle {
    static constexpr float Scale = 0.6f;
    static constexpr float TopOffset = 180.0f;
    static constexpr float DesignWidth = 390.0f;
    static constexpr float DesignHeight = 120.0f;
    static constexpr float CapsuleBottom = 0.0f;
    static constexpr float CapsuleHeight = 120.0f;

    static constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Accent{1.0f, 0.64f, 0.035f, 1.0f};
    static constexpr engine::Color GlassTop{0.07f, 0.08f, 0.095f, 0.82f};
    static constexpr engine::Color GlassBottomTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Rim{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color RimBottomTint{1.0f, 1.0f, 1.0f, 0.65f};
    static constexpr engine::Color DropShadow{0.0f, 0.0f, 0.0f, 0.3f};
    static constexpr engine::Color TextShadow{0.0f, 0.0f, 0.0f, 0.5f};

    /// Does nothing without the panel, the title or the amount.
    static void Apply(DriftRewardHud& hud);
};

}  // namespace Tarmavion::Drifting
