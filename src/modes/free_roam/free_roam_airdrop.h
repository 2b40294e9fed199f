#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "modes/free_roam/rules/airdrop_rules.h"

namespace Tarmavion::FreeRoam {

/// A supply crate that falls under a parachute onto a street point some way from the player and
/// waits there for a while.
class FreeRoamAirdrop final : public engine::Component {
public:
    static constexpr float PickupRadius = AirdropRules::PickupRadius;

    engine::Ref<engine::Object> crate;      ///< the crate model
    engine::Ref<engine::Object> parachute;  ///< shown while it falls
    engine::Ref<engine::Object> beacon;     ///< stands at the landing point
    std::vector<engine::Vec3> spots;        ///< open-sky street points where a crate may land
    float dropHeight = 110.0f;              ///< at least 10 m

    bool Active() const { return active; }
    engine::Vec3 Target() const { return target; }
    bool Landed() const { return active && elapsed >= AirdropRules::FallSeconds; }

    /// Starts a fall at a spot chosen for a player at `player`; false, changing nothing, when no
    /// spot suits.
    bool Drop(engine::Vec3 player, int roll);
    /// Whether a car at `position` can pick the crate up now.
    bool InReach(engine::Vec3 position) const;
    void Hide();

private:
    void OnFrame() override;
    float Height() const;
    void Place();

    bool active = false;
    engine::Vec3 target{0.0f};
    float elapsed = 0.0f;
    float turn = 0.0f;  ///< degrees about the vertical
    std::vector<float> distances;
};

}  // namespace Tarmavion::FreeRoam
