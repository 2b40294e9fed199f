#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Tarmavion::Content::Sounds {

/// Every clip that the siren kits play, by its resource path: the button click, the tones of each
/// kit, and the shared warning. Each kit has a voice of its own: its pitch range, its sweep, and
/// the ring of its loudspeaker.
const std::vector<std::pair<std::string, engine::AudioClipPtr>>& SirenKitClips();

/// Adds them to the resources.
void AddSirenKitSounds();

}  // namespace Tarmavion::Content::Sounds
