#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

/// Adds bloom and colour grading to the camera on its object, while it is enabled and the quality
/// level allows post effects.
class PostLayer final : public Component {
public:
    float bloomIntensity = 0.5f;  ///< 0 skips the bloom
    float bloomThreshold = 1.5f;  ///< linear light; sunlit white is a little over 1
    float contrast = 1.06f;
    float saturation = 1.08f;
    Color tint = Colors::White;
    float vignette = 0.12f;  ///< how much darker the corners are
};

}  // namespace engine
