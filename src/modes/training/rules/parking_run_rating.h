#pragma once

namespace Tarmavion::ParkingRunRating {

/// Seconds within which a clean run earns three stars: two thirds of the limit, whole seconds.
int ThreeStarTime(int limit);

/// Seconds within which a clean run, or one with a single hit, earns two stars.
int TwoStarTime(int limit);

/// Stars of a parking run, 0 to 3: a failed run has none; hits and time take them away.
int RateRun(bool passed, int limit, float elapsed, int hits);

}  // namespace Tarmavion::ParkingRunRating
