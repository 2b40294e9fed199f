#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class FixedJoint;
class RigidBody;
}  // namespace engine

namespace Tarmavion {

/// A plank of two halves held by a joint, which a hard enough hit near its middle snaps.
class CrushWoodPlank final : public engine::Component {
public:
    engine::Ref<engine::RigidBody> firstHalf;
    engine::Ref<engine::RigidBody> secondHalf;
    engine::Ref<engine::FixedJoint> connection;
    float splitSpeed = 8.0f;    ///< m/s
    float impactRadius = 1.3f;  ///< m from the plank's middle

    /// Snaps the plank, once, when a hit at `point` going `speed` along `direction` is enough.
    void TrySplit(engine::Vec3 point, engine::Vec3 direction, float speed);
};

}  // namespace Tarmavion
