#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace Tarmavion::Content {

/// Free roam's eight cues, in the order of the HUD's sounds: countdown beep, go, gate, camera
/// shutter, smash, star, reward and fail.
std::vector<engine::AudioClipPtr> FreeRoamSounds();

}  // namespace Tarmavion::Content
