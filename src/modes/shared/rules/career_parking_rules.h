#pragma once

#include "engine/core/math.h"

namespace Tarmavion::Career::CareerParkingRules {

/// Whether a car stands still, upright and wholly inside a bay. `localCenter` is the centre of
/// the car's footprint in the bay's axes (x across, y up, z along), `carHalfExtents` its half
/// sizes in metres, `angleDegrees` the car's yaw less the bay's, `baySize` width and length.
/// Either way along the bay fits.
bool FitsBay(engine::Vec3 localCenter, engine::Vec3 carHalfExtents, float angleDegrees,
             engine::Vec2 baySize, float speed, float uprightDot);

/// Seconds that a parking job of this planned distance allows before the pay falls.
float TargetSeconds(float plannedMetres);

/// Pay of a parking job: 4000 to 12000 by distance, raised for a quick drive, lowered for a slow
/// one and for knocks. Always a multiple of 10.
int RewardCoins(float plannedMetres, float elapsedSeconds, int hits, float impactSeverity);

}  // namespace Tarmavion::Career::CareerParkingRules
