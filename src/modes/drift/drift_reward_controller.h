#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "modes/drift/drift_reward_hud.h"
#include "modes/drift/drift_session_earnings_hud.h"
#include "modes/drift/rules/drift_reward_session.h"

namespace engine {
class RigidBody;
class WheelCollider;
}  // namespace engine

namespace Tarmavion {
class Traxvel_CarControllerV3;
class VehicleAccessController;
}  // namespace Tarmavion

namespace Tarmavion::Drifting {

/// Pays the player for drifting in the city: samples the driven car every 0.1 s of real time,
/// chains drifts with the drift rules, and banks each finished chain as coins, XP and quest
/// progress. A crash, a teleport, leaving or changing the car, a pause or quitting ends the chain
/// without losing what it earned.
class DriftRewardController final : public engine::Component {
public:
    /// Steps in which the chain's remaining grace is reported.
    static constexpr int LinkSteps = 20;

    engine::Ref<DriftRewardHud> hud;                  ///< the drift capsule; may be absent
    engine::Ref<DriftSessionEarningsHud> sessionHud;  ///< the running total; may be absent

    void Bind(VehicleAccessController& controller);
    /// Coins banked since this controller was created; saturates.
    std::int64_t SessionEarnings() const { return sessionEarnings; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    engine::Routine Sample();
    void SampleOnce();
    void CacheVehicle();
    void OnCollision(Traxvel_CarControllerV3& car, const engine::Collision& collision);
    /// Whether the cached car can be scored now.
    bool Drivable() const;
    int GroundedWheels(engine::Vec3 horizontalVelocity) const;
    void Interrupt();
    void Bank(int coins, bool show, bool interrupted);
    void EndChain(bool show);

    std::int64_t sessionEarnings = 0;
    engine::Ref<VehicleAccessController> owner;
    engine::Ref<Traxvel_CarControllerV3> vehicle;
    engine::Ref<engine::RigidBody> body;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    DriftRewardSession session;
    engine::RoutineHandle routine;
    engine::Subscriptions notices;

    double lastSampleTime = 0.0;
    double crashCooldown = 0.0;
    engine::Vec3 previousPosition{0.0f};
    bool hasPosition = false;
    int displayedCoins = 0, displayedMultiplier = 0, displayedLink = 0;
    int driftXpCoins = 0;  ///< banked since the last whole experience point, 0 to 49
};

}  // namespace Tarmavion::Drifting
