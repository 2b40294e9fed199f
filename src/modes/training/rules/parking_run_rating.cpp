/*
 * Rates a run from whole-second time limits and hits; a passed run keeps at least one star.
 */
#include "modes/training/rules/parking_run_rating.h"

namespace Tarmavion {

int ParkingRunRating::ThreeStarTime(int limit) {
    // Multiplying first keeps the fraction: a limit of 100 gives 66 here and 83 for two stars.
    return limit * 2 / 3;
}

int ParkingRunRating::TwoStarTime(int limit) {
    return limit * 5 / 6;
}

int ParkingRunRating::RateRun(bool passed, int limit, float elapsed, int hits) {
    if (!passed) return 0;
    const bool withinTwo = elapsed <= static_cast<float>(TwoStarTime(limit));
    if (hits <= 0) {
        if (elapsed <= static_cast<float>(ThreeStarTime(limit))) return 3;
        return withinTwo ? 2 : 1;
    }
    if (hits == 1) return withinTwo ? 2 : 1;
    return 1;
}

}  // namespace Tarmavion
