#pragma once

namespace Tarmavion::ParkingSensorGrades {

inline constexpr float DetectionRange = 3.0f;
/// Closer than this the beeper holds a continuous tone.
inline constexpr float Touching = 0.35f;
inline constexpr float SlowestInterval = 0.75f;
inline constexpr float FastestInterval = 0.12f;

/// How many bands a sensor lane lights for the nearest obstacle: 3 within 0.6 m, 2 within
/// 1.5 m, 1 within the detection range, else 0.
int Level(float metres);

/// Seconds between beeps: from 0.12 s when touching to 0.75 s at the detection range; 0 both
/// for a continuous tone and for silence beyond the range.
float BeepInterval(float metres);

/// Whether the obstacle is close enough for a continuous tone.
bool Continuous(float metres);

}  // namespace Tarmavion::ParkingSensorGrades
