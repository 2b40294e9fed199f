/*
 * Stateless formulas turn a hit's speed or speed loss into particle counts, sound and camera
 * motion, clamping where a value could leave its range.
 */
#include "modes/crush/rules/crush_feedback.h"

#include <cmath>

namespace Tarmavion {

using namespace engine;

float CrushFeedback::BurstShare(float speed) {
    return 0.45f + 0.55f * Clamp01((speed - 3.0f) / 19.0f);
}

int CrushFeedback::BurstCount(float share, int fullCount, int maximum) {
    // lrint rounds halves to even in the default rounding mode.
    const long count = std::lrint(static_cast<double>(share) * std::max(fullCount, 0));
    return static_cast<int>(Clamp(count, 0L, static_cast<long>(std::max(maximum, 0))));
}

Vec3 CrushFeedback::InheritedVelocity(Vec3 velocity, float maximumSpeed) {
    const float speed = Length(velocity);
    const float limit = std::max(maximumSpeed, 0.0f);
    // A zero velocity takes the second branch, so there is no division by zero.
    return speed > limit ? velocity * (limit / speed) : velocity;
}

float CrushFeedback::ImpactVolume(float speedLoss, float maximumVolume) {
    const float loudness = std::sqrt(Clamp01(speedLoss / FullLoss));
    return (0.25f + 0.7f * loudness) * maximumVolume;
}

int CrushFeedback::PickClip(int pick, int count, int last) {
    if (count <= 0) return -1;
    const int clip = Clamp(pick, 0, count - 1);
    // A repeat moves on to the next clip and wraps round: pick 2 of 3 after 2 gives 0.
    return count > 1 && clip == last ? (clip + 1) % count : clip;
}

float CrushFeedback::KickStrength(float speedLoss) {
    return speedLoss < SmallestKick ? 0.0f : Clamp01(speedLoss / FullLoss);
}

float CrushFeedback::KickAmount(double elapsed, float duration, float strength) {
    const float t = duration > 0.0f ? Clamp01(static_cast<float>(elapsed / duration)) : 1.0f;
    if (t >= 1.0f) return -1.0f;
    // Starts at 0 and falls back towards it; the 1.7 brings the peak, near t = 0.35, to about
    // `strength`.
    return (1.0f - t) * std::sin(Pi * t) * 1.7f * strength;
}

}  // namespace Tarmavion
