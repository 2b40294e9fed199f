/*
 * Records a movement as evenly spaced postures and blends neighbouring ones to sample it.
 */
#include "engine/animation/animation_clip.h"

namespace engine {

void AnimationClip::Record(int count, const std::function<Posture(float)>& postureAt) {
    frames.clear();
    for (int i = 0; i <= count; ++i) frames.push_back(postureAt(static_cast<float>(i) / count));
}

Posture AnimationClip::Sample(float phase) const {
    if (frames.size() < 2) return frames.empty() ? Posture{} : frames.front();
    const int last = static_cast<int>(frames.size()) - 1;
    const float place = Clamp01(phase) * last;
    // With five frames, phase 1 gives place 4; capping the index at 3 keeps index + 1 in range and
    // blends fully into the last frame.
    const int index = std::min(FloorToInt(place), last - 1);
    return Blend(frames[index], frames[index + 1], place - index);
}

}  // namespace engine
