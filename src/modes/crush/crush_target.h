#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace Tarmavion {

class CrushTarget;
using CrushTargetMap = std::unordered_map<const engine::Collider*, CrushTarget*>;

/// Something on a destruction level that stands still, kinematic and only feeling for the car,
/// until the car's first hit lets its parts fly.
class CrushTarget : public engine::Component {
public:
    std::vector<engine::Ref<engine::RigidBody>> bodies;
    std::vector<engine::Ref<engine::Collider>> impactColliders;
    std::vector<engine::AudioClipPtr> impactSounds;
    float impactPitch = 1.0f;

    /// Fills `bodies` and `impactColliders` with every part under the object, inactive ones too.
    void CollectPhysicsParts();
    /// Puts the parts on the destruction layer and makes the impact colliders triggers that lead
    /// to this target.
    void RegisterColliders(CrushTargetMap& targets);
    /// Lets the target loose at the car's first touch of `collider`; true only for that touch.
    bool Impact(engine::Collider& collider, const engine::RigidBody& vehicle);

    bool Released() const { return released; }
    float TotalMass() const { return totalMass; }
    float ImpactPitch() const { return engine::Clamp(impactPitch, 0.1f, 3.0f); }

protected:
    /// The hit that released the target: `struck` is the part that was touched, `direction` and
    /// `speed` the car's horizontal travel, `vehicleVelocity` the car's velocity at `point`.
    virtual void OnImpact(engine::RigidBody* struck, engine::Vec3 point, engine::Vec3 direction,
                          float speed, engine::Vec3 vehicleVelocity) = 0;

private:
    bool released = false;
    float totalMass = 0.0f;
};

}  // namespace Tarmavion
