#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

/// The arithmetic of a destruction level: lines crossed, pieces displaced, mannequins down,
/// ramps that launch, and how the counts become a percentage and stars.
namespace Tarmavion::CrushScoring {

inline constexpr int OneStarPercent = 30;
inline constexpr int TwoStarPercent = 60;
inline constexpr int ThreeStarPercent = 90;

/// A piece counts as destroyed once it has moved this far, m, or turned this much, degrees.
inline constexpr float Displacement = 0.28f;
inline constexpr float Rotation = 20.0f;

/// Where a segment crosses the plane through `marker` along its forward axis, from behind to in
/// front, in the marker's own x and y. Nothing when it does not cross that way.
std::optional<engine::Vec2> TryCrossForward(const engine::Pose& marker, engine::Vec3 from,
                                            engine::Vec3 to);

/// Whether a part stands far enough from, or turned far enough away from, where it was set up.
bool IsDisplaced(const engine::Pose& setup, const engine::Pose& now);

/// A structure's share of the level: its counted parts out of all, times its weight.
float MeasureStructure(int counted, int pieceCount, int weight);

/// The level's destruction in whole percent; 99 reads as 100, and no weight at all as 0.
int DestructionPercent(double measuredSum, std::int64_t totalWeight);

/// What the level has, and how much of it the player achieved.
struct LevelTally {
    std::int64_t totalWeight = 0;
    int destruction = 0;  ///< percent
    int mannequins = 0;
    int mannequinsDown = 0;
    int rings = 0;
    int ringsCleared = 0;
};

/// The mean of the percentages of what the level has: destruction, mannequins and rings.
float Score(const LevelTally& tally);
/// 0 to 3 stars for a score.
int Stars(float score);

/// Whether a struck mannequin's torso leans or has sunk far enough to count as down.
bool IsKnockedDown(engine::Vec3 torsoUp, float torsoHeight, float standingHeight);

/// How a boost ramp throws the car.
struct RampBoost {
    float forwardBoost = 8.5f;
    float upwardSpeed = 6.2f;
    float maxForwardSpeed = 26.0f;
};

/// The velocity change a ramp with this launch normal gives a car going at `velocity`; nothing
/// when the car is too slow along the normal or would gain nothing.
std::optional<engine::Vec3> LaunchChange(const RampBoost& ramp, engine::Vec3 normal,
                                         engine::Vec3 velocity);

}  // namespace Tarmavion::CrushScoring
