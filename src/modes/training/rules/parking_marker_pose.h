#pragma once

#include "engine/core/math.h"

namespace Tarmavion::ParkingMarkerPose {

inline constexpr float NearDistance = 18.0f;
inline constexpr float FarDistance = 65.0f;
inline constexpr float FarScale = 3.0f;
inline constexpr float FarLift = 1.8f;

/// How far the driver is along the way from near to far, eased: 0 up to 18 m, 1 from 65 m.
float Farness(float squaredDistance);

/// The marker's scale against its own: 1 near, 3 far.
float ScaleFactor(float farness);

/// Where the marker floats over the bay, `height` over it plus the far lift and the bob.
engine::Vec3 Position(engine::Vec3 bay, float farness, float height, float bobOffset);

}  // namespace Tarmavion::ParkingMarkerPose
