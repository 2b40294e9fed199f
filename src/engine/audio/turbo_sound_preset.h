#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/curve.h"

namespace engine {

/// The clips and levels of a turbocharger. The curves run over rpm divided by its maximum.
struct TurboSoundPreset {
    float masterVolume = 1.0f;
    float loopVolume = 0.5f;
    AudioClipPtr turboLoopClip;
    AudioClipPtr maxRpmLoopClip;
    Curve chargerVolumeCurve;
    Curve chargerPitchCurve;
    Curve oneShotVolumeCurve;
    float longShotThreshold = 0.75f;  ///< above it, lifting off plays a long blow-off
    std::vector<AudioClipPtr> longShotClips;
    std::vector<AudioClipPtr> shortShotClips;
};

}  // namespace engine
