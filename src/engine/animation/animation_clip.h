#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/humanoid.h"

namespace engine {

/// A movement, as postures evenly spaced in time.
struct AnimationClip {
    float seconds = 1.0f;
    bool loops = true;
    float stride = 0.0f;  ///< metres of ground that one pass covers
    std::vector<Posture> frames;

    /// Takes `count` + 1 frames from a function of the phase, 0 and 1 included.
    void Record(int count, const std::function<Posture(float phase)>& postureAt);
    /// `phase` runs from 0 to 1.
    Posture Sample(float phase) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
