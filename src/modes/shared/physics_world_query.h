#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "modes/shared/rules/career_vehicle_placement.h"
#include "modes/shared/rules/ground_query.h"

namespace engine {
class Object;
}

namespace Tarmavion::Career {

/// The career's view of the scene's physics.
class PhysicsWorldQuery final : public WorldQuery {
public:
    int RaycastAll(engine::Vec3 origin, engine::Vec3 direction, float distance,
                   std::uint32_t layers, std::span<GroundHit> hits) override;
    /// `subject` is an engine::Object.
    int OverlapSphere(engine::Vec3 center, float radius, std::uint32_t layers, const void* subject,
                      std::span<GroundHit> found) override;
    int SphereCastAll(engine::Vec3 origin, float radius, engine::Vec3 direction, float distance,
                      std::uint32_t layers, const void* subject,
                      std::span<GroundHit> hits) override;

    /// The one query of the run, which holds no state of its own but its buffer.
    static PhysicsWorldQuery& Shared();

private:
    int Convert(int count, const void* subject, std::span<GroundHit> hits);

    std::array<engine::RaycastHit, 32> raw{};
    std::array<engine::Collider*, 32> colliders{};
};

/// Where a car's tyres reach down to, read from its wheel colliders, inactive ones included;
/// nothing without a car. Works on a template's sleeping build as well.
std::optional<std::vector<CareerVehiclePlacement::Wheel>> ReadPlacementWheels(
    const engine::Object* vehicle);

/// A placement for this car against the scene's physics.
CareerVehiclePlacement MakePlacement(const engine::Object* vehicle);

}  // namespace Tarmavion::Career
