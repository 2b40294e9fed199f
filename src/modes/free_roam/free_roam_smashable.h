#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "modes/free_roam/rules/city_reward_rules.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace Tarmavion {
class CrushDestructionEffect;
}

namespace Tarmavion::FreeRoam {

/// A street prop or reward board that the player's car knocks flying; it pays through the
/// director and comes back once the player has gone.
class FreeRoamSmashable final : public engine::Component {
public:
    using Kind = SmashableRules::Kind;
    static constexpr float MinimumHitSpeed = SmashableRules::MinimumHitSpeed;
    static constexpr float RespawnDistance = SmashableRules::RespawnDistance;

    /// Raised at every knock, stacked links included.
    static inline engine::Signal<FreeRoamSmashable&> Smashed;

    Kind kind = Kind::Prop;
    engine::Ref<engine::RigidBody> body;
    std::vector<engine::Ref<engine::Collider>> colliders;
    float respawnSeconds = 45.0f;  ///< at least 0
    float launch = 0.85f;          ///< 0 to 1.5: the share of the car's velocity the prop takes
    /// Played where the car struck, besides the director's burst; may be missing.
    engine::Ref<CrushDestructionEffect> effect;
    /// Props resting on or against this one, knocked loose with it.
    std::vector<engine::Ref<FreeRoamSmashable>> knockWith;

    Kind Type() const { return kind; }
    bool IsSmashed() const { return smashed; }

    /// Back at home, at rest, passable.
    void Restore();
    /// Sends the prop flying with a car's velocity, and the props stacked on it; `point` is where
    /// the car struck, the prop's own position when not given.
    void Knock(engine::Vec3 carVelocity);
    void Knock(engine::Vec3 carVelocity, engine::Vec3 point);

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Respawn();

    engine::Pose home;
    bool smashed = false;
    bool created = false;
    engine::RoutineHandle respawn;
    engine::Random random{0};
};

}  // namespace Tarmavion::FreeRoam
