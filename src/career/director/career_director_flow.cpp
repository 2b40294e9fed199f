/*
 * Moves a mission from step to step and pays it at the end. PresentStep shows whatever step the
 * state is at; Complete advances the state, saves and presents the next one, and when no step is
 * left FinishMission takes over. Pay goes through SettleReward alone, in the order mark as
 * pending, save, grant, close, so that an interrupted payment is picked up by the next StartUp.
 * Pausing, resuming and resting use the same record, where suspended keeps a step for later and an
 * empty step id drops it.
 */
#include <cmath>
#include <limits>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/record/career_rewards.h"
#include "career/record/career_save.h"
#include "engine/scene/time.h"
#include "localization/ui_localization.h"
#include "modes/shared/rules/career_parking_rules.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

// Can be called again for the same step, as ResumeCareer does, so it resets the HUD and the timers
// instead of assuming that they are fresh.
void CareerDirector::PresentStep() {
    trackedJobPoint = {};
    SetModal(false);
    const CareerStep* step = CurrentStep();
    if (!step) return FinishMission();
    const CareerMission& mission = *state->Mission();
    // The opening's closing conversation is not shown: its pay says enough.
    const bool openingEnd = !progress->openingCompleted &&
                            state->Mission() == settings->openingMission.get() &&
                            state->Index() == static_cast<int>(mission.steps.size()) - 1 &&
                            step->kind == CareerStepKind::Dialogue;
    if (openingEnd) return FinishMission();

    CareerLocation* place = FindLocation(state->ResolveTarget(step->target));
    target = place ? Ref<CareerLocation>(*place) : Ref<CareerLocation>();

    // A Park step needs a parking job that is ready or can be created at the target.
    // Short-circuiting keeps a ready job from being created twice, and a missing place counts as a
    // failure.
    if (step->kind == CareerStepKind::Park && !(parking && parking->Ready()) &&
        !(parking && place && parking->Create(*place, *progress))) {
        progress->suspended = true;
        // Must come before OpenModal, because ShowSuspended closes any open modal.
        ShowSuspended();
        OpenModal(Panel::Task, "ЗАДАНИЯ", QrxUiLocalization::Text("career.parking_job"),
                  QrxUiLocalization::Text("career.parking_unavailable"), false);
        SetRow(0, "Продолжить задание", true);
        SetRow(1, QrxUiLocalization::Text("career.cancel_job"), false);
        Write();
        return;
    }

    if (parking) parking->ResetHold();
    // The starting point is taken only for a car not yet noted. Showing the step again with the
    // same car keeps the old origin, so distance already driven still counts.
    if (step->kind == CareerStepKind::DriveAway && vehicleTransform &&
        vehicleTransform.Get() != departureCar.Get()) {
        departureCar = vehicleTransform;
        departureOrigin = vehicleTransform->Position();
    }
    if (step->kind == CareerStepKind::StopVehicle) stoppedSince = -1.0f;
    lastParkingTick = Time::Now();

    hud->SetParkingObjective(IsParking());
    hud->SetFirstDriveObjectiveLayout(IsFirstDrive());
    hud->SetObjective(mission.title, step->objective);
    hud->SetProgress(state->Index(), static_cast<int>(mission.steps.size()));
    hud->SetInteraction({}, false);

    switch (step->kind) {
        case CareerStepKind::TutorialTip: return ShowTutorialTip();
        case CareerStepKind::ChooseVehicle: return ShowCars();
        case CareerStepKind::Dialogue: return ShowConversation();
        default: return;
    }
}

void CareerDirector::Complete(CareerStepKind kind) {
    const CareerStep* step = CurrentStep();
    // The state decides whether this kind of event finishes the present step. An event that does
    // not fit is ignored, with nothing saved or redrawn.
    if (!step || !state->Complete(kind, state->ResolveTarget(step->target))) return;
    if (!CurrentStep()) return FinishMission();
    // Saved before the next step is shown, since showing it may suspend the career or finish the
    // mission.
    Write();
    PresentStep();
}

void CareerDirector::FinishMission() {
    // These are the values SettleReward leaves behind, so a second call after payment ends here
    // and pays nothing.
    if (progress->openingCompleted && progress->stepId.empty() && progress->rewardCoins == 0) {
        return;
    }
    // Read before SettleReward, which sets openingCompleted and would make this false.
    const bool opening =
        !progress->openingCompleted && state->Mission() == settings->openingMission.get();
    const bool parkingResult = IsParking() && hud->HasParkingPanel();
    // The parking job's own result replaces any amount in the record. If that is zero or less, the
    // next line works it out from the saved distance, time, hits and impact.
    if (IsParking() && parking) progress->rewardCoins = parking->Reward();
    if (progress->rewardCoins <= 0) progress->rewardCoins = MissionReward();
    progress->rewardPending = true;
    Write();

    const int paid = SettleReward();
    // Resting closes any modal, so the result panel and the reward must be shown after it.
    ShowIdle();
    if (parkingResult) {
        OpenModal(Panel::ParkingResult, {}, {}, {}, false);
        hud->ShowParkingResult(progress->parkingSeconds, progress->parkingHits, paid);
        return;
    }
    if (paid > 0) {
        hud->ShowReward(Garage::GarageVehicleAccess::Balance(CareerSave::RewardData()), paid);
    }
    hud->ShowAnotherJobSuggestion();
    if (opening) hud->ShowGarageSuggestion();
}

int CareerDirector::SettleReward() {
    // A damaged record may hold the largest count: it stays there rather than wrapping.
    const int number = progress->jobsCompleted == std::numeric_limits<int>::max()
                           ? progress->jobsCompleted
                           : progress->jobsCompleted + 1;
    const bool granted =
        CareerRewards::TryGrant(CareerSave::RewardData(), number, progress->rewardCoins);
    QRX::UserData::UserDataService::SavePrivateProgress();
    // A refused grant pays 0 and is not reported, yet the job is closed all the same, so it is not
    // left pending.
    const int paid = granted ? progress->rewardCoins : 0;
    if (granted) ReportCompletedJob(progress->missionId);
    progress->stepId.clear();
    progress->openingCompleted = true;
    progress->jobsCompleted = number;
    progress->rewardPending = false;
    progress->rewardCoins = 0;
    // The wallet data is saved before this. If the game stops in between, the record still says
    // pending and StartUp settles again.
    Write();
    return paid;
}

int CareerDirector::MissionReward() const {
    const std::string& id = progress->missionId;
    if (settings->parkingMission && id == settings->parkingMission->id) {
        return CareerParkingRules::RewardCoins(progress->parkingDistance, progress->parkingSeconds,
                                               progress->parkingHits, progress->parkingImpact);
    }
    if (id == settings->openingMission->id) return CareerRewards::TutorialCoins;
    if (settings->taxiMission && id == settings->taxiMission->id) {
        const CareerLocation* pickup = FindLocation(progress->taxiPickupId);
        const CareerLocation* dropoff = FindLocation(progress->taxiDropoffId);
        // A taxi route with a missing end or checkpoint has no distance to pay for, so it gives 0;
        // a delivery in the same position falls back to the amount for distance 0.
        if (!pickup || !dropoff || !pickup->Checkpoint() || !dropoff->Checkpoint()) return 0;
        return CareerRewards::TaxiCoins(std::sqrt(HorizontalDistanceSquared(
            pickup->Checkpoint()->Position(), dropoff->Checkpoint()->Position())));
    }
    const CareerLocation* delivery =
        progress->deliveryId.empty() ? nullptr : FindLocation(progress->deliveryId);
    const CareerLocation* garage = FindLocation("garage");
    if (!delivery || !garage) return CareerRewards::DeliveryCoins(0.0f);
    const float oneWay =
        std::sqrt(HorizontalDistanceSquared(delivery->Position(), garage->Position()));
    // Paid there and back, in a straight line: a destination 600 units from the garage counts as
    // 1200.
    return CareerRewards::DeliveryCoins(2.0f * oneWay);
}

void CareerDirector::PauseCareer() {
    if (!ready || Online()) return;
    // Parking and taxi jobs cannot be kept for later, so pausing drops them with their pay. Other
    // missions keep their step id and are only marked as suspended.
    if (IsParking() || IsTaxi()) {
        progress->stepId.clear();
        progress->rewardCoins = 0;
        progress->rewardPending = false;
        progress->suspended = false;
        ShowIdle();
    } else {
        progress->suspended = true;
        SetModal(false);
        // Leaving a mission step must not leave the player without a car, so one is spawned if
        // none is active. An unset choice of -1 becomes the first starter car.
        if (!vehicleTransform) {
            selectedCar = std::max(progress->vehicleChoice, 0);
            IsFirstDrive() ? SpawnFirstDriveCar() : SpawnMissionCar();
        }
        ShowSuspended();
    }
    Write();
}

void CareerDirector::ResumeCareer() {
    progress->suspended = false;
    if (!vehicleTransform) {
        if (IsFirstDrive() || IsTaxi() || (IsSupplyRun() && progress->vehicleChoice < 0)) {
            SpawnFirstDriveCar();
        } else if (progress->vehicleChoice >= 0) {
            SpawnMissionCar();
        }
    }
    Write();
    PresentStep();
}

// Changes only what is shown and clears the parking job. The caller must set progress->suspended
// itself.
void CareerDirector::ShowSuspended() {
    if (parking) parking->Clear();
    SetModal(false);
    hud->HideObjective();
    hud->SetInteraction({}, false);
    hud->SetWaypoint(std::nullopt, {});
}

// Leaves the record alone as well, so callers that end a mission clear the step id before they
// come here.
void CareerDirector::ShowIdle() {
    hud->SetFirstDriveObjectiveLayout(false);
    ShowSuspended();
}

}  // namespace Tarmavion::Career
