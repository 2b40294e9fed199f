/*
 * Runs the job boards that stand in the world: the list of boards, the offers on one board, the
 * details of one offer, and the start of the work itself. Each panel is opened by its own method
 * and SelectWorldRow reads a picked row by the panel that is open, so row numbers must agree
 * between them. The opened board, the displayed offers, the selected offer and the taxi draft
 * carry the choice from one panel to the next. The start methods validate the mission, fill in the
 * progress, begin the mission, then write and present it.
 */
#include <cmath>
#include <limits>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/record/career_save.h"
#include "career/rules/seeded_draw.h"
#include "engine/core/text_format.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/progression/player_progression.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

std::string BoardText(std::string_view name) {
    return QrxUiLocalization::Text("career.world_jobs." + std::string(name));
}

std::string CityText(std::string_view name) {
    return QrxUiLocalization::Text("city.activity." + std::string(name));
}

}  // namespace

bool CareerDirector::IsWorldPanel() const {
    return panel == Panel::WorldList || panel == Panel::WorldBoard || panel == Panel::WorldOffer;
}

// Boards are shown or hidden only when the answer of WorldJobsIdle changes, while the button is
// brought up to date on each call as long as no panel is open.
void CareerDirector::RefreshBoards() {
    if (!ready || !hud) return;
    const bool visible = WorldJobsIdle();
    if (visible != jobPointsVisible) {
        jobPointsVisible = visible;
        for (const Ref<CareerJobPoint>& board : jobPoints) {
            if (board) board->SetVisible(visible);
        }
        // The boards' button goes with them, so that it never stays to do nothing.
        if (!visible && panel == Panel::None) hud->SetInteraction({}, false);
    }
    if (visible && panel == Panel::None && !jobPoints.empty()) {
        hud->SetInteraction(worldJobInteract, NearbyBoard() != nullptr);
    }
}

CareerJobPoint* CareerDirector::NearbyBoard() const {
    if (!CareerIdle() || FreeRoamBusy() || Transitioning() || !TimeRuns()) return nullptr;
    // SpeedSquared is squared, so 4 means 2 units per second: a car at 1.5 gives 2.25 and may use
    // the board, at 2.5 it gives 6.25 and may not. A player on foot skips the speed test.
    if (!OnFoot() && (!vehicleBody || SpeedSquared() > 4.0f)) return nullptr;
    const Vec3 player = PlayerPosition();
    CareerJobPoint* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<CareerJobPoint>& board : jobPoints) {
        if (!board || !board->Owner().ActiveInHierarchy() || !board->Contains(player)) continue;
        const float distance = DistanceSquared(board->Position(), player);
        if (distance < best) {
            best = distance;
            nearest = board.Get();
        }
    }
    return nearest;
}

void CareerDirector::ShowBoardList() {
    OpenModal(Panel::WorldList, BoardText("title"), BoardText("list"), BoardText("list_help"),
              false);
    const Vec3 player = PlayerPosition();
    int row = 0;
    for (const Ref<CareerJobPoint>& board : jobPoints) {
        // Row 3 belongs to the way back, so at most three boards are listed. An inactive board
        // uses up no row; SelectWorldRow counts in the same way, and the two must stay alike or a
        // row would pick another board.
        if (row >= 3) break;
        if (!board || !board->Owner().ActiveInHierarchy()) continue;
        const float metres = std::sqrt(HorizontalDistanceSquared(board->Position(), player));
        const std::string text =
            BoardText(board->nameKey) + "  ·  " +
            QrxUiLocalization::Format("career.world_jobs.distance",
                                      static_cast<std::int64_t>(std::nearbyint(metres)));
        SetRow(row++, text, board.Get() == trackedJobPoint.Get());
    }
    SetRow(3, CityText("back"), false);
}

bool CareerDirector::OfferAvailable(CityJobOffer offer) const {
    const int places = static_cast<int>(deliveryLocations.size());
    switch (offer) {
        case CityJobOffer::Delivery: return settings->supplyRunMission && places >= 1;
        case CityJobOffer::Parking: return settings->parkingMission && places >= 1;
        case CityJobOffer::Taxi: return settings->taxiMission && places >= 2;
        case CityJobOffer::Sprint: return city && city->HasRoute();
        case CityJobOffer::Cache:
            // The offer goes away once as many caches are found as exist: 4 of 5 passes, 5 of 5
            // fails.
            return city && city->FoundCaches(CareerSave::RewardData()) < city->CacheCount();
        default: return false;
    }
}

std::string CareerDirector::OfferTitle(CityJobOffer offer) const {
    switch (offer) {
        case CityJobOffer::Delivery: return QrxUiLocalization::Text("career.delivery_job");
        case CityJobOffer::Parking: return QrxUiLocalization::Text("career.parking_job");
        case CityJobOffer::Sprint: return CityText("sprint");
        case CityJobOffer::Cache: return CityText("cache");
        default: return BoardText("taxi");
    }
}

void CareerDirector::ShowBoard(CareerJobPoint* board) {
    if (!board) return CloseWorldPanels();
    openedJobPoint = *board;
    OpenModal(Panel::WorldBoard, BoardText("title"), BoardText(board->nameKey),
              BoardText("board_help"), false);
    // Cleared before the slots are filled, so that a slot left over from another board cannot be
    // picked: SelectWorldRow ignores None.
    displayedOffers.fill(CityJobOffer::None);
    int slot = 0;
    for (const CityJobOffer offer : OfferOrder) {
        if (slot >= 3) break;
        // A skipped offer leaves no gap: if the second of three is unavailable, the third moves up
        // to slot 1, in the row and in displayedOffers alike.
        if (!HasOffer(board->offers, offer) || !OfferAvailable(offer)) continue;
        displayedOffers[slot] = offer;
        SetRow(slot, OfferTitle(offer), slot == 0);
        ++slot;
    }
    SetRow(3, CityText("back"), false);
}

void CareerDirector::ShowOffer(CityJobOffer offer) {
    selectedWorldOffer = offer;
    bool available = OfferAvailable(offer);
    std::string text;
    switch (offer) {
        case CityJobOffer::Delivery: text = BoardText("delivery_help"); break;
        case CityJobOffer::Parking: text = BoardText("parking_help"); break;
        case CityJobOffer::Sprint: text = BoardText("sprint_help"); break;
        case CityJobOffer::Taxi: {
            const Vec3 from = openedJobPoint ? openedJobPoint->Position() : PlayerPosition();
            // The route is planned when the offer is shown and then kept, so the fare in the text
            // is the one StartTaxi sets as the reward. The last dropoff and the number of finished
            // jobs go into the plan.
            taxiDraft = CareerTaxiRoute::Plan(deliveryLocations, from, progress->jobsCompleted,
                                              progress->taxiDropoffId);
            available = available && taxiDraft.IsValid();
            text = available ? QrxUiLocalization::Format("career.world_jobs.taxi_help",
                                                         FormatNumber(taxiDraft.Fare, "N0"))
                             : BoardText("unavailable");
            break;
        }
        default: text = BoardText("cache_help"); break;
    }
    const std::string title = openedJobPoint ? BoardText(openedJobPoint->nameKey) : std::string();
    OpenModal(Panel::WorldOffer, title, OfferTitle(offer), text, false);
    if (available) SetRow(0, BoardText("start"), true);
    SetRow(1, BoardText("back"), false);
}

void CareerDirector::SelectWorldRow(int index) {
    if (panel == Panel::WorldBoard) {
        if (index == 3) return ShowJobs();
        if (index >= 0 && index < 3 && displayedOffers[index] != CityJobOffer::None) {
            return ShowOffer(displayedOffers[index]);
        }
        return;
    }
    if (panel == Panel::WorldList) {
        if (index == 3) return ShowJobs();
        int row = 0;
        for (const Ref<CareerJobPoint>& board : jobPoints) {
            if (!board || !board->Owner().ActiveInHierarchy()) continue;
            // Counts active boards only, as ShowBoardList does: if the first board is inactive,
            // index 0 picks the second.
            if (row++ != index) continue;
            trackedJobPoint = trackedJobPoint.Get() == board.Get() ? Ref<CareerJobPoint>() : board;
            ClearCityResult();
            return CloseWorldPanels();
        }
        return;
    }
    // The offer panel.
    if (index == 1) return ShowBoard(openedJobPoint.Get());
    // Availability is tested again because it may have changed while the panel was open. For a
    // sprint or a cache it also proves that city is set, which the cases below rely on.
    if (index != 0 || !openedJobPoint || !OfferAvailable(selectedWorldOffer)) return;
    // The player may have moved since the board was opened. The panel then stays open with a hint,
    // and nothing is started.
    if (NearbyBoard() != openedJobPoint.Get()) {
        if (hud->body) hud->body->SetText(BoardText("move_back"));
        return;
    }
    trackedJobPoint = {};
    ClearCityResult();
    switch (selectedWorldOffer) {
        case CityJobOffer::Delivery: StartSupplyRun(); break;
        case CityJobOffer::Parking: StartParkingJob(); break;
        case CityJobOffer::Sprint:
            if (city->BeginSprint()) ResumeCity();
            break;
        case CityJobOffer::Cache:
            if (city->BeginCache(CareerSave::RewardData(), PlayerPosition())) ResumeCity();
            break;
        case CityJobOffer::Taxi:
            if (taxiDraft.IsValid()) StartTaxi(taxiDraft);
            break;
        default: break;
    }
    RefreshBoards();
}

// SetModal(false) puts panel back to None, which RefreshBoards needs before it will offer the
// button again, so the refresh comes last.
void CareerDirector::CloseWorldPanels() {
    openedJobPoint = {};
    SetModal(false);
    if (CareerJobPoint* board = trackedJobPoint.Get()) {
        hud->SetParkingObjective(false);
        hud->SetObjective(BoardText("title"), QrxUiLocalization::Format("career.world_jobs.go_to",
                                                                        BoardText(board->nameKey)));
    } else {
        hud->HideObjective();
    }
    RefreshBoards();
}

void CareerDirector::StartSupplyRun() {
    if (parking) parking->Clear();
    // Places without a checkpoint are dropped for good, so the drawn index below can only land on
    // a usable one.
    std::erase_if(deliveryLocations,
                  [](const Ref<CareerLocation>& place) { return !place || !place->Checkpoint(); });
    const CareerMissionPtr& mission = settings->supplyRunMission;
    std::string error;
    if (!mission || deliveryLocations.empty() || !mission->Validate(error)) return;

    const int count = static_cast<int>(deliveryLocations.size());
    // The seed depends on the number of finished jobs and fixed constants, so starting again
    // without finishing a job draws the same index from the same list.
    int index = SeededDraw(SeededDraw::Seed(progress->jobsCompleted, 31, 7919)).Next(count);
    // Avoids the same destination twice in a row: with 4 places, a repeated index 3 becomes (3 +
    // 1) % 4 = 0. With one place a repeat cannot be avoided.
    if (count > 1 && deliveryLocations[index]->id == progress->deliveryId) {
        index = (index + 1) % count;
    }
    progress->deliveryId = deliveryLocations[index]->id;
    progress->suspended = false;
    state->Begin(mission, false);
    progress->rewardCoins = MissionReward();
    Write();
    PresentStep();
}

bool CareerDirector::StartParkingJob() {
    const CareerMissionPtr& mission = settings->parkingMission;
    std::string error;
    const auto unavailable = [&] {
        if (hud && hud->body && panel != Panel::None) {
            hud->body->SetText(QrxUiLocalization::Text("career.parking_unavailable"));
        }
        return false;
    };
    if (!mission || !mission->Validate(error) || deliveryLocations.empty()) return false;
    if (!parking) return unavailable();

    const int count = static_cast<int>(deliveryLocations.size());
    const int start = SeededDraw(SeededDraw::Seed(progress->jobsCompleted, 17, 3571)).Next(count);
    const Vec3 from = vehicleTransform ? vehicleTransform->Position() : PlayerPosition();
    // Tries each place once from a drawn start, wrapping round: 5 places from 3 gives 3, 4, 0, 1,
    // 2. The first that passes is used.
    for (int i = 0; i < count; ++i) {
        CareerLocation* place = deliveryLocations[(start + i) % count].Get();
        if (!place || !place->Checkpoint()) continue;
        const float distance = HorizontalDistanceSquared(place->Checkpoint()->Position(), from);
        // The distance is squared, so 1600 keeps out places nearer than 40 units. Create runs only
        // for places that are far enough, and a refusal moves on to the next.
        if (distance < 1600.0f || !parking->Create(*place, *progress)) continue;
        progress->deliveryId = place->id;
        progress->parkingDistance = std::sqrt(distance);
        progress->parkingSeconds = 0.0f;
        progress->parkingHits = 0;
        progress->parkingImpact = 0.0f;
        progress->suspended = false;
        state->Begin(mission, false);
        progress->rewardCoins = parking->Reward();
        // Progress is complete by now; writing earlier would save the job without its reward.
        Write();
        PresentStep();
        return true;
    }
    return unavailable();
}

void CareerDirector::StartTaxi(const CareerTaxiRoute& route) {
    const CareerMissionPtr& mission = settings->taxiMission;
    std::string error;
    // These checks come before anything is changed, so a refused ride leaves the parking job and
    // the progress untouched.
    if (!route.IsValid() || !mission || !mission->Validate(error)) return;
    if (parking) parking->Clear();
    progress->taxiPickupId = route.PickupId;
    progress->taxiDropoffId = route.DropoffId;
    progress->suspended = false;
    progress->rewardCoins = route.Fare;
    state->Begin(mission, false);
    Write();
    PresentStep();
}

void CareerDirector::ReportCompletedJob(const std::string& missionId) const {
    using Progression::PlayerProgression;
    using Progression::QuestKind;
    if (settings->taxiMission && missionId == settings->taxiMission->id) {
        PlayerProgression::Record(QuestKind::TaxiRides, 1, 0, false);
    } else if (settings->supplyRunMission && missionId == settings->supplyRunMission->id) {
        PlayerProgression::Record(QuestKind::Deliveries, 1, 0, false);
    } else if (settings->parkingMission && missionId == settings->parkingMission->id) {
        PlayerProgression::Record(QuestKind::ParkingJobs, 1, 0, false);
    }
    // Counted for each mission reported, on top of the record of its own kind, so a mission that
    // matches none of the three still counts here.
    PlayerProgression::Record(QuestKind::CareerJobs, 1, 60, false);
}

}  // namespace Tarmavion::Career
