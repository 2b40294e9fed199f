#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "modes/shared/rules/ground_query.h"

namespace Tarmavion::Career {

/// Finds a pose over a marker at which a car rests on the ground beneath it, from where its tyres
/// reach down and rays cast at the ground under each of them.
class CareerVehiclePlacement {
public:
    static constexpr float ProbeAbove = 2.0f;  ///< metres above the sample that a ray starts
    static constexpr float ProbeBelow = 4.0f;  ///< metres below the sample that it reaches
    static constexpr float Clearance = 0.15f;  ///< metres between each tyre and the ground

    /// One tyre of the car.
    struct Wheel {
        engine::Vec3 bottom;  ///< wheel centre at full droop, from the pivot, in the car's axes
        float radius = 0.0f;  ///< metres
    };

    /// Nothing for `wheels` means there was no car: every pose then fails. An empty list stands
    /// for a car without wheels, placed as if one bare wheel sat 0.8 m below its pivot.
    CareerVehiclePlacement(std::optional<std::vector<Wheel>> wheels, WorldQuery& world);

    /// `pose` is zero on failure without a marker, and the marker's own pose on other failures.
    bool TryGetPose(const engine::Pose* marker, engine::Pose& pose, std::uint32_t groundLayers);

    const std::optional<std::vector<Wheel>>& Wheels() const { return wheels; }

private:
    /// The height of the static ground under a point, skipping bodies, walkers and walls.
    std::optional<float> GroundUnder(engine::Vec3 sample, std::uint32_t layers);

    std::optional<std::vector<Wheel>> wheels;
    WorldQuery* world;
    std::array<GroundHit, 16> hits{};
};

}  // namespace Tarmavion::Career
