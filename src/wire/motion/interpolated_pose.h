#pragma once

#include "wire/motion/motion_sample.h"

namespace QRX::Multiplayer {

/// A remote car at an instant between or beyond its samples.
struct InterpolatedVehiclePose : VehicleMotion {
    bool CharacterCrouched = false;
    bool IsExtrapolated = false;
    int ExtrapolationMs = 0;  ///< how far past the newest sample, not capped
};

InterpolatedVehiclePose PoseOf(const VehicleMotionSample& sample);

/// The pose at t, 0..1, of the `seconds` between two samples. What cannot be blended is taken
/// from the nearer one.
InterpolatedVehiclePose Interpolate(const VehicleMotionSample& a, const VehicleMotionSample& b,
                                    float t, float seconds);

/// Carries a sample on for `capMs` at most. Past that the car stands and its speeds die away.
InterpolatedVehiclePose Extrapolate(const VehicleMotionSample& sample, int aheadMs, int capMs);

}  // namespace QRX::Multiplayer
