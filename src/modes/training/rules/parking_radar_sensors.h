#pragma once

#include <array>
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "modes/shared/rules/ground_query.h"

namespace Tarmavion {

/// The six parking sensors of a car, three at the front and three at the back (left, centre,
/// right), each graded by how near the nearest obstacle on its sweep is.
class ParkingRadarSensors {
public:
    static constexpr float SensorRadius = 0.14f;
    static constexpr float CornerAngle = 32.0f;
    static constexpr int HitBuffer = 16;

    std::array<int, 3> front{};  ///< 0 to 3 each
    std::array<int, 3> rear{};
    float nearest = 0.0f;  ///< metres to the nearest obstacle of the six; infinite for none

    /// Sweeps all six lanes from the footprint of a car placed by `carToWorld`. `subject` is the
    /// car's own object, whose hits are left out. Gives whether any lane's grade changed.
    bool Scan(Career::WorldQuery& world, const engine::Mat4& carToWorld,
              const engine::Bounds& footprint, std::uint32_t layers, const void* subject);

private:
    float Sweep(Career::WorldQuery& world, engine::Vec3 origin, engine::Vec3 direction,
                std::uint32_t layers, const void* subject);

    std::array<Career::GroundHit, HitBuffer> hits{};
};

}  // namespace Tarmavion
