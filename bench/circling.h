#pragma once

#include "../tests/support/test_car.h"

/// The drive that every car benchmark makes, so that their costs can be compared.
namespace bench {

inline constexpr int WarmUpSteps = 500;
inline constexpr int LongRunSteps = 15000;  ///< five minutes of driving
inline constexpr float CruisingSpeed = 8;   ///< m/s
inline constexpr float SteerDegrees = 20;

inline engine::CollisionMeshPtr GroundMesh() {
    return support::GridMesh(800, 200);
}

/// Each car circles on a spot of its own.
inline engine::Vec3 StartOf(int car) {
    return {car % 12 * 50.0f - 300, 0.1f, car / 12 * 50.0f - 300};
}

}  // namespace bench
