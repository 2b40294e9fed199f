#pragma once

#include "career/rules/career_progress.h"

namespace Tarmavion::Career::CareerFirstDrive {

inline constexpr const char* MissionId = "city.first-drive";
/// The opening of earlier versions, which may still wait for its pay.
inline constexpr const char* PreviousMissionId = "garage.first-favour";
inline constexpr float DepartureDistance = 24.0f;  ///< metres
inline constexpr float StoppedSpeed = 0.8f;        ///< metres per second
inline constexpr float StoppedSeconds = 0.5f;

bool HasDeparted(float horizontalDistanceSquared, bool driving);
/// True once the car has stood still for long enough; `stoppedSince` is -1 while it moves.
bool HasStopped(float now, float speedSquared, bool driving, float& stoppedSince);
/// An older opening that was finished but never paid.
bool HasUnpaidPreviousOpening(const CareerProgress& progress);

}  // namespace Tarmavion::Career::CareerFirstDrive
