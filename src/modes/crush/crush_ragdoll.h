#pragma once

#include "modes/crush/crush_target.h"

namespace Tarmavion {

/// A jointed mannequin that stands stiff until the car strikes it, then falls.
class CrushRagdoll final : public CrushTarget {
public:
    engine::Ref<engine::RigidBody> torso;

    /// Once struck and leaning or sunk far enough; stays down after that.
    bool IsKnockedDown();

private:
    void OnCreate() override;
    void OnImpact(engine::RigidBody* struck, engine::Vec3 point, engine::Vec3 direction,
                  float speed, engine::Vec3 vehicleVelocity) override;

    bool knockedDown = false;
    float standingHeight = 0.0f;
};

}  // namespace Tarmavion
