/*
 * Offers, runs and ends the city's two activities, a timed sprint and a hunt for caches.
 * SelectCityRow begins one, ResumeCity puts it on the HUD, and the director's tick calls
 * EvaluateCity while it is active. A sprint ends inside that tick, whereas a cache is only offered
 * there and is collected by ClaimCache. Both end in FinishCity, which clears the activity, returns
 * the HUD to rest and shows the outcome for a few seconds. The methods rely on city and hud, so
 * they must not run before StartUp has finished.
 */
#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/record/career_save.h"
#include "engine/scene/time.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/progression/player_progression.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using Mode = CareerCityActivities::Mode;

namespace {

// Adds the common prefix, so "claim" looks up "city.activity.claim". FinishCity passes its result
// name through here, so each result needs a text under that prefix.
std::string CityText(std::string_view name) {
    return QrxUiLocalization::Text("city.activity." + std::string(name));
}

constexpr const char* JobsTitle = "ЗАДАНИЯ";

}  // namespace

void CareerDirector::ShowCityPanel() {
    const auto& data = CareerSave::RewardData();
    std::string text = QrxUiLocalization::Format("city.activity.found", city->FoundCaches(data),
                                                 city->CacheCount());
    // Zero or less means that no sprint time is stored, and the line is left out. The record is in
    // milliseconds: 42500 is shown from the value 42.5.
    if (const int best = CareerCityActivities::BestMilliseconds(data); best > 0) {
        text += "\n";
        text += QrxUiLocalization::Format("city.activity.best", best / 1000.0);
    }
    OpenModal(Panel::City, JobsTitle, CityText("title"), text, false);
    const bool caches = city->FoundCaches(data) < city->CacheCount();
    // Row numbers are fixed, because SelectCityRow decides by number. A missing activity leaves
    // its row unset instead of moving the others up, and the cache row is preselected only when
    // there is no sprint route.
    if (city->HasRoute()) SetRow(0, CityText("sprint"), true);
    if (caches) SetRow(1, CityText("cache"), !city->HasRoute());
    SetRow(2, CityText("back"), false);
    if (!jobPoints.empty()) SetRow(3, QrxUiLocalization::Text("career.world_jobs.title"), false);
}

void CareerDirector::SelectCityRow(int index) {
    // Starting can fail, and then no later test matches this index, so the panel simply stays
    // open.
    if (index == 0 && city->BeginSprint()) return ResumeCity();
    if (index == 1 && city->BeginCache(CareerSave::RewardData(), PlayerPosition())) {
        return ResumeCity();
    }
    if (index == 2) return ShowJobs();
    if (index == 3 && !jobPoints.empty()) ShowBoardList();
}

void CareerDirector::ShowCityTask() {
    OpenModal(Panel::CityTask, JobsTitle,
              CityText(city->Active() == Mode::Sprint ? "sprint" : "cache"), CityObjectiveText(),
              false);
    SetRow(0, "Продолжить задание", true);
    SetRow(1, QrxUiLocalization::Text("career.cancel_job"), false);
}

void CareerDirector::ResumeCity() {
    trackedJobPoint = {};
    SetModal(false);
    // Looked up once here, since EvaluateCity passes the label to the HUD on every tick of a cache
    // hunt.
    cityClaimLabel = CityText("claim");
    // Forced, because the point and seconds may equal those last shown, for instance after the
    // text went to the task panel, and the HUD would then stay empty.
    RefreshCityObjective(true);
}

std::string CareerDirector::CityObjectiveText() const {
    if (city->Active() == Mode::Cache) return CityText("cache_goal");
    const CitySprintRun* sprint = city->Sprint();
    if (sprint && sprint->Started()) {
        // The starting gate is not counted. With six points in the route, heading for point 2
        // reads as 2 of 5.
        return QrxUiLocalization::Format("city.activity.sprint_point", sprint->NextPoint(),
                                         sprint->PointCount() - 1,
                                         sprint->SecondsLeft(Time::Now()));
    }
    return QrxUiLocalization::Format("city.activity.sprint_start",
                                     static_cast<int>(CitySprintRun::LimitSeconds));
}

void CareerDirector::RefreshCityObjective(bool force) {
    const CitySprintRun* sprint = city->Sprint();
    const int point = sprint ? sprint->NextPoint() : 0;
    const int seconds = sprint ? sprint->SecondsLeft(Time::Now()) : 0;
    // Ticks come several times a second but the countdown shows whole seconds, so most calls end
    // here. A cache hunt has no sprint and gives 0 and 0, so only a forced call redraws it.
    if (!force && point == cityDisplayPoint && seconds == cityDisplaySeconds) return;
    cityDisplayPoint = point;
    cityDisplaySeconds = seconds;
    if (panel == Panel::CityTask) {
        if (hud->body) hud->body->SetText(CityObjectiveText());
        return;
    }
    hud->SetParkingObjective(false);
    hud->SetObjective(CityText(city->Active() == Mode::Sprint ? "sprint" : "cache"),
                      CityObjectiveText());
    // Shows the points already passed: heading for point 3 of a six-point route gives 2 of 5.
    if (sprint) hud->SetProgress(sprint->NextPoint() - 1, sprint->PointCount() - 1);
}

void CareerDirector::EvaluateCity() {
    const bool controls = !ModalVisible() && !Transitioning() && TimeRuns();
    if (city->Active() == Mode::Sprint) {
        // Frozen time and entering or leaving a car skip the sprint's tick altogether. An open
        // modal does not: it only passes controls as false, so the sprint is still checked behind
        // it.
        if (!TimeRuns() || Transitioning()) return;
        using Result = CitySprintRun::Result;
        const Result result =
            city->TickSprint(Time::Now(), vehicleTransform.Get(), Driving(), controls);
        if (result == Result::Interrupted) return FinishCity("interrupted", 0);
        if (result == Result::Expired) return FinishCity("expired", 0);
        if (result == Result::Finished) {
            bool newRecord = false;
            const int earned = city->SaveSprint(CareerSave::RewardData(), newRecord);
            // A slower repeat that earns nothing changes no stored result, so it skips this save.
            if (newRecord || earned > 0) QRX::UserData::UserDataService::SavePrivateProgress();
            Progression::PlayerProgression::Record(Progression::QuestKind::CitySprints, 1, 40,
                                                   false);
            return FinishCity(newRecord ? "record" : "finished", earned);
        }
        return RefreshCityObjective(false);
    }
    // The activity says cache but the cache object is gone, so the hunt is ended without pay
    // instead of waiting for something that cannot be reached.
    if (!city->Cache()) return FinishCity("interrupted", 0);
    const Object* walker = vehicleAccess ? vehicleAccess->CharacterTransform() : nullptr;
    const bool mayClaim = OnFoot() && walker && walker->ActiveInHierarchy() && controls &&
                          city->Cache()->Contains(PlayerPosition(), true);
    hud->SetInteraction(cityClaimLabel, mayClaim);
}

void CareerDirector::ClaimCache() {
    if (!city || city->Active() != Mode::Cache || !city->Cache()) return;
    const Object* walker = vehicleAccess ? vehicleAccess->CharacterTransform() : nullptr;
    // Tests everything again instead of relying on the prompt, which reflects the last tick. The
    // player may have moved, entered a car or opened a panel since then.
    const bool mayClaim = OnFoot() && walker && walker->ActiveInHierarchy() && !Transitioning() &&
                          !ModalVisible() && TimeRuns() &&
                          city->Cache()->Contains(PlayerPosition(), true);
    if (!mayClaim) return;
    // May be 0, in which case the cache is still saved and reported as found, but no experience is
    // added.
    const int earned = city->ClaimCache(CareerSave::RewardData());
    QRX::UserData::UserDataService::SavePrivateProgress();
    if (earned > 0) Progression::PlayerProgression::AddXp(50);
    FinishCity("found_cache", earned);
}

void CareerDirector::FinishCity(std::string_view result, int earned) {
    // The order matters: the activity is cleared first so that the next tick no longer evaluates
    // it, and ShowIdle hides the objective, so the result text must be set after it. A result set
    // at 100 seconds is removed by the first tick at 104 or later.
    city->Clear();
    ShowIdle();
    cityResult = std::string(result);
    cityResultUntil = Time::Unscaled() + 4.0;
    hud->SetParkingObjective(false);
    hud->SetObjective(CityText("title"), CityText(result));
    if (earned > 0) {
        hud->ShowReward(Garage::GarageVehicleAccess::Balance(CareerSave::RewardData()), earned);
    }
}

void CareerDirector::ClearCityResult() {
    // Without a result the objective on screen belongs to something else and must not be hidden.
    if (!cityResult) return;
    cityResult.reset();
    if (hud) hud->HideObjective();
}

}  // namespace Tarmavion::Career
