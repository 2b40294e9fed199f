#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "modes/rules/airdrop_rules.h"
#include "modes/rules/challenge_rules.h"
#include "modes/rules/city_reward_rules.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {
class Traxvel_CarControllerV3;
class VehicleAccessController;
}  // namespace Tarmavion

namespace Tarmavion::FreeRoam {

class FreeRoamAirdrop;
class FreeRoamChallenge;
class FreeRoamLandmark;
class FreeRoamNavigation;
class FreeRoamSmashable;

/// Everything the city offers between career steps: it binds to the player's car, evaluates the
/// activities on a short game-time timer and pays every free-roam reward.
class FreeRoamDirector final : public engine::Component {
public:
    static constexpr std::string_view SavePrefix = "freeroam.";
    static constexpr std::string_view HowToSeenPrefix = "Tarmavion.FreeRoam.HowTo.";
    static constexpr float StopSpeed = 2.0f;
    static constexpr double SampleSeconds = 0.1;
    static constexpr float MaxMetresPerSecond = 120.0f;
    static constexpr float MarkerRange = 1200.0f;
    static constexpr int PropXp = 5, XpBoardXp = 50, CoinBoardXp = 10, CoinBoardCoins = 250;
    static constexpr int LandmarkXp = LandmarkRules::Xp, LandmarkCoins = LandmarkRules::Coins;
    static constexpr int AirdropKind = 3, LandmarkKind = 4;

    // The scene's settings.
    std::vector<engine::Ref<FreeRoamChallenge>> challenges;  ///< in order of priority
    bool challengesEnabled = true;
    engine::Ref<VehicleAccessController> vehicleAccess;
    engine::Ref<engine::Object> worldProps;  ///< holds the smashable street objects
    int countdownSeconds = 3;                ///< at least 0
    std::vector<engine::Ref<FreeRoamLandmark>> landmarks;
    engine::Ref<FreeRoamAirdrop> airdrop;
    engine::Ref<FreeRoamNavigation> navigation;  ///< the maps and the screen markers

    /// The director that claimed the scene, or null.
    static FreeRoamDirector* Instance();
    /// The body of the player's current car, or null; only the director writes it.
    static engine::RigidBody* PlayerBody();
    /// A challenge attempt or one of its panels is on screen, and the career keeps away.
    static bool Busy();

    bool ChallengesAvailable() const { return challengesAvailable; }
    bool Discovered(int landmark) const;
    /// In a car, not on foot and not getting in or out.
    bool Driving() const;

private:
    friend class FreeRoamDirectorTestAccess;

    int ExecutionOrder() const override { return -60; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Routine StartUp();
    void Step(double now);
    void BindCar();
    void RemoveChallenges();
    void SetUpChallenges();
    void StepJumps(bool driving, bool paused, double now);
    void StepLandmarks(engine::Vec3 position);
    void StepAirdrop(engine::Vec3 position);
    void CollectAirdrop();
    void PaySmash(FreeRoamSmashable& prop);
    void Discover(int index);

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::Object> carTransform;
    bool carBound = false;
    JumpTracker jumps;
    std::unique_ptr<ChallengeRun> attempt;
    bool challengesAvailable = false;
    std::vector<bool> discovered;
    float dropTimer = 0.0f;
    float nextDropIn = static_cast<float>(AirdropRules::FirstDelay);
    engine::Random random{0};
    bool claimed = false;
    bool started = false;
    engine::RoutineHandle loop;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion::FreeRoam
