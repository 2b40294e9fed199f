/*
 * Runs the career from scene load to shutdown. OnCreate decides whether the career takes part,
 * claims the single director slot and reads the record; OnEnable then starts one routine, StartUp,
 * which settles owed pay, resumes the mission, builds the HUD and goes on into the timed loop.
 * Each tick serves either a city activity or the current mission step, and the step is tested only
 * once StartUp has set ready. Joining an online room ends all of it through StandDownOnline, which
 * gives up the slot and stops the routines.
 */
#include "career/director/career_director.h"

#include "career/director/career_hooks.h"
#include "career/hud/career_hud.h"
#include "career/record/career_rewards.h"
#include "career/record/career_save.h"
#include "career/rules/career_first_drive.h"
#include "engine/animation/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "localization/ui_localization.h"
#include "modes/shared/physics_world_query.h"
#include "online/session/session.h"
#include "player_data/wallet.h"
#include "shell/vehicles/spawn_hooks.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "shell/vehicles/vehicle_spawner.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using QRX::Multiplayer::QrxMultiplayerSession;

CareerDirector::CareerDirector() : conversationView(PhysicsWorldQuery::Shared()) {}

CareerDirector::~CareerDirector() = default;

// The slot holds the base link type, so the cast gives null both when no director is registered
// and when the registered link is of another class.
CareerDirector* CareerDirector::Instance() {
    return dynamic_cast<CareerDirector*>(CareerDirectorLink::Instance());
}

void CareerDirector::OnCreate() {
    settings = CareerSettings::Load();
    // The career takes part only with settings that enable it, offline, and when no training was
    // requested. The jobs button follows the same answer, so it is already hidden when the branch
    // below leaves.
    const bool on = settings && settings->careerEnabled && !CareerBootstrap::IsOnline() &&
                    !SpawnHooks::Current().TrainingRequested();
    if (Object* button = drivingJobsButton.Get()) button->SetActive(on);
    if (!on) {
        if (Object* actors = storyActors.Get()) actors->SetActive(false);
        return SetEnabled(false);
    }
    // A second director steps aside without setting registered, so its OnDestroy neither saves nor
    // frees the slot that the first one holds.
    if (CareerDirectorLink::Instance()) return SetEnabled(false);
    // The slot is claimed before the set-up check. A director that fails the check is disabled but
    // keeps the slot until OnDestroy, and its progress stays null, which keeps OnEnable from
    // starting the loop.
    Register(this);
    registered = true;

    if (!CheckSetUp()) {
        LogError("Career scene/settings are incomplete. ({})", Owner().Name());
        return SetEnabled(false);
    }
    IndexLocations();
    progress = &CareerSave::Read();
    parking = CareerHooks::Current().makeParkingJob(*this);
    city = std::make_unique<CareerCityActivities>(locationById, sprintGates);

    const bool parkingSaved =
        settings->parkingMission && progress->missionId == settings->parkingMission->id;
    // The career places the player only when there is a step to play. A new record qualifies
    // because its opening is not completed; a record with the opening done and an empty step id
    // does not, nor does one that is suspended, owed pay or saved in a parking job.
    ownsInitialSpawn = !progress->rewardPending && !progress->suspended && !parkingSaved &&
                       (!progress->openingCompleted || !progress->stepId.empty());
}

// StartUp uses these parts without testing most of them again, so a missing one must stop the
// career here. OnCreate has already ruled out null settings, and the text that Validate puts in
// error is not used.
bool CareerDirector::CheckSetUp() const {
    std::string error;
    return vehicleAccess && playerStart && vehicleStart && settings->hudTemplate &&
           settings->openingMission && settings->openingMission->Validate(error) &&
           !settings->starterCars.empty();
}

void CareerDirector::IndexLocations() {
    for (const Ref<CareerLocation>& location : locations) {
        // The first location with a given id wins. A later duplicate is skipped whole, so it
        // cannot become a delivery destination either.
        if (!location || location->id.empty() || locationById.contains(location->id)) continue;
        locationById.emplace(location->id, location);
        if (location->supplyDestination && location->Checkpoint()) {
            deliveryLocations.push_back(location);
        }
    }
}

void CareerDirector::OnEnable() {
    languageNotice = QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    if (QrxMultiplayerSession* session = QrxMultiplayerSession::Instance()) {
        roomNotice = session->RoomChanged.Subscribe(
            [this](const std::string& room) { OnRoomChanged(room); });
    }
    // The three tests keep a later enable from running StartUp twice: the loop may still be
    // running, or the career may already be ready.
    if (!loop.Running() && progress && !ready) loop = Run(StartUp());
}

void CareerDirector::OnDisable() {
    if (city) city->Clear();
    if (parking) parking->Clear();
    languageNotice.Reset();
    roomNotice.Reset();
    StopOpeningShot();
}

void CareerDirector::OnDestroy() {
    if (parking) parking->Clear();
    StopOpeningShot();
    // Only the director that holds the slot releases player input and saves. After StandDownOnline
    // registered is false, so destruction ends here.
    if (!registered || CareerDirectorLink::Instance() != this) return;
    notices.Clear();
    if (VehicleAccessController* access = vehicleAccess.Get()) {
        access->SetGameplayInputBlocked(false);
    }
    Write();
    Unregister(this);
}

void CareerDirector::OnApplicationPause(bool paused) {
    if (paused) Write();
}

void CareerDirector::OnApplicationQuit() {
    Write();
}

Routine CareerDirector::StartUp() {
    co_await NextFrame();
    if (!vehicleAccess || !vehicleAccess->CharacterTransform()) {
        // Without a walker the career cannot place the player: the normal spawn takes over.
        if (ownsInitialSpawn) {
            // Cleared before the spawner is called, so OwnsInitialSpawn already answers false
            // while the saved vehicle is being placed.
            ownsInitialSpawn = false;
            if (auto* spawner = Scenes::Find<VehicleSpawner>()) {
                spawner->SpawnSavedVehicle();
            }
        }
        SetEnabled(false);
        co_return;
    }

    progress->introduced = true;
    // An older opening that was never paid is turned into an ordinary pending reward, so it takes
    // the same path through SettleReward. It is written first, so that the debt survives if the
    // game stops before the payment.
    if (CareerFirstDrive::HasUnpaidPreviousOpening(*progress)) {
        progress->rewardCoins = CareerRewards::TutorialCoins;
        progress->rewardPending = true;
        Write();
    }
    // Both flags must be read before SettleReward, which clears rewardPending and sets
    // openingCompleted.
    const bool wasPending = progress->rewardPending;
    const bool suggestGarage = wasPending && !progress->openingCompleted &&
                               (progress->missionId == settings->openingMission->id ||
                                progress->missionId == CareerFirstDrive::PreviousMissionId);
    const int paid = wasPending ? SettleReward() : 0;
    // Taken after the settlement, which empties the step id, so a record that has just been paid
    // counts as resting. Begin still needs a mission, so a resting career gets one below and has
    // its step id cleared again afterwards.
    const bool idle = Idle();

    state = std::make_unique<CareerMissionState>(progress);
    // The opening mission is the fallback when the saved id matches none of the three jobs; the
    // unknown test below tells a real opening from an id that merely fell through.
    CareerMissionPtr resumed = settings->openingMission;
    for (const CareerMissionPtr& job :
         {settings->parkingMission, settings->supplyRunMission, settings->taxiMission}) {
        if (job && job->id == progress->missionId) {
            resumed = job;
            break;
        }
    }
    // A job that can no longer run, or one this version does not know, is dropped: the career
    // rests until the player picks another.
    const bool unknown = resumed == settings->openingMission && progress->openingCompleted &&
                         !progress->stepId.empty() && progress->missionId != resumed->id;
    std::string error;
    const bool dropped = unknown || !resumed->Validate(error);
    if (dropped) {
        LogWarning("Career mission \"{}\" cannot run; the career rests until a job is chosen.",
                   progress->missionId);
        progress->stepId.clear();
        progress->suspended = false;
        resumed = settings->openingMission;
    }
    state->Begin(resumed, true);
    if (idle || dropped) {
        progress->stepId.clear();
    } else if (progress->rewardCoins <= 0) {
        // An amount already in the record is kept; only a missing one is worked out from the
        // mission.
        progress->rewardCoins = MissionReward();
    }

    Object& made = settings->hudTemplate->Instantiate(&Owner());
    hud = *made.GetInChildren<CareerHud>(Inactive::Include);
    hud->Bind(*this, worldCamera.Get());
    notices += TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { OnVehicleChanged(); });
    notices += vehicleAccess->ModeChanged.Subscribe([this] { OnModeChanged(); });
    hud->SetOnFoot(vehicleAccess->IsOnFoot());
    CacheVehicle();
    cityClaimLabel = QrxUiLocalization::Text("city.activity.claim");
    worldJobInteract = QrxUiLocalization::Text("career.world_jobs.inspect");
    // Set only now that state, hud and the cached vehicle exist, because the callbacks and the
    // tick use them without further tests once ready is true.
    ready = true;

    if (ownsInitialSpawn) PlaceInitialSpawn();
    // True only while the first panel is shown, so later steps never see the opening camera as
    // pending.
    openingCameraPending = ownsInitialSpawn;
    ShowInitialState();
    openingCameraPending = false;

    if (paid > 0) {
        hud->ShowReward(Garage::GarageVehicleAccess::Balance(CareerSave::RewardData()), paid);
    }
    if (wasPending) hud->ShowAnotherJobSuggestion();
    if (suggestGarage) hud->ShowGarageSuggestion();
    Write();
    // Awaited rather than started separately, so the one loop handle covers both the start and the
    // ticking that follows.
    co_await Evaluate();
}

// The player starts on foot in every case, and a car is added according to the mission. In the
// first drive a saved step index of 2 or more also seats the player; at 0 or 1 the car merely
// waits. A supply run without a chosen car borrows the first-drive car, as a taxi job does.
void CareerDirector::PlaceInitialSpawn() {
    const Object& start = *playerStart;
    vehicleAccess->StartOnFoot(start.Position(), start.Rotation());
    const int index = state->Index();
    if (IsFirstDrive()) {
        if (SpawnFirstDriveCar() && index > 1) vehicleAccess->StartDriving();
    } else if (IsTaxi() || (IsSupplyRun() && progress->vehicleChoice < 0)) {
        if (SpawnFirstDriveCar()) RestoreCheckpoint();
    } else if (progress->vehicleChoice >= 0 || index > 1) {
        const int count = static_cast<int>(settings->starterCars.size());
        // The saved choice may be unset or too large for the present list. With four starter cars,
        // -1 becomes 0 and 9 becomes 3; CheckSetUp ensures that the list is not empty, so the
        // bounds are valid.
        selectedCar = std::clamp(progress->vehicleChoice, 0, count - 1);
        if (SpawnMissionCar()) RestoreCheckpoint();
    }
}

void CareerDirector::ShowInitialState() {
    if (!progress->openingCompleted || !Idle()) {
        return progress->suspended ? ShowSuspended() : PresentStep();
    }
    ShowIdle();
}

Routine CareerDirector::Evaluate() {
    lastParkingTick = Time::Now();
    while (Enabled()) {
        // The interval is chosen afresh for each wait, so a parking job changes the pace from the
        // next wait on. Enabled is tested again afterwards, as the component may have been
        // switched off meanwhile.
        co_await Seconds(ParkingIsRunning() ? parkingTick : tick);
        if (!Enabled()) break;
        EvaluationTick();
    }
}

// The step receives the time really elapsed, not the nominal tick, because OnModeChanged also
// calls this between ticks. A call 0.05 seconds after the last one passes a dt of 0.05.
void CareerDirector::EvaluationTick() {
    const double now = Time::Now();
    const float dt = static_cast<float>(now - lastParkingTick);
    lastParkingTick = now;
    RefreshBoards();
    if (ready && !Online() && CityActive()) return EvaluateCity();
    // The result text expires on unscaled time, the same clock FinishCity used to set the limit.
    if (cityResult && Time::Unscaled() >= cityResultUntil) {
        cityResult.reset();
        if (hud) hud->HideObjective();
    }
    const bool evaluate = ready && state && hud && !Online() && !ModalVisible() &&
                          !progress->suspended && CurrentStep() && !Idle() && TimeRuns() &&
                          !Transitioning();
    if (evaluate) return TestStep(dt);
    // When the step cannot be tested, as under a modal or during a transition, time already held
    // is dropped. The parking hold and the standstill must then start again from nothing.
    if (parking) parking->ResetHold();
    stoppedSince = -1.0f;
}

void CareerDirector::OnModeChanged() {
    if (!ready) return;
    hud->SetOnFoot(vehicleAccess->IsOnFoot());
    // Tested at once, so a step that depends on entering or leaving a car need not wait for the
    // next tick.
    EvaluationTick();
}

void CareerDirector::OnVehicleChanged() {
    CacheVehicle();
    if (parking) parking->BindVehicle();
}

void CareerDirector::CacheVehicle() {
    Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    // Body and transform are replaced together and emptied together. An empty transform is what
    // PauseCareer and ResumeCareer take to mean that there is no car.
    vehicleBody = car ? Ref<RigidBody>(car->Rigid()) : Ref<RigidBody>();
    vehicleTransform = car ? Ref<Object>(car->Owner()) : Ref<Object>();
}

void CareerDirector::OnRoomChanged(const std::string& room) {
    // An empty name is ignored, so leaving a room does not bring the career back.
    if (!room.empty()) StandDownOnline();
}

void CareerDirector::StandDownOnline() {
    if (city) city->Clear();
    if (hud) {
        SetModal(false);
        hud->CloseModal();
        hud->HideObjective();
        hud->SetInteraction({}, false);
        hud->Owner().SetActive(false);
    }
    if (Object* actors = storyActors.Get()) actors->SetActive(false);
    if (Object* button = drivingJobsButton.Get()) button->SetActive(false);
    ready = false;
    ownsInitialSpawn = false;
    notices.Clear();
    if (VehicleAccessController* access = vehicleAccess.Get()) {
        access->SetGameplayInputBlocked(false);
    }
    if (registered) Unregister(this);
    registered = false;
    StopAllRoutines();
    SetEnabled(false);
}

// Derived tests

bool CareerDirector::Online() const {
    return CareerBootstrap::IsOnline();
}

// Compares the mission object itself, while IsFirstDrive compares ids. Neither says that the job
// is still running.
bool CareerDirector::IsParking() const {
    return settings && settings->parkingMission && state &&
           state->Mission() == settings->parkingMission.get();
}

bool CareerDirector::IsTaxi() const {
    return settings && settings->taxiMission && state &&
           state->Mission() == settings->taxiMission.get();
}

bool CareerDirector::IsSupplyRun() const {
    return settings && settings->supplyRunMission && state &&
           state->Mission() == settings->supplyRunMission.get();
}

bool CareerDirector::IsFirstDrive() const {
    return state && state->Mission() && state->Mission()->id == CareerFirstDrive::MissionId;
}

bool CareerDirector::Idle() const {
    // An empty step id alone is not rest: a new record has one too, and its opening is still to be
    // played.
    return progress && progress->openingCompleted && progress->stepId.empty();
}

bool CareerDirector::CareerIdle() const {
    return ready && hud && progress && Idle() && !progress->rewardPending && !CityActive() &&
           !Online();
}

bool CareerDirector::FreeRoamBusy() const {
    return CareerHooks::Current().freeRoamBusy();
}

bool CareerDirector::WorldJobsIdle() const {
    return CareerIdle() && !FreeRoamBusy();
}

bool CareerDirector::AllowsFreeRoamChallenge() const {
    // A career that is switched off, still starting or stood down must not block free roam, so the
    // answer is yes until ready.
    if (!ready) return true;
    return CareerIdle() && !ModalVisible();
}

bool CareerDirector::ParkingIsRunning() const {
    // The step id is tested as well, because dropping a parking job in PauseCareer clears the id
    // without touching state.
    return ready && IsParking() && !Online() && !progress->suspended && !progress->stepId.empty() &&
           Time::Scale() > 0.0f;
}

bool CareerDirector::ModalVisible() const {
    return hud && hud->ModalVisible();
}

bool CareerDirector::TimeRuns() const {
    return Time::Scale() > 0.0f;
}

bool CareerDirector::CityActive() const {
    return city && city->Active() != CareerCityActivities::Mode::None;
}

const CareerStep* CareerDirector::CurrentStep() const {
    return state ? state->Current() : nullptr;
}

CareerLocation* CareerDirector::FindLocation(const std::string& id) const {
    const auto found = locationById.find(id);
    return found == locationById.end() ? nullptr : found->second.Get();
}

void CareerDirector::Write() const {
    // A director that failed its set-up still reaches this from OnDestroy with no record, and then
    // nothing is saved.
    if (progress) CareerSave::Write();
}

}  // namespace Tarmavion::Career
