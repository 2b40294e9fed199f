#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/curve.h"

namespace Tarmavion {

/// The clips and levels of a turbocharger. The curves run over rpm divided by its maximum.
struct TurboSoundPreset {
    float masterVolume = 1.0f;
    float loopVolume = 0.5f;
    engine::AudioClipPtr turboLoopClip;
    engine::AudioClipPtr maxRpmLoopClip;
    engine::Curve chargerVolumeCurve;
    engine::Curve chargerPitchCurve;
    engine::Curve oneShotVolumeCurve;
    float longShotThreshold = 0.75f;  ///< above it, lifting off plays a long blow-off
    std::vector<engine::AudioClipPtr> longShotClips;
    std::vector<engine::AudioClipPtr> shortShotClips;
};

}  // namespace Tarmavion
