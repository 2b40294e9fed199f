/*
 * Runs parking levels: it sets up the course and car, judges the car against the bay, and records
 * the outcome. StartMission selects a layout and enters the Running phase; Evaluate then checks
 * the time limit, the fit and the length of the hold, while hits arrive separately through the
 * register operations. Every ending goes through Finish, which leaves Running first, so a run is
 * rated and rewarded once. The HUD holds no run state, and RefreshText can rebuild it from the
 * fields here in any phase.
 */
#include "modes/training/parking_training_mode.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "modes/shared/parking_vehicle_footprint.h"
#include "modes/shared/rules/career_parking_rules.h"
#include "modes/training/parking_target_marker.h"
#include "modes/training/parking_training_cone.h"
#include "modes/training/parking_training_hud.h"
#include "modes/training/parking_training_progress.h"
#include "modes/training/parking_training_radar.h"
#include "modes/training/rules/parking_run_rating.h"
#include "modes/training/rules/training_level_rewards.h"
#include "modes/training/training_analytics.h"
#include "online/session/remote/camera_facing_billboard.h"
#include "player_data/progression/player_progression.h"
#include "player_data/wallet.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace Tarmavion {

using engine::Time;
using engine::Vec3;
namespace Progress = ParkingTrainingProgress;

namespace {

// The HUD fills its hold bar over its own constant of the same length. Change both together, or
// the bar will be full too early or too late.
constexpr double HoldSeconds = 2.0;

// Brings an angle into the range above -180 up to 180, so its absolute value is the smallest turn:
// 350 becomes -10, and -190 becomes 170.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

// Heading about the vertical axis, from the forward vector: 0 along +Z, 90 along +X.
float Yaw(const engine::Object& object) {
    const Vec3 forward = object.Rotation() * Vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

bool ParkingTrainingMode::CitySessionRequested() {
    return Progress::CitySessionRequested();
}

int ParkingTrainingMode::CompletedMissions(int count) {
    return Progress::CompletedMissions(count);
}

int ParkingTrainingMode::BestRating(int index) {
    return Progress::BestRating(index);
}

int ParkingTrainingMode::RateRun(bool passed, int limit, float seconds, int hitCount) {
    return ParkingRunRating::RateRun(passed, limit, seconds, hitCount);
}

void ParkingTrainingMode::ForgetLaunch() const {
    Progress::ClearRequest();
}

bool ParkingTrainingMode::HasModeReferences() const {
    // One index serves both the courses and the catalog, so their counts must match. The other
    // references are used later without a null check.
    return !courses.empty() && catalog && catalog->Count() == static_cast<int>(courses.size()) &&
           radar && waitingOutline && parkedOutline && bayMarker && bayBillboard;
}

void ParkingTrainingMode::PrepareSession() {
    // Sets an orthographic view from nearly overhead and turns the other camera modes off.
    Traxvel_Camera& camera = *drivingCamera;
    camera.useTopCameraMode = true;
    camera.useHoodCameraMode = camera.useWheelCameraMode = false;
    camera.useFixedCameraMode = camera.useCinematicCameraMode = false;
    camera.useOrthoForTopCamera = true;
    camera.topCameraAngle = {80.0f, 0.0f, 0.0f};
    camera.topCameraDistance = 25.0f;
    camera.maximumZDistanceOffset = 2.0f;
    camera.minimumOrtSize = 9.0f;
    camera.maximumOrtSize = 13.0f;

    const int count = static_cast<int>(courses.size());
    completed = CompletedMissions(count);
    bayBillboard->SetEnabled(true);
    for (ParkingTrainingCourse& each : courses) {
        for (const auto& cone : each.cones) {
            if (cone) cone->Bind(*this);
        }
        // All layouts start hidden; SelectLayout shows the one in play.
        if (each.layout) each.layout->SetActive(false);
    }
}

void ParkingTrainingMode::StartRequestedLevel() {
    const int count = static_cast<int>(courses.size());
    // `completed` is also the index of the first unfinished level. With 10 courses, 3 completed
    // and a request for 7, level 3 starts; with all 10 completed the cap is 9.
    StartMission(std::clamp(Progress::RequestedMission(), 0, std::min(completed, count - 1)));
    // StartMission reports failure only by not entering Running.
    if (phase != Phase::Running) LeaveToMenu();
}

const ParkingMissionCatalog::Mission& ParkingTrainingMode::Mission() const {
    return (*catalog)[courseIndex];
}

void ParkingTrainingMode::StartMission(int index) {
    // An index equal to `completed` is the next open level; anything above it is still locked.
    if (index < 0 || index >= static_cast<int>(courses.size()) || index > completed) return;
    ClearPause();
    // On failure the phase stays as it was, and no mission start is reported.
    if (!SelectLayout(index)) return;
    hits = 0;
    rewardCoins = 0;
    elapsed = 0.0f;
    startedAt = Time::Now();
    // Negative means that no hold is under way.
    parkedAt = -1.0;
    facingWrongWay = false;
    // Set before the driving state and HUD, because the bay marker's visibility depends on the
    // phase.
    phase = Phase::Running;
    if (course->bay) bayMarker->Place(course->bay->Position(), &car->Owner());
    SetDriving(true);
    ScanRadar();
    hud->ShowDriving(courseIndex, static_cast<int>(courses.size()), Mission(),
                     course->requireArrowHeading, Mission().timeLimit, hits, 0.0f, facingWrongWay);
    ParkingAnalytics::MissionStarted(index, BestRating(index) > 0);
}

void ParkingTrainingMode::ShowCityRenderers(bool shown) {
    if (!course) return;
    // Works on the current course, so a change of course must call it once before and once after
    // the switch.
    for (const auto& renderer : course->hideWhileActive) {
        if (renderer) renderer->SetEnabled(shown);
    }
}

bool ParkingTrainingMode::SelectLayout(int index) {
    if (course) {
        // The old course is undone while `course` still points to it; otherwise its city renderers
        // would stay hidden. A renderer listed by both courses is shown here and hidden again
        // below.
        if (course->layout) course->layout->SetActive(false);
        ShowCityRenderers(true);
    }
    courseIndex = index;
    // Points into `courses`, which must not be resized while a level is selected.
    course = &courses[static_cast<std::size_t>(index)];
    if (course->layout) course->layout->SetActive(true);
    ShowCityRenderers(false);
    for (const auto& cone : course->cones) {
        if (cone) cone->ResetCone();
    }
    // SetBayReady returns early when nothing changes. Claiming the opposite first forces it to
    // apply the waiting material to this course's outline.
    bayReady = true;
    SetBayReady(false);

    RemoveCar();
    const engine::TemplatePtr& vehicle = course->vehicle ? course->vehicle : trainingCar;
    engine::Object* start = course->spawn.Get();
    // Without a spawn object the car starts at the origin, unrotated.
    const Vec3 position = start ? start->Position() : Vec3(0.0f);
    const engine::Quat rotation = start ? start->Rotation() : engine::Quat{};
    if (!SpawnCar(*vehicle, position, rotation)) return false;
    body->Owner().GetOrAdd<ParkingImpactSensor>().Bind(*this, *body);
    // Measured for each new car, since a course may bring its own vehicle. The radar and the fit
    // test both use it.
    footprint = Career::ParkingVehicleFootprint::Measure(car->Owner(), body.Get());
    drivingCamera->SetTarget(*car);
    return true;
}

void ParkingTrainingMode::OnDrivingChanged(bool driving) {
    bayMarker->SetVisible(driving && !bayReady);
}

void ParkingTrainingMode::SetBayReady(bool ready) {
    // Called on each evaluation, so materials are changed only when the state flips.
    if (ready == bayReady) return;
    bayReady = ready;
    if (course) {
        for (const auto& renderer : course->outline) {
            if (renderer) renderer->SetMaterial(ready ? parkedOutline : waitingOutline);
        }
    }
    // The marker guides the driver to the bay and goes away once the car stands in it correctly.
    bayMarker->SetVisible(!ready && phase == Phase::Running);
}

void ParkingTrainingMode::ScanRadar() {
    if (car) radar->Scan(car->Owner(), body.Get(), footprint);
}

void ParkingTrainingMode::Evaluate(double now) {
    elapsed = static_cast<float>(now - startedAt);
    const int limit = Mission().timeLimit;
    // Tested before the fit, so a hold that would be complete at the very moment time runs out
    // still loses.
    if (elapsed >= static_cast<float>(limit)) return Finish(false, "time_limit");
    if (!car || !body || !course->bay) return Finish(false, "vehicle_missing");
    ScanRadar();

    const engine::Object& vehicle = car->Owner();
    const engine::Object& bay = *course->bay;
    const Vec3 worldCentre = Vec3(vehicle.LocalToWorld() * engine::Vec4(footprint.center, 1.0f));
    // The footprint's centre goes from car space to world space and then into the bay's own axes,
    // where it can be compared with baySize however the bay is turned.
    const Vec3 local = Vec3(glm::inverse(bay.LocalToWorld()) * engine::Vec4(worldCentre, 1.0f));
    const Vec3 half = footprint.extents * vehicle.WorldScale();
    const float angle = WrapDegrees(Yaw(vehicle) - Yaw(bay));
    const float speed = glm::length(body->Velocity());
    const float upright = glm::dot(vehicle.Rotation() * Vec3(0, 1, 0), Vec3(0, 1, 0));
    const Vec3 spin = body->AngularVelocity();

    float held = 0.0f;
    // The squared spin spares a root: 0.04 stands for a rate of 0.2. A car still turning that fast
    // does not count as parked.
    if (glm::dot(spin, spin) >= 0.04f ||
        !Career::CareerParkingRules::FitsBay(local, half, angle, course->baySize, speed, upright)) {
        facingWrongWay = false;
        SetBayReady(false);
        // Any break in the fit discards the whole hold; the time does not add up across attempts.
        parkedAt = -1.0;
    } else {
        // Beyond 10 degrees from the bay's direction the car is the wrong way round on a level
        // with an arrow. It keeps the waiting outline and cannot start a hold.
        const bool wrongWay = std::abs(angle) > 10.0f && course->requireArrowHeading;
        facingWrongWay = wrongWay;
        SetBayReady(!wrongWay);
        if (wrongWay) {
            parkedAt = -1.0;
        } else {
            // The first fitting evaluation starts the hold at 0; a later one passes the level once
            // 2 s have gone by.
            if (parkedAt < 0.0) parkedAt = now;
            held = static_cast<float>(now - parkedAt);
            if (held >= HoldSeconds) return Finish(true, "parked");
        }
    }
    // Rounded up, so 47.7 s left read 48 and the timer stays above 0 until the limit. The live
    // stars show what a pass right now would earn.
    hud->UpdateDriving(static_cast<int>(std::ceil(static_cast<float>(limit) - elapsed)), hits, held,
                       RateRun(true, limit, elapsed, hits), elapsed, facingWrongWay);
}

void ParkingTrainingMode::CountHit() {
    // A hit also breaks a hold in progress, so the car has to stand still for the full time again.
    parkedAt = -1.0;
    ++hits;
    if (hits >= MaxHits) Finish(false, "hits");
}

bool ParkingTrainingMode::RegisterConeHit(engine::RigidBody* other) {
    // Counts the player's own car alone and tells the cone whether the hit was counted.
    if (phase != Phase::Running || !other || other != body.Get()) return false;
    CountHit();
    return true;
}

void ParkingTrainingMode::RegisterImpact() {
    if (phase == Phase::Running && !paused) CountHit();
}

void ParkingTrainingMode::Finish(bool passed, const std::string& reason) {
    // Several hits or endings can arrive together; the first one wins, and the rest pay or record
    // nothing.
    if (phase != Phase::Running) return;
    phase = Phase::Result;
    success = passed;
    // A lost car is a defeat too, not a run out of time.
    crashed = !passed && (reason == "hits" || reason == "vehicle_missing");
    const int limit = Mission().timeLimit;
    // Must come before the reward and the stored rating, which both depend on it.
    rating = RateRun(passed, limit, elapsed, hits);
    SetDriving(false);
    // Kept in a field so that redrawing the result shows the same amount without granting it
    // again.
    rewardCoins =
        TrainingLevelRewards::Grant(TrainingLevelRewards::ParkingCoins(courseIndex, rating));
    bool firstCompletion = false;
    if (passed) {
        if (rating >= 1)
            Progression::PlayerProgression::Record(Progression::QuestKind::ParkingStars, rating,
                                                   rating * 15, false);
        // Replaying an earlier level does not count. With 3 completed, passing index 3 raises the
        // count to 4 and so opens index 4.
        firstCompletion = courseIndex == completed;
        if (firstCompletion) {
            completed = courseIndex + 1;
            Progress::StoreCompleted(completed);
        }
        // A worse replay leaves the stored best rating alone.
        if (rating > BestRating(courseIndex)) Progress::StoreRating(courseIndex, rating);
    }
    ParkingAnalytics::MissionFinished(courseIndex, passed, elapsed, hits, rating, firstCompletion,
                                      reason);
    // Comes last, because the result panel reads the rating, reward and completed count set above.
    RefreshText();
}

void ParkingTrainingMode::Retry() {
    // Reported before the restart, which resets the time and hits.
    ParkingAnalytics::MissionRestarted(courseIndex, Source(), elapsed, hits);
    StartMission(courseIndex);
}

void ParkingTrainingMode::Next() {
    // Next applies only after a pass. Past the last course it opens the level grid instead.
    if (phase != Phase::Result || !success) return;
    if (courseIndex + 1 < static_cast<int>(courses.size())) {
        StartMission(courseIndex + 1);
    } else {
        OpenMissions();
    }
}

void ParkingTrainingMode::ReportExit() const {
    ParkingAnalytics::MissionExited(courseIndex, Source(), elapsed, hits);
}

void ParkingTrainingMode::RefreshText() {
    const int count = static_cast<int>(courses.size());
    // Redraws from stored state and changes none of it, so it can be called at any time, as the
    // HUD does when the language changes.
    switch (phase) {
        case Phase::Result:
            hud->ShowResult(courseIndex, count, rating, elapsed, hits, completed, crashed,
                            rewardCoins);
            return;
        case Phase::Running:
            hud->ShowDriving(
                courseIndex, count, Mission(), course->requireArrowHeading,
                std::max(0, static_cast<int>(std::ceil(Mission().timeLimit - elapsed))), hits,
                elapsed, facingWrongWay);
            // ShowDriving closes the pause panel, so for a paused run it must be opened again
            // afterwards.
            if (paused) hud->ShowPause(true);
            return;
        case Phase::Selection:
            hud->ShowMissions(completed, courseIndex, [this](int index) { StartMission(index); });
            return;
    }
}

}  // namespace Tarmavion
