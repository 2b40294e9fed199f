#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "modes/crush/crush_target.h"

namespace Tarmavion {

class CrushDestructionEffect;
class CrushWoodPlank;

/// A structure of loose parts that a hit scatters; each part that ends up displaced counts
/// towards the level's destruction.
class CrushBreakable final : public CrushTarget {
public:
    /// Score contribution when fully destroyed. Zero uses the number of pieces.
    int destructionWeight = 0;
    std::vector<engine::Ref<CrushWoodPlank>> woodPlanks;
    engine::Ref<CrushDestructionEffect> destructionEffect;

    int PieceCount() const { return static_cast<int>(bodies.size()); }
    int DestructionWeight() const;
    /// Its share of the level's destruction: the displaced parts' part of its weight.
    float MeasureDestruction();

private:
    void OnCreate() override;
    void OnImpact(engine::RigidBody* struck, engine::Vec3 point, engine::Vec3 direction,
                  float speed, engine::Vec3 vehicleVelocity) override;
    void CountDisplacedPieces();

    std::vector<engine::Pose> originalPoses;
    std::vector<bool> counted;
    int displaced = 0;
};

}  // namespace Tarmavion
