#include "modes/free_roam/free_roam_director.h"

#include <exception>
#include <functional>
#include <string>

#include "career/base/career_bootstrap.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "player_data/document/user_data_values.h"
#include "player_data/progression/player_progression.h"
#include "player_data/wallet.h"
#include "shell/vehicles/spawn_hooks.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::FreeRoam {

using namespace engine;
using Progression::PlayerProgression;

namespace {

/// Who claimed the scene and which body is the player's, for the props and the maps.
struct DirectorClaim {
    FreeRoamDirector* instance = nullptr;
    Ref<RigidBody> playerBody;
};

DirectorClaim& Claim() {
    return PerRun<DirectorClaim>();
}

std::string LandmarkKey(const FreeRoamLandmark& landmark) {
    return std::string(FreeRoamDirector::SavePrefix) + "landmark." + landmark.id;
}

}  // namespace

FreeRoamDirector* FreeRoamDirector::Instance() {
    return Claim().instance;
}

RigidBody* FreeRoamDirector::PlayerBody() {
    return Claim().playerBody.Get();
}

bool FreeRoamDirector::Busy() {
    const FreeRoamDirector* director = Instance();
    return director && director->ActiveAndEnabled() && director->attempt &&
           !director->attempt->Ended();
}

bool FreeRoamDirector::Discovered(int landmark) const {
    return landmark >= 0 && landmark < static_cast<int>(discovered.size()) && discovered[landmark];
}

bool FreeRoamDirector::Driving() const {
    const VehicleAccessController* access = vehicleAccess.Get();
    return car.Get() && body.Get() && access && !access->IsOnFoot() && !access->IsTransitioning();
}

void FreeRoamDirector::OnCreate() {
    const bool trainingPending = SpawnHooks::Current().TrainingRequested();
    if (Object* props = worldProps.Get()) props->SetActive(!trainingPending);
    if (trainingPending || Claim().instance) {
        for (const Ref<FreeRoamChallenge>& challenge : challenges)
            if (challenge) challenge->SetBeaconVisible(false);
        if (navigation) navigation->Owner().SetActive(false);
        return SetEnabled(false);
    }
    Claim().instance = this;
    claimed = true;
    random =
        Random(static_cast<std::uint64_t>(Time::Real() * 1000.0) ^ std::hash<const void*>{}(this));
}

void FreeRoamDirector::OnEnable() {
    if (!claimed) return;
    notices += TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { BindCar(); });
    notices +=
        FreeRoamSmashable::Smashed.Subscribe([this](FreeRoamSmashable& prop) { PaySmash(prop); });
    if (!loop.Running()) loop = Run(StartUp());
}

void FreeRoamDirector::OnDisable() {
    notices.Clear();
}

void FreeRoamDirector::OnDestroy() {
    notices.Clear();
    if (!claimed || Claim().instance != this) return;
    Claim().instance = nullptr;
    Claim().playerBody = {};
}

Routine FreeRoamDirector::StartUp() {
    if (!started) {
        started = true;
        BindCar();
        if (!challengesEnabled) RemoveChallenges();
        challengesAvailable = !Career::CareerBootstrap::IsOnline();
        SetUpChallenges();
        const auto& counters = Career::CareerSave::RewardData().progression;
        discovered.assign(landmarks.size(), false);
        for (std::size_t i = 0; i < landmarks.size(); ++i) {
            if (const FreeRoamLandmark* landmark = landmarks[i].Get()) {
                discovered[i] =
                    QRX::UserData::ValueAt(counters, LandmarkKey(*landmark)).value_or(0) > 0;
            }
        }
        PlaceMapIcons();
    }
    while (Enabled()) {
        co_await Seconds(SampleSeconds);
        if (!Enabled()) break;
        try {
            Step(Time::Now());
        } catch (const std::exception& error) {
            LogError("Free roam step failed: {} ({})", error.what(), Owner().Name());
        }
    }
}

void FreeRoamDirector::RemoveChallenges() {
    for (const Ref<FreeRoamChallenge>& ref : challenges) {
        FreeRoamChallenge* challenge = ref.Get();
        if (!challenge) continue;
        challenge->SetBeaconVisible(false);
        for (const Ref<Object>& marker : challenge->checkpointMarkers)
            if (marker) marker->SetActive(false);
        for (const Ref<Object>& marker : challenge->targetMarkers)
            if (marker) marker->SetActive(false);
        for (const Ref<FreeRoamSmashable>& target : challenge->targets)
            if (target) target->Owner().SetActive(false);
        challenge->Owner().SetActive(false);
    }
    challenges.clear();
    if (navigation) navigation->HideLegendRows(3);
}

void FreeRoamDirector::SetUpChallenges() {
    for (const Ref<FreeRoamChallenge>& ref : challenges) {
        if (FreeRoamChallenge* challenge = ref.Get()) {
            challenge->SetBeaconVisible(challengesAvailable);
            challenge->ShowNextCheckpoint(-1);
            challenge->RefreshTargetMarkers(false);
        }
    }
}

void FreeRoamDirector::BindCar() {
    Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
    if (carBound && active == car.Get() && (!active || body.Get())) return;
    carBound = true;
    car = active;
    body = active ? &active->Rigid() : nullptr;
    carTransform = active ? &active->Owner() : nullptr;
    Claim().playerBody = body;
    jumps.Reset();
    if (attempt && !attempt->Ended()) attempt->Fail("vehicle_changed");
}

void FreeRoamDirector::Step(double now) {
    if (!car.Get()) BindCar();
    const bool driving = Driving();
    const bool paused = Time::Scale() <= 0.0f;
    StepJumps(driving, paused, now);
    if (attempt && !attempt->Ended()) return;
    if (driving && challengesAvailable && !paused) {
        const Vec3 position = carTransform->Position();
        StepAirdrop(position);
        StepLandmarks(position);
    }
    UpdateIdleMarkers();
}

void FreeRoamDirector::StepAirdrop(Vec3 position) {
    FreeRoamAirdrop* crate = airdrop.Get();
    if (!crate) return;
    ShowAirdropIcon();
    if (crate->Active()) {
        if (crate->InReach(position)) CollectAirdrop();
        return;
    }
    // Summed in steps of a tenth, as the timer has always counted.
    dropTimer += static_cast<float>(SampleSeconds);
    if (dropTimer < nextDropIn) return;
    dropTimer = 0.0f;
    const bool dropped = crate->Drop(position, random.Int(0, 1000));
    ShowAirdropIcon();
    nextDropIn = static_cast<float>(dropped ? AirdropRules::Interval : AirdropRules::RetryDelay);
}

void FreeRoamDirector::CollectAirdrop() {
    const AirdropReward reward = AirdropRules::Roll(random.Int(0, 100));
    airdrop->Hide();
    ShowAirdropIcon();
    TrainingLevelRewards::Credit(Career::CareerSave::RewardData(), reward.Coins);
    PlayerProgression::Record(Progression::QuestKind::Airdrops, 1, reward.Xp, false);
}

void FreeRoamDirector::StepJumps(bool driving, bool paused, double now) {
    if (!driving || paused) return jumps.Reset();
    const Traxvel_CarControllerV3& vehicle = *car.Get();
    const bool upright = Dot(vehicle.Owner().Up(), Axis::Up) > 0.5f;
    const double air = jumps.Sample(vehicle.isGrounded, upright, now);
    if (air <= 0.0) return;
    PlayerProgression::Record(Progression::QuestKind::Jumps, 1, JumpTracker::Xp(air), true);
}

void FreeRoamDirector::StepLandmarks(Vec3 position) {
    for (std::size_t i = 0; i < landmarks.size() && i < discovered.size(); ++i) {
        const FreeRoamLandmark* landmark = landmarks[i].Get();
        if (!discovered[i] && landmark && landmark->Contains(position))
            Discover(static_cast<int>(i));
    }
}

void FreeRoamDirector::Discover(int index) {
    discovered[index] = true;
    if (navigation) navigation->SetMapIcon(landmarkMapSlot + index, false, Vec3(0.0f), -1);
    auto& data = Career::CareerSave::RewardData();
    data.progression[LandmarkKey(*landmarks[index])] = 1;
    TrainingLevelRewards::Credit(data, LandmarkCoins);
    // Saves the counter and the coins with the XP.
    PlayerProgression::AddXp(LandmarkXp);
}

void FreeRoamDirector::PaySmash(FreeRoamSmashable& prop) {
    const SmashableRules::Pay pay = SmashableRules::PayFor(prop.Type());
    const int coins =
        pay.Coins > 0 ? TrainingLevelRewards::Credit(Career::CareerSave::RewardData(), pay.Coins)
                      : 0;
    PlayerProgression::Record(Progression::QuestKind::SmashProps, 1, pay.Xp, coins == 0);
}

}  // namespace Tarmavion::FreeRoam
