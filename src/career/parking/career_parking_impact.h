#pragma once

#include <array>
#include <functional>

#include "engine/scene/component.h"

namespace Tarmavion::Career {

/// Measures the knocks of the player's car during a parking job: how hard it hit something other
/// than the ground, once per thing and half-second, however long it scrapes along it.
class CareerParkingImpact final : public engine::Component {
public:
    static constexpr float MinimumImpactSpeed = 0.7f;  ///< m/s along the contact normal
    static constexpr float ImpactCooldown = 0.5f;      ///< game seconds per thing hit
    static constexpr int ContactCacheSize = 32;

    /// Reports each knock's severity to `onImpact`, forgetting what was hit before.
    void Bind(std::function<void(float)> onImpact);
    void Unbind();

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnDisable() override { Unbind(); }
    /// Whether a knock on `key` now may be reported, remembering it either way.
    bool Admit(const void* key, double now);

    std::array<const void*, ContactCacheSize> contactIds{};
    std::array<double, ContactCacheSize> contactTimes{};
    int contactCount = 0;
    int nextContact = 0;
    std::function<void(float)> onImpact;
};

}  // namespace Tarmavion::Career
