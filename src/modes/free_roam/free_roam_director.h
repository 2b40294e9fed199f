#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphics/sprite.h"
#include "modes/free_roam/rules/airdrop_rules.h"
#include "modes/free_roam/rules/challenge_rules.h"
#include "modes/free_roam/rules/city_reward_rules.h"
#include "modes/shared/rules/career_vehicle_placement.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {
class CrushDestructionEffect;
class Traxvel_CarControllerV3;
class VehicleAccessController;
}  // namespace Tarmavion

namespace Tarmavion::FreeRoam {

class FreeRoamAirdrop;
class FreeRoamChallenge;
class FreeRoamHud;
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
    engine::Ref<FreeRoamHud> hud;
    engine::Ref<FreeRoamNavigation> navigation;  ///< the maps and the screen markers
    engine::Ref<VehicleAccessController> vehicleAccess;
    engine::Ref<engine::Object> worldProps;  ///< holds the smashable street objects
    engine::Ref<CrushDestructionEffect> smashEffect;
    int countdownSeconds = 3;  ///< at least 0
    std::vector<engine::Ref<FreeRoamLandmark>> landmarks;
    engine::Ref<FreeRoamAirdrop> airdrop;
    /// By kind: radar, trial, destruction, supply drop, landmark.
    std::vector<engine::ui::SpritePtr> kindIcons;
    std::vector<engine::Color> kindColors;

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
    /// The running attempt, or null.
    const ChallengeRun* Attempt() const { return attempt.get(); }
    /// A kind's icon, or none; a kind's colour, or white.
    engine::ui::SpritePtr KindIcon(int kind) const;
    engine::Color KindColor(int kind) const;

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
    void SetUpLandmarks();
    void StepJumps(bool driving, bool paused, double now);
    void StepLandmarks(engine::Vec3 position);
    void StepAirdrop(engine::Vec3 position);
    void CollectAirdrop();
    void PaySmash(FreeRoamSmashable& prop);
    void PlaySmashEffect(const FreeRoamSmashable& prop);
    void PayJump(double air);
    void Discover(int index);
    // The map icons and the screen markers.
    void PlaceMapIcons();
    void ShowAirdropIcon();
    void UpdateIdleMarkers();
    int ChooseNearestChallenges(engine::Vec3 position, int capacity);

    bool PanelOpen() const;
    bool CareerAllows() const;
    void CheckBeacons(bool driving, bool paused);
    void Prompt(FreeRoamChallenge* candidate);

    // Challenge attempts.
    void ShowPrompt(FreeRoamChallenge& challenge);
    void ShowHowTo(const FreeRoamChallenge& challenge);
    void Begin(FreeRoamChallenge& challenge);
    bool PlaceAtStart(FreeRoamChallenge& challenge);
    void ShowNoGround(const FreeRoamChallenge& challenge);
    void StepAttempt(double now, bool driving);
    void FollowCar(double now);
    void UpdateRunMarker();
    void UpdateRunHud(double now, bool force);
    void CheckpointFeedback(int index, int speed);
    void CountTarget(FreeRoamSmashable& prop);
    void Finish();
    void GiveControlBack();
    void OnStartPressed();
    void OnRetryPressed();
    void OnClosePressed();
    void OnCancelPressed();
    void OnHelpPressed();
    void OnLanguageChanged();
    std::string ScoreText(ChallengeKind kind, int score);
    const std::string& UnitKmh();

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::Object> carTransform;
    bool carBound = false;
    JumpTracker jumps;
    std::unique_ptr<ChallengeRun> attempt;
    engine::Ref<FreeRoamChallenge> prompted, dismissed, active, lastResult;
    std::optional<Career::CareerVehiclePlacement> placement;
    engine::Ref<engine::Object> placementCar;
    /// The targets of the running attempt already counted: a prop that comes back counts no more.
    std::set<const FreeRoamSmashable*> counted;
    engine::Vec3 lastPosition{0.0f};
    bool hasLastPosition = false;
    double lastSampleTime = 0.0;
    double goUntil = -std::numeric_limits<double>::infinity();
    int shownTenths = -1, shownProgress = -1, shownExtra = -1, shownCountdown = -1;
    std::string unitKmh;
    bool challengesAvailable = false;
    std::vector<bool> discovered;
    float dropTimer = 0.0f;
    float nextDropIn = static_cast<float>(AirdropRules::FirstDelay);
    engine::Random random{0};
    int airdropMapSlot = 0;
    int landmarkMapSlot = 1;
    std::array<FreeRoamChallenge*, 4> nearest{};
    std::array<float, 4> nearestDistances{};
    bool claimed = false;
    bool started = false;
    engine::RoutineHandle loop;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion::FreeRoam
