// The director's challenge attempts: from the prompt at a beacon to the result panel.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "modes/free_roam/rules/challenge_texts.h"
#include "modes/shared/career_port.h"
#include "modes/shared/physics_world_query.h"
#include "player_data/document/user_data_values.h"
#include "player_data/progression/player_progression.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::FreeRoam {

using namespace engine;
using Progression::PlayerProgression;
using QRX::Localization::QrxUiLocalization;
using Sound = FreeRoamHud::Sound;

namespace {

// Seconds the start message stays up after the run goes live.
constexpr double GoSeconds = 0.8;
const Color PacePassed{0.35f, 1.0f, 0.45f, 1.0f};

// The challenge id is part of the key, so changing an id detaches the stars and best score already
// saved under it.
std::string RecordKey(const FreeRoamChallenge& challenge, std::string_view field) {
    return std::string(FreeRoamDirector::SavePrefix) + challenge.id + "." + std::string(field);
}

// A missing or negative counter reads as 0, which callers treat as no record yet.
int Stored(const FreeRoamChallenge& challenge, std::string_view field) {
    const auto& counters = Career::CareerSave::RewardData().progression;
    return std::max(0, QRX::UserData::ValueAt(counters, RecordKey(challenge, field)).value_or(0));
}

void Store(const FreeRoamChallenge& challenge, std::string_view field, int value) {
    Career::CareerSave::RewardData().progression[RecordKey(challenge, field)] = value;
}

std::string KindText(ChallengeKind kind) {
    return QrxUiLocalization::Text(std::string("freeroam.kind.") + ChallengeKindName(kind));
}

std::string Goal(const FreeRoamChallenge& challenge) {
    const std::string key = std::string("freeroam.goal.") + ChallengeKindName(challenge.kind);
    if (challenge.kind == ChallengeKind::Destruction)
        return QrxUiLocalization::Format(key, static_cast<int>(challenge.targets.size()),
                                         challenge.timeLimit);
    return QrxUiLocalization::Format(key, challenge.CheckpointCount());
}

}  // namespace

// Fetched on first use and kept until OnLanguageChanged clears it.
const std::string& FreeRoamDirector::UnitKmh() {
    if (unitKmh.empty()) unitKmh = QrxUiLocalization::Text("freeroam.unit_kmh");
    return unitKmh;
}

// The unit of a score depends on the kind. A trial score is in milliseconds, so 83450 is passed on
// as 83.45 seconds; destruction is a bare count; radar leaves the switch and gets the speed unit.
std::string FreeRoamDirector::ScoreText(ChallengeKind kind, int score) {
    switch (kind) {
        case ChallengeKind::Trial: return ChallengeTexts::Time(score / 1000.0);
        case ChallengeKind::Destruction: return std::to_string(score);
        case ChallengeKind::Radar: break;
    }
    return std::to_string(score) + " " + UnitKmh();
}

// Without a stored best the star count is sent as -1 rather than 0, so the panel can tell a
// challenge with no record from a real star count.
void FreeRoamDirector::ShowPrompt(FreeRoamChallenge& challenge) {
    if (!hud) return;
    const int best = Stored(challenge, "best");
    const std::string bestText =
        best <= 0 ? QrxUiLocalization::Text("freeroam.no_best")
                  : QrxUiLocalization::Format("freeroam.best", ScoreText(challenge.kind, best));
    std::vector<std::string> thresholds;
    for (int star = 0; star < ChallengeRules::MaxStars; ++star)
        thresholds.push_back(ScoreText(challenge.kind, challenge.Threshold(star)));
    const std::string coins = std::string(QrxUiLocalization::CurrencyIcon) + " " +
                              ChallengeTexts::Coins(challenge.coinsPerStar);
    const int kind = KindIndex(KindOf(challenge.kind));
    hud->ShowPrompt(KindIcon(kind), KindColor(kind), KindText(challenge.kind),
                    QrxUiLocalization::Text(challenge.titleKey), Goal(challenge), bestText,
                    best <= 0 ? -1 : Stored(challenge, "stars"), thresholds,
                    QrxUiLocalization::Format("freeroam.reward_per_star", coins));
}

void FreeRoamDirector::ShowHowTo(const FreeRoamChallenge& challenge) {
    if (!hud) return;
    const std::string prefix =
        std::string("freeroam.howto.") + ChallengeKindName(challenge.kind) + ".";
    std::vector<std::string> rules;
    for (int line = 1; line <= 3; ++line)
        rules.push_back(QrxUiLocalization::Text(prefix + std::to_string(line)));
    const int kind = KindIndex(KindOf(challenge.kind));
    hud->ShowHowTo(KindIcon(kind), KindColor(kind), KindText(challenge.kind),
                   QrxUiLocalization::Text("freeroam.howto.title"), rules);
}

// Starts an attempt in an order that matters: the run is built first, then the car is placed, and
// only after both succeed are active and attempt set. Either failure therefore leaves no attempt
// behind. The same path serves the start and retry buttons.
void FreeRoamDirector::Begin(FreeRoamChallenge& challenge) {
    if (!Driving() || !CareerAllows() || Career::CareerBootstrap::IsOnline()) return;
    const double now = Time::Now();
    std::unique_ptr<ChallengeRun> run;
    try {
        // Bad data is refused before the car is touched, so nothing is left half started.
        run = std::make_unique<ChallengeRun>(
            challenge.kind, challenge.CheckpointCount(), static_cast<int>(challenge.targets.size()),
            challenge.timeLimit, std::max(countdownSeconds, 0), now);
    } catch (const std::exception& error) {
        LogError("Challenge {} cannot start: {}", challenge.id, error.what());
        return;
    }
    if (!PlaceAtStart(challenge)) return ShowNoGround(challenge);
    challenge.ResetTargets();
    challenge.RefreshTargetMarkers(true);
    // Holds the props already counted in this attempt, so it has to be empty before the first hit.
    counted.clear();
    active = challenge;
    attempt = std::move(run);
    // The car has just been teleported. Comparing its new position with one from before the move
    // could look like an impossible jump and fail the attempt.
    hasLastPosition = false;
    shownTenths = shownProgress = shownExtra = shownCountdown = -1;
    for (const Ref<FreeRoamChallenge>& each : challenges)
        if (each) each->SetBeaconVisible(false);
    challenge.ShowNextCheckpoint(0);
    // Without a countdown the run is live at once, and so is the car.
    if (attempt->State() == ChallengeState::Running) {
        GiveControlBack();
        // StepAttempt does this when it sees a countdown end; with no countdown there is no such
        // moment, so it is done here.
        goUntil = now + GoSeconds;
    }
    const int kind = KindIndex(KindOf(challenge.kind));
    if (hud)
        hud->ShowRun(KindIcon(kind), KindColor(kind), QrxUiLocalization::Text(challenge.titleKey));
    UpdateRunMarker();
    // Forced, so the panel is filled whatever the last shown values were.
    UpdateRunHud(now, true);
}

// Expects a live car, body and controller. The placement helper is kept between attempts and
// rebuilt when the car object changes. The start pose comes from the challenge's start object or,
// if that is unset, from the challenge's own object.
bool FreeRoamDirector::PlaceAtStart(FreeRoamChallenge& challenge) {
    Object* vehicle = carTransform.Get();
    if (!placement || placementCar.Get() != vehicle) {
        placement.emplace(Career::MakePlacement(vehicle));
        placementCar = vehicle;
    }
    const Object* start = challenge.start.Get();
    const Pose marker = start ? Pose{start->Position(), start->Rotation()}
                              : Pose{challenge.Owner().Position(), challenge.Owner().Rotation()};
    Pose pose;
    // Nothing on the car has changed yet, so a refusal leaves it where it was and still under
    // control.
    if (!placement->TryGetPose(&marker, pose, DefaultRaycastLayers)) return false;
    RigidBody& rigid = *body;
    // The physics body and the scene object are both set to the same pose, and both velocities are
    // cleared so the car does not carry its earlier motion to the start line.
    rigid.Teleport(pose);
    vehicle->SetWorldPose(pose);
    rigid.SetVelocity(Vec3(0.0f));
    rigid.SetAngularVelocity(Vec3(0.0f));
    // Control stays off until GiveControlBack, which runs when the run goes live or when the
    // attempt finishes.
    car->AssignCanControl(false);
    return true;
}

void FreeRoamDirector::ShowNoGround(const FreeRoamChallenge& challenge) {
    // With no last result, the retry button closes the panel but starts nothing.
    lastResult = nullptr;
    if (!hud) return;
    hud->ShowResult(QrxUiLocalization::Text("freeroam.result_failed"),
                    QrxUiLocalization::Text(challenge.titleKey), 0,
                    QrxUiLocalization::Text("freeroam.fail.no_ground"), 0, 0, false);
}

// Advances the attempt by one step and needs attempt to be set. A true Tick with the state at
// Running marks the end of the countdown, and that is when control returns and the start message
// begins.
void FreeRoamDirector::StepAttempt(double now, bool driving) {
    if (attempt->Tick(now) && attempt->State() == ChallengeState::Running) {
        hasLastPosition = false;
        GiveControlBack();
        goUntil = now + GoSeconds;
    }
    if (attempt->State() == ChallengeState::Running) {
        if (!driving)
            attempt->Fail("left_vehicle");
        else if (Time::Scale() > 0.0f)
            FollowCar(now);
    } else if (attempt->State() == ChallengeState::Countdown) {
        // Held on the start line until the count ends.
        if (RigidBody* rigid = body.Get(); rigid && !rigid->IsKinematic()) {
            rigid->SetVelocity(Vec3(0.0f));
            rigid->SetAngularVelocity(Vec3(0.0f));
        }
    }
    // Must return here: Finish empties attempt and active, and the HUD update below dereferences
    // attempt.
    if (attempt->Ended()) return Finish();
    UpdateRunMarker();
    UpdateRunHud(now, false);
}

// Compares the car's position with the previous sample. The first sample after a reset has nothing
// to compare with and is just recorded. At most one checkpoint is passed per sample, and always
// the next one in order.
void FreeRoamDirector::FollowCar(double now) {
    const Vec3 position = carTransform->Position();
    if (hasLastPosition) {
        // The distance the car may cover between samples. The elapsed time counts as at least 0.1
        // s, so a 0.02 s gap still allows a tenth of MaxMetresPerSecond plus 15 metres. Anything
        // further is treated as a change of vehicle, in destruction runs too.
        const double allowed = std::max(0.1, now - lastSampleTime) * MaxMetresPerSecond + 15.0;
        if (Distance(position, lastPosition) > allowed) {
            attempt->Fail("vehicle_changed");
        } else if (active->kind != ChallengeKind::Destruction) {
            const int next = attempt->NextCheckpoint();
            if (active->Reached(next, lastPosition, position)) {
                Vec3 velocity = body->Velocity();
                // Vertical speed is dropped, so a jump or a drop through a camera does not raise
                // the reading. 27.8 m/s becomes 100.08 and is recorded as 100 km/h.
                velocity.y = 0.0f;
                const int speed = static_cast<int>(std::nearbyint(Length(velocity) * 3.6f));
                if (attempt->PassCheckpoint(next, speed, now)) {
                    // NextCheckpoint is read again because passing moved it on, while the feedback
                    // takes the old index, the one just passed.
                    active->ShowNextCheckpoint(attempt->NextCheckpoint());
                    CheckpointFeedback(next, speed);
                }
            }
        }
    }
    lastPosition = position;
    hasLastPosition = true;
    lastSampleTime = now;
}

// Keeps a single target on the map, in slot 0, and switches the other slots off. It shows the next
// checkpoint, or for destruction the nearest prop still to be smashed.
void FreeRoamDirector::UpdateRunMarker() {
    FreeRoamNavigation* map = navigation.Get();
    if (!map || !active) return;
    for (int slot = 1; slot < map->MarkerCapacity(); ++slot) map->SetMarker(slot, false, {}, -1);
    if (active->kind != ChallengeKind::Destruction) {
        const int next = attempt->NextCheckpoint();
        // False once every checkpoint is passed, and also when the checkpoint's reference is
        // empty; the marker is then hidden.
        const bool left = next < active->CheckpointCount() && active->checkpoints[next];
        map->SetMarker(0, left, left ? active->checkpoints[next]->Position() : Vec3(0.0f),
                       KindIndex(KindOf(active->kind)));
        return;
    }
    const Vec3 from = carTransform ? carTransform->Position() : active->StartPosition();
    const FreeRoamSmashable* closest = nullptr;
    float best = 0.0f;
    for (const Ref<FreeRoamSmashable>& ref : active->targets) {
        const FreeRoamSmashable* target = ref.Get();
        // The counted test is needed besides IsSmashed, because a prop that has come back looks
        // whole again but earns nothing more.
        if (!target || target->IsSmashed() || counted.contains(target)) continue;
        // Squared distances order the props the same way and spare a square root for each.
        const float distance = DistanceSquared(target->Owner().Position(), from);
        if (!closest || distance < best) closest = target, best = distance;
    }
    map->SetMarker(0, closest != nullptr, closest ? closest->Owner().Position() : Vec3(0.0f),
                   static_cast<int>(ChallengeKind::Destruction));
}

// Called on every step, so it touches the HUD just when a shown value differs from the last one or
// when forced. Countdown and progress are tracked separately, as the countdown also triggers
// sounds.
void FreeRoamDirector::UpdateRunHud(double now, bool force) {
    if (!hud) return;
    const ChallengeRun& run = *attempt;
    int count = run.State() == ChallengeState::Countdown
                    ? static_cast<int>(std::ceil(run.CountdownLeft(now)))
                    : 0;
    // Here count above 0 is the number to show, -2 is the start message and 0 is nothing. Begin
    // resets shownCountdown to -1, which matches none of them. With 2.3 s left the ceiling gives
    // 3.
    if (run.State() == ChallengeState::Running || count <= 0) count = now < goUntil ? -2 : 0;
    if (count != shownCountdown || force) {
        if (count > 0) {
            hud->Play(Sound::Countdown, 1.0f);
            hud->SetCountdown(std::to_string(count));
        } else if (count == -2) {
            hud->Play(Sound::Go, 1.0f);
            hud->SetCountdown(QrxUiLocalization::Text("freeroam.go"));
        } else {
            hud->SetCountdown({});
        }
        shownCountdown = count;
    }
    const bool destruction = run.Kind() == ChallengeKind::Destruction;
    const double clock = destruction ? run.Remaining(now) : run.Elapsed(now);
    // Rounded down to tenths, so the text is rebuilt at most about ten times a second: 12.39 s and
    // 12.31 s both give 123. A negative clock counts as 0 here.
    const int tenths = static_cast<int>(std::floor(std::max(clock, 0.0) * 10.0));
    const int progress = destruction ? run.Smashed() : run.NextCheckpoint();
    const int extra = run.Kind() == ChallengeKind::Radar ? run.SpeedSum() : -1;
    if (!force && tenths == shownTenths && progress == shownProgress && extra == shownExtra) return;
    shownTenths = tenths, shownProgress = progress, shownExtra = extra;
    const std::string progressText =
        destruction
            ? QrxUiLocalization::Format("freeroam.smashed", run.Smashed(), run.Targets())
            : QrxUiLocalization::Format(
                  run.Kind() == ChallengeKind::Radar ? "freeroam.cameras" : "freeroam.gates",
                  run.NextCheckpoint(), run.Checkpoints());
    // The speed sum is left blank until the first camera has been passed.
    const std::string extraText =
        run.Kind() == ChallengeKind::Radar && run.NextCheckpoint() > 0
            ? QrxUiLocalization::Format("freeroam.speed_sum", run.SpeedSum())
            : std::string();
    hud->UpdateRun(ChallengeTexts::Time(clock), progressText, extraText);
}

void FreeRoamDirector::CheckpointFeedback(int index, int speed) {
    if (!hud) return;
    const int count = attempt->Checkpoints();
    if (active->kind == ChallengeKind::Radar) {
        hud->Flash();
        hud->Play(Sound::Camera, 1.0f);
        // The speed at each camera that adds up to three stars.
        const float pace = static_cast<float>(active->Threshold(2)) / static_cast<float>(count);
        const Color color = speed >= pace          ? PacePassed
                            : speed >= 0.8f * pace ? KindColor(KindIndex(FreeRoamKind::Trial))
                                                   : KindColor(KindIndex(FreeRoamKind::Radar));
        hud->ShowBigPopup(std::to_string(speed) + " " + UnitKmh(),
                          QrxUiLocalization::Format("freeroam.camera_n", index + 1, count), color);
        return;
    }
    hud->Play(Sound::Gate, 1.0f);
    // The last gate gives its sound without a popup: for gate 5 of 5 the index is 4, and 4 + 1 < 5
    // fails.
    if (index + 1 < count)
        hud->ShowBigPopup(std::to_string(index + 1) + " / " + std::to_string(count),
                          QrxUiLocalization::Text("freeroam.gate_passed"), Colors::White);
}

// Ignores props that are not part of the running challenge. If this hit ends the attempt, it is
// not finished here; StepAttempt notices that on its next pass.
void FreeRoamDirector::CountTarget(FreeRoamSmashable& prop) {
    if (!active || !attempt || attempt->Ended() || !active->IsTarget(prop)) return;
    // A target that has come back during the attempt was counted already.
    if (counted.contains(&prop)) return;
    // A prop is remembered only if the run accepted the hit, so a refused one can still count
    // later.
    if (attempt->Smash(Time::Now())) counted.insert(&prop);
    active->RefreshTargetMarkers(true);
}

// Does nothing while the player is on foot or getting in or out, which leaves the control flag as
// it was.
void FreeRoamDirector::GiveControlBack() {
    Traxvel_CarControllerV3* vehicle = car.Get();
    if (!vehicle) return;
    // An empty car must not take the walker's input.
    const VehicleAccessController* access = vehicleAccess.Get();
    if (access && (access->IsOnFoot() || access->IsTransitioning())) return;
    vehicle->AssignCanControl(true);
}

// Closes an attempt that has ended, whether won, failed or cancelled: it restores the world first,
// then rates and saves the result, then shows it. The HUD is optional, so rewards and saving come
// before the return for a missing one.
void FreeRoamDirector::Finish() {
    FreeRoamChallenge& challenge = *active;
    // Moving the run out clears the member at once, so the attempt counts as over for the calls
    // below, while the local copy still supplies the score and fail reason. The challenge
    // reference is likewise taken before active is cleared.
    const std::unique_ptr<ChallengeRun> run = std::move(attempt);
    active = nullptr;
    counted.clear();
    GiveControlBack();
    challenge.ShowNextCheckpoint(-1);
    challenge.RefreshTargetMarkers(false);
    if (hud) {
        hud->HideRun();
        hud->SetCountdown({});
    }
    // No time is below minus infinity, so the start message of this run cannot carry over into the
    // next.
    goUntil = -std::numeric_limits<double>::infinity();
    for (const Ref<FreeRoamChallenge>& each : challenges)
        if (each) each->SetBeaconVisible(challengesAvailable);
    // Retry starts from lastResult. The challenge also gets the same dismissed mark that closing
    // its prompt leaves.
    lastResult = dismissed = challenge;

    const int score = run->Score();
    const bool finished = run->State() == ChallengeState::Finished;
    // A failed run earns no stars whatever its score, and neither does a challenge whose
    // thresholds are not rated.
    const int stars =
        finished && ChallengeRules::Rated(challenge.starThresholds)
            ? ChallengeRules::Stars(challenge.kind, score, challenge.ScoreThresholds())
            : 0;
    // Both records are read before the writes below. Read afterwards, the old and new star counts
    // would match after any improvement, and the coins would be worked out from no gain.
    const int previousStars = Stored(challenge, "stars");
    const int previousBest = Stored(challenge, "best");
    // A finish without a star is not stored as a best, even when there is no earlier record.
    const bool newBest = stars > 0 && ChallengeRules::IsBetter(challenge.kind, score, previousBest);
    if (newBest) Store(challenge, "best", score);
    // Stars never go down: a one-star run after a three-star run leaves 3 stored.
    if (previousStars < stars) Store(challenge, "stars", stars);
    const int coins = TrainingLevelRewards::Credit(
        Career::CareerSave::RewardData(),
        ChallengeRules::ImprovementCoins(previousStars, stars, challenge.coinsPerStar));
    const int xp = ChallengeRules::CompletionXp(stars);
    if (stars > 0)
        PlayerProgression::Record(Progression::QuestKind::FreeRoamChallenges, 1, xp, false);
    // Saved when a best score or coins changed, and skipped for a temporary save. Experience alone
    // does not trigger this call.
    if ((newBest || coins > 0) && !Career::CareerSave::Temporary())
        QRX::UserData::UserDataService::SavePrivateProgress();
    if (!hud) return;

    std::string headline = "freeroam.result_done";
    if (!finished)
        headline = "freeroam.result_failed";
    else if (stars == 0)
        headline = "freeroam.result_no_star";
    else if (newBest && previousBest > 0)
        headline = "freeroam.result_new_best";
    std::string scoreLine;
    if (!finished) {
        scoreLine =
            QrxUiLocalization::Text("freeroam.fail." + run->FailReason().value_or("time_limit"));
    } else if (challenge.kind == ChallengeKind::Trial) {
        scoreLine = ChallengeTexts::Time(score / 1000.0);
    } else if (challenge.kind == ChallengeKind::Destruction) {
        scoreLine = QrxUiLocalization::Format("freeroam.smashed", run->Smashed(), run->Targets());
    } else {
        scoreLine = QrxUiLocalization::Format("freeroam.speed_sum", score);
    }
    if (stars == 0) hud->Play(Sound::Fail, 1.0f);
    hud->ShowResult(QrxUiLocalization::Text(headline), QrxUiLocalization::Text(challenge.titleKey),
                    stars, scoreLine, coins, xp, true);
}

void FreeRoamDirector::OnStartPressed() {
    FreeRoamChallenge* challenge = prompted.Get();
    if (!challenge || attempt) return;
    if (hud) {
        hud->HidePrompt();
        hud->HideHowTo();
    }
    // Cleared before the attempt starts, so the help and language handlers no longer find a prompt
    // to act on. The local pointer keeps the challenge for Begin.
    prompted = nullptr;
    Begin(*challenge);
}

void FreeRoamDirector::OnRetryPressed() {
    // Hidden first, because Begin may open the result panel again when there is no ground at the
    // start.
    if (hud) hud->HideResult();
    if (FreeRoamChallenge* challenge = lastResult.Get(); challenge && !attempt) Begin(*challenge);
}

void FreeRoamDirector::OnClosePressed() {
    if (!hud) return;
    if (hud->PromptVisible()) {
        // The prompt's challenge is remembered as dismissed before the reference is cleared; the
        // other order would lose it.
        dismissed = prompted;
        prompted = nullptr;
        hud->HidePrompt();
    }
    if (hud->ResultVisible()) hud->HideResult();
}

void FreeRoamDirector::OnCancelPressed() {
    if (!attempt) return;
    attempt->Fail("cancelled");
    // Finishes at once instead of waiting for the next StepAttempt. This works during the
    // countdown as well as the run.
    Finish();
}

void FreeRoamDirector::OnHelpPressed() {
    if (const FreeRoamChallenge* challenge = prompted.Get()) ShowHowTo(*challenge);
}

void FreeRoamDirector::OnLanguageChanged() {
    // The cached unit goes first, since the prompt and the HUD rebuild their texts through
    // UnitKmh.
    unitKmh.clear();
    if (FreeRoamChallenge* challenge = prompted.Get(); challenge && hud && hud->PromptVisible())
        ShowPrompt(*challenge);
    // Forced because the numbers have not changed, and without that the old language would stay
    // until one did.
    if (attempt && active) UpdateRunHud(Time::Now(), true);
}

}  // namespace Tarmavion::FreeRoam
