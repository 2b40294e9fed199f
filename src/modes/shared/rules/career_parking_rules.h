#pragma once

#include "engine/core/math.h"

namespace Tarmavion::Career::CareerParkingRules {

/// How a car stands against a bay. Once its middle is in the bay, the first of the three things
/// a driver then sees to that is not yet right: stopping, lining up, and keeping within the lines.
enum class BayFit {
    Fits,
    Away,      ///< its middle is not in the bay, it is not upright, or a measure is not finite
    Moving,    ///< faster than 0.35 m/s
    Askew,     ///< more than 10 degrees off the bay's line, either way along it
    OverLine,  ///< straight and still, but some of it stands past a line
};

/// Whether a car stands still, upright and wholly inside a bay. `localCenter` is the centre of
/// the car's footprint in the bay's axes (x across, y up, z along), `carHalfExtents` its half
/// sizes in metres, `angleDegrees` the car's yaw less the bay's, `baySize` width and length.
/// Either way along the bay fits.
bool FitsBay(engine::Vec3 localCenter, engine::Vec3 carHalfExtents, float angleDegrees,
             engine::Vec2 baySize, float speed, float uprightDot);
/// The same test, telling why a car in the bay does not fit it.
BayFit Fit(engine::Vec3 localCenter, engine::Vec3 carHalfExtents, float angleDegrees,
           engine::Vec2 baySize, float speed, float uprightDot);

/// Seconds that a parking job of this planned distance allows before the pay falls.
float TargetSeconds(float plannedMetres);

/// Pay of a parking job: 4000 to 12000 by distance, raised for a quick drive, lowered for a slow
/// one and for knocks. Always a multiple of 10.
int RewardCoins(float plannedMetres, float elapsedSeconds, int hits, float impactSeverity);

}  // namespace Tarmavion::Career::CareerParkingRules
