/*
 * Works out crossings, damage, score and launch changes from the values passed in, and keeps no
 * state. `MeasureStructure` weights one structure's count, `DestructionPercent` turns a sum of
 * such measures into a percentage, and `Score` averages that with mannequins and rings for `Stars`
 * to grade.
 */
#include "modes/crush/rules/crush_scoring.h"

#include <cmath>

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float ShortestAxis = 1e-5f;
/// Slower than this along the ramp's normal, the car rolls over it.
constexpr float SlowestLaunch = 3.0f;

}  // namespace

std::optional<Vec2> CrushScoring::TryCrossForward(const Pose& marker, Vec3 from, Vec3 to) {
    const Vec3 axis = marker.rotation * Axis::Forward;
    const float length = Length(axis);
    const Vec3 normal = length < ShortestAxis ? Vec3(0.0f) : axis / length;
    const float before = Dot(normal, from - marker.position);
    const float after = Dot(normal, to - marker.position);
    // A step that ends exactly on the plane counts, and the next one, starting there, does not
    // count again. A degenerate marker has a zero normal, so it is never crossed.
    if (!(before < 0.0f && after >= 0.0f)) return std::nullopt;
    const float t = before / (before - after);
    const Vec3 local = marker.InverseTransformPoint(from + (to - from) * t);
    return Vec2(local.x, local.y);
}

bool CrushScoring::IsDisplaced(const Pose& setup, const Pose& now) {
    if (Distance(setup.position, now.position) >= Displacement) return true;
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const float dot = std::abs(Dot(setup.rotation, now.rotation));
    if (dot > 0.999999f) return false;
    const float angle = 2.0f * std::acos(std::min(1.0f, dot)) * RadToDeg;
    return angle >= Rotation;
}

float CrushScoring::MeasureStructure(int counted, int pieceCount, int weight) {
    if (pieceCount <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(counted) * weight / pieceCount);
}

int CrushScoring::DestructionPercent(double measuredSum, std::int64_t totalWeight) {
    if (totalWeight <= 0) return 0;
    const double percent = std::floor(measuredSum * 100.0 / static_cast<double>(totalWeight));
    // Anything from 99 up counts as complete: 98.9 gives 98, but 99.2 gives 100.
    return percent < 99.0 ? static_cast<int>(std::max(percent, 0.0)) : 100;
}

// Averages only the kinds that the level has: destruction 80, one of two mannequins down and no
// rings give (80 + 50) / 2 = 65.
float CrushScoring::Score(const LevelTally& tally) {
    double sum = 0.0;
    int parts = 0;
    if (tally.totalWeight > 0) {
        sum += Clamp(tally.destruction, 0, 100);
        ++parts;
    }
    if (tally.mannequins > 0) {
        sum += Clamp(tally.mannequinsDown, 0, tally.mannequins) * 100.0 / tally.mannequins;
        ++parts;
    }
    if (tally.rings > 0) {
        sum += Clamp(tally.ringsCleared, 0, tally.rings) * 100.0 / tally.rings;
        ++parts;
    }
    return parts == 0 ? 0.0f : static_cast<float>(sum / parts);
}

int CrushScoring::Stars(float score) {
    if (score >= ThreeStarPercent) return 3;
    if (score >= TwoStarPercent) return 2;
    return score >= OneStarPercent ? 1 : 0;
}

bool CrushScoring::IsKnockedDown(Vec3 torsoUp, float torsoHeight, float standingHeight) {
    constexpr float UprightShare = 0.65f;
    constexpr float SunkDepth = 0.45f;
    return torsoUp.y < UprightShare || torsoHeight < standingHeight - SunkDepth;
}

std::optional<Vec3> CrushScoring::LaunchChange(const RampBoost& ramp, Vec3 normal, Vec3 velocity) {
    const float along = Dot(velocity, normal);
    if (along < SlowestLaunch) return std::nullopt;
    // Adds only what is left below the maximum: at 24 of 26 m/s that is 2 at most, and beyond it
    // 0, so a faster car is not slowed.
    const float forward = Clamp(ramp.maxForwardSpeed - along, 0.0f, ramp.forwardBoost);
    const float lift = std::max(0.0f, ramp.upwardSpeed - velocity.y);
    if (forward <= 0.0f && lift <= 0.0f) return std::nullopt;
    return normal * forward + Axis::Up * lift;
}

}  // namespace Tarmavion
