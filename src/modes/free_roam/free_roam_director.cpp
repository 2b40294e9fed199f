/*
 * Runs the city's side activities from a routine that samples the car about every tenth of a
 * second, while signals report vehicle changes, smashed props and panel buttons. Setup happens
 * once, at the first start-up, and the sampling loop follows it. One director holds the shared
 * claim; a director created while training is pending or a claim exists switches itself off. While
 * a challenge is active, a step goes from jumps straight to the attempt, so landmarks, supply
 * drops and beacons wait. Coins are credited before the matching XP is recorded, and HUD feedback
 * is optional.
 */
#include "modes/free_roam/free_roam_director.h"

#include <exception>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "localization/ui_localization.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "modes/shared/career_port.h"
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
using QRX::Localization::QrxUiLocalization;
using Sound = FreeRoamHud::Sound;

namespace {

/// Who claimed the scene and which body is the player's, for the props and the maps.
struct DirectorClaim {
    FreeRoamDirector* instance = nullptr;
    Ref<RigidBody> playerBody;
};

DirectorClaim& Claim() {
    return PerRun<DirectorClaim>();
}

// Builds the name under which a discovery is saved: the id "tower" gives
// "freeroam.landmark.tower". Changing an id therefore makes a landmark that was already found
// count as new.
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
    // A disabled director reports false even if an attempt object is left over, so it cannot hold
    // the career back.
    if (!director || !director->ActiveAndEnabled()) return false;
    if (director->attempt && !director->attempt->Ended()) return true;
    return director->PanelOpen();
}

bool FreeRoamDirector::PanelOpen() const {
    const FreeRoamHud* panels = hud.Get();
    return panels && (panels->PromptVisible() || panels->ResultVisible() || panels->HowToVisible());
}

ui::SpritePtr FreeRoamDirector::KindIcon(int kind) const {
    return kind >= 0 && kind < static_cast<int>(kindIcons.size()) ? kindIcons[kind] : nullptr;
}

Color FreeRoamDirector::KindColor(int kind) const {
    return kind >= 0 && kind < static_cast<int>(kindColors.size()) ? kindColors[kind]
                                                                   : Colors::White;
}

bool FreeRoamDirector::CareerAllows() const {
    return Career::CareerBootstrap::AllowsFreeRoamChallenge();
}

bool FreeRoamDirector::Discovered(int landmark) const {
    return landmark >= 0 && landmark < static_cast<int>(discovered.size()) && discovered[landmark];
}

// True only with a live car and body and an access controller that reports neither walking nor a
// transition. Step relies on this before it dereferences carTransform, which BindCar sets together
// with the car.
bool FreeRoamDirector::Driving() const {
    const VehicleAccessController* access = vehicleAccess.Get();
    return car.Get() && body.Get() && access && !access->IsOnFoot() && !access->IsTransitioning();
}

void FreeRoamDirector::OnCreate() {
    const bool trainingPending = SpawnHooks::Current().TrainingRequested();
    if (Object* props = worldProps.Get()) props->SetActive(!trainingPending);
    // Without the claim this director stays inert: it hides what the scene would otherwise show
    // and leaves claimed false, which keeps OnEnable from subscribing or starting the loop.
    if (trainingPending || Claim().instance) {
        for (const Ref<FreeRoamChallenge>& challenge : challenges)
            if (challenge) challenge->SetBeaconVisible(false);
        if (hud) hud->HideAll();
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
    if (FreeRoamHud* panels = hud.Get()) {
        notices += panels->StartPressed.Subscribe([this] { OnStartPressed(); });
        notices += panels->RetryPressed.Subscribe([this] { OnRetryPressed(); });
        notices += panels->ClosePressed.Subscribe([this] { OnClosePressed(); });
        notices += panels->CancelPressed.Subscribe([this] { OnCancelPressed(); });
        notices += panels->HelpPressed.Subscribe([this] { OnHelpPressed(); });
    }
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { OnLanguageChanged(); });
    // After a quick disable and enable the old routine may still be in its wait. Starting another
    // would sample twice as often and speed up the supply drop timer.
    if (!loop.Running()) loop = Run(StartUp());
}

void FreeRoamDirector::OnDisable() {
    notices.Clear();
    // An attempt cut off by disabling gets no further steps from the loop, so control has to be
    // handed back here.
    if (attempt && !attempt->Ended()) GiveControlBack();
}

void FreeRoamDirector::OnDestroy() {
    notices.Clear();
    // Only the holder may clear the claim. A director that was refused it must not erase the
    // working one's entry when it is destroyed.
    if (!claimed || Claim().instance != this) return;
    Claim().instance = nullptr;
    Claim().playerBody = {};
}

Routine FreeRoamDirector::StartUp() {
    // Setup runs once, even if the component is enabled again later. The order counts: challenges
    // are removed before the map slots are numbered from their list, availability is known before
    // beacons and icons use it, and the discoveries are loaded before the landmark icons are
    // placed.
    if (!started) {
        started = true;
        BindCar();
        if (!challengesEnabled) RemoveChallenges();
        challengesAvailable = !Career::CareerBootstrap::IsOnline();
        SetUpChallenges();
        SetUpLandmarks();
        PlaceMapIcons();
    }
    while (Enabled()) {
        co_await Seconds(SampleSeconds);
        if (!Enabled()) break;
        // A step that throws a standard exception is logged and the loop goes on with the next
        // sample; otherwise one failure would end all later sampling.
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
    // Emptying the list after its objects are hidden keeps the later beacon and nearest-challenge
    // searches from finding them, and lets the map slots start with the supply drop at 0.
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

void FreeRoamDirector::SetUpLandmarks() {
    const auto& counters = Career::CareerSave::RewardData().progression;
    // Discoveries run parallel to the landmark list by index. Empty references and landmarks
    // without a saved counter stay false, and a counter above 0 marks the landmark as found.
    discovered.assign(landmarks.size(), false);
    for (std::size_t i = 0; i < landmarks.size(); ++i) {
        const FreeRoamLandmark* landmark = landmarks[i].Get();
        if (!landmark) continue;
        discovered[i] = QRX::UserData::ValueAt(counters, LandmarkKey(*landmark)).value_or(0) > 0;
    }
}

void FreeRoamDirector::BindCar() {
    Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
    // Returns early if nothing changed, which makes it cheap for Step to call this while there is
    // no car. The carBound flag lets the first call through even when both cars are null, and the
    // body test allows a rebind when the same car has lost its body reference.
    if (carBound && active == car.Get() && (!active || body.Get())) return;
    carBound = true;
    car = active;
    body = active ? &active->Rigid() : nullptr;
    carTransform = active ? &active->Owner() : nullptr;
    Claim().playerBody = body;
    // Samples from the previous car must not be joined to the new one: a stale position or air
    // time would mix two vehicles. For the same reason a running attempt fails on the change.
    hasLastPosition = false;
    jumps.Reset();
    if (attempt && !attempt->Ended()) attempt->Fail("vehicle_changed");
}

void FreeRoamDirector::Step(double now) {
    if (!car.Get()) BindCar();
    const bool driving = Driving();
    const bool paused = Time::Scale() <= 0.0f;
    StepJumps(driving, paused, now);
    // Everything below belongs to roaming without a challenge. The supply drop timer stands still
    // during an attempt because StepAirdrop is not reached.
    if (active) return StepAttempt(now, driving);
    if (driving && challengesAvailable && !paused) {
        const Vec3 position = carTransform->Position();
        StepAirdrop(position);
        StepLandmarks(position);
    }
    UpdateIdleMarkers();
    const FreeRoamHud* panels = hud.Get();
    if (!challengesAvailable || (panels && (panels->ResultVisible() || panels->HowToVisible())))
        return;
    CheckBeacons(driving, paused);
}

void FreeRoamDirector::CheckBeacons(bool driving, bool paused) {
    FreeRoamChallenge* candidate = nullptr;
    const float speedSquared = body ? LengthSquared(body->Velocity()) : 0.0f;
    // Squared values are compared to avoid a square root: a speed of 1.5 gives 2.25, below the
    // limit of 4, and counts as stopped, while exactly 2 does not.
    if (driving && !paused && speedSquared < StopSpeed * StopSpeed && CareerAllows()) {
        const Vec3 position = carTransform->Position();
        // The first match wins, so where beacons overlap the order of the list decides.
        for (const Ref<FreeRoamChallenge>& challenge : challenges) {
            if (challenge && challenge->BeaconContains(position)) {
                candidate = challenge.Get();
                break;
            }
        }
    }
    Prompt(candidate);
}

void FreeRoamDirector::Prompt(FreeRoamChallenge* candidate) {
    // A closed prompt stays closed until the car has been out of every beacon once.
    if (candidate != dismissed.Get())
        dismissed = nullptr;
    else
        candidate = nullptr;
    // This runs on each idle check, so an unchanged candidate returns here; otherwise the prompt
    // would be rebuilt again and again while the car stands in the beacon.
    if (candidate == prompted.Get()) return;
    prompted = candidate;
    if (!candidate) {
        if (hud) hud->HidePrompt();
        return;
    }
    ShowPrompt(*candidate);
    const std::string seenKey = std::string(HowToSeenPrefix) + ChallengeKindName(candidate->kind);
    if (Prefs().GetInt(seenKey, 0) != 0) return;
    // The key is kept per challenge kind, so the explanation opens by itself once for a kind, not
    // once for each challenge.
    Prefs().SetInt(seenKey, 1);
    Prefs().Flush();
    ShowHowTo(*candidate);
}

void FreeRoamDirector::StepAirdrop(Vec3 position) {
    FreeRoamAirdrop* crate = airdrop.Get();
    if (!crate) return;
    ShowAirdropIcon();
    // The timer does not advance while a crate is out, so the wait for the next one counts from
    // the time it is gone.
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
    // A drop that found no place waits only for the retry delay, and the player gets no
    // announcement.
    nextDropIn = static_cast<float>(dropped ? AirdropRules::Interval : AirdropRules::RetryDelay);
    if (!dropped || !hud) return;
    hud->Play(Sound::Go, 1.0f);
    hud->ShowBigPopup(QrxUiLocalization::Text("freeroam.airdrop.title"),
                      QrxUiLocalization::Text("freeroam.airdrop.hint"), KindColor(AirdropKind));
}

void FreeRoamDirector::CollectAirdrop() {
    const AirdropReward reward = AirdropRules::Roll(random.Int(0, 100));
    airdrop->Hide();
    ShowAirdropIcon();
    // The HUD shows the amount Credit returns, which is why that result is kept instead of using
    // reward.Coins.
    const int coins = TrainingLevelRewards::Credit(Career::CareerSave::RewardData(), reward.Coins);
    PlayerProgression::Record(Progression::QuestKind::Airdrops, 1, reward.Xp, false);
    if (!hud) return;
    hud->Play(Sound::Reward, 1.0f);
    hud->ShowBigPopup(QrxUiLocalization::Text(reward.Rare ? "freeroam.airdrop.rare"
                                                          : "freeroam.airdrop.collected"),
                      {}, KindColor(AirdropKind));
    hud->ShowGain(reward.Xp, coins, {});
}

void FreeRoamDirector::StepJumps(bool driving, bool paused, double now) {
    // Leaving the car or pausing discards a jump in progress, so that time is not paid as air
    // time.
    if (!driving || paused) return jumps.Reset();
    const Traxvel_CarControllerV3& vehicle = *car.Get();
    // The dot product is the cosine of the tilt, so the limit lies at 60 degrees: a car tilted by
    // 45 degrees gives about 0.71 and is upright, one at 70 degrees gives 0.34 and is not.
    const bool upright = Dot(vehicle.Owner().Up(), Axis::Up) > 0.5f;
    const double air = jumps.Sample(vehicle.isGrounded, upright, now);
    if (air > 0.0) PayJump(air);
}

void FreeRoamDirector::PayJump(double air) {
    const int xp = JumpTracker::Xp(air);
    PlayerProgression::Record(Progression::QuestKind::Jumps, 1, xp, true);
    if (!hud) return;
    hud->ShowGain(xp, 0, QrxUiLocalization::Format("freeroam.jump", air));
    hud->Play(Sound::Reward, 0.6f);
}

void FreeRoamDirector::StepLandmarks(Vec3 position) {
    for (std::size_t i = 0; i < landmarks.size() && i < discovered.size(); ++i) {
        const FreeRoamLandmark* landmark = landmarks[i].Get();
        if (!discovered[i] && landmark && landmark->Contains(position))
            Discover(static_cast<int>(i));
    }
}

void FreeRoamDirector::Discover(int index) {
    // Marked first, so that later samples inside the same landmark do not pay again. The caller
    // has already checked the index and the reference, which are used here without a test.
    discovered[index] = true;
    const FreeRoamLandmark& landmark = *landmarks[index];
    if (navigation) navigation->SetMapIcon(landmarkMapSlot + index, false, Vec3(0.0f), -1);
    auto& data = Career::CareerSave::RewardData();
    data.progression[LandmarkKey(landmark)] = 1;
    const int coins = TrainingLevelRewards::Credit(data, LandmarkCoins);
    // Saves the counter and the coins with the XP.
    PlayerProgression::AddXp(LandmarkXp);
    if (!hud) return;
    hud->Play(Sound::Star, 1.0f);
    hud->ShowBigPopup(QrxUiLocalization::Text(landmark.titleKey),
                      QrxUiLocalization::Text("freeroam.landmark.found"), KindColor(LandmarkKind));
    hud->ShowGain(LandmarkXp, coins, {});
}

void FreeRoamDirector::PaySmash(FreeRoamSmashable& prop) {
    CountTarget(prop);
    PlaySmashEffect(prop);
    if (hud) hud->Play(Sound::Smash, 0.8f);
    const SmashableRules::Pay pay = SmashableRules::PayFor(prop.Type());
    // Credit is called only for kinds that pay coins; the others go on with 0.
    const int coins =
        pay.Coins > 0 ? TrainingLevelRewards::Credit(Career::CareerSave::RewardData(), pay.Coins)
                      : 0;
    if (hud) {
        if (prop.Type() != SmashableRules::Kind::Prop) hud->Play(Sound::Reward, 1.0f);
        hud->ShowGain(pay.Xp, coins, {});
    }
    PlayerProgression::Record(Progression::QuestKind::SmashProps, 1, pay.Xp, coins == 0);
}

void FreeRoamDirector::PlaySmashEffect(const FreeRoamSmashable& prop) {
    CrushDestructionEffect* effect = smashEffect.Get();
    const RigidBody* carBody = body.Get();
    if (!effect || !carBody) return;
    const Vec3 velocity = carBody->Velocity();
    const float speed = Length(velocity);
    // A car that is almost still has no usable direction, and dividing by its speed could divide
    // by zero. Otherwise the velocity is scaled to length 1: (3, 0, 4) has speed 5 and gives (0.6,
    // 0, 0.8).
    const Vec3 direction = speed < 0.00001f ? Vec3(0.0f) : velocity / speed;
    effect->Play(prop.Owner().Position(), direction, speed, velocity);
}

}  // namespace Tarmavion::FreeRoam
