#pragma once

#include "engine/core/math.h"

/// How hard the feedback of a destruction hit is: particle counts, inherited speed, the loudness of
/// the impact sound and the push of the camera.
namespace Tarmavion::CrushFeedback {

/// Below this loss, m/s, a hit does not move the camera.
inline constexpr float SmallestKick = 0.08f;
/// The loss, m/s, that gives the loudest sound and the strongest kick.
inline constexpr float FullLoss = 2.4f;

/// The share of a burst's full counts that a hit at `speed`, m/s, emits: 45 % up to 3 m/s, all
/// from 22 m/s.
float BurstShare(float speed);
/// How many of `fullCount` particles to emit, rounded half to even and kept within the system.
int BurstCount(float share, int fullCount, int maximum);
/// The hitter's velocity, shortened to `maximumSpeed`.
engine::Vec3 InheritedVelocity(engine::Vec3 velocity, float maximumSpeed);

/// The volume of an impact voice for a speed loss, out of `maximumVolume`.
float ImpactVolume(float speedLoss, float maximumVolume);
/// The clip to play of `count`, from a random pick, never the last one twice while there are two
/// or more; -1 without clips.
int PickClip(int pick, int count, int last);

/// 0 for a loss too small to kick the camera, else its strength in 0..1.
float KickStrength(float speedLoss);
/// How far into its push and nod a kick is after `elapsed` seconds; negative once it is over.
float KickAmount(double elapsed, float duration, float strength);

}  // namespace Tarmavion::CrushFeedback
