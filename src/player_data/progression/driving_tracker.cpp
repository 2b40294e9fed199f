/*
 * Samples the player's car at a fixed interval and reports distance and top speed to
 * PlayerProgression. Install creates a single object that outlives scene changes; enabling it
 * follows vehicle changes and starts the sampling routine. Distance gathers in pendingMetres until
 * there is enough for a report, while speed is reported as soon as it beats the best one reported
 * that day.
 */
#include "player_data/progression/driving_tracker.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/rules/quest_calendar.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"

namespace Tarmavion::Progression {

using namespace engine;

void ProgressionDrivingTracker::Install() {
    auto& instance = PerRun<Ref<ProgressionDrivingTracker>>();
    if (instance) return;
    Object& object = Object::Create("Player Progression Tracker");
    object.KeepAcrossScenes();
    instance = object.Add<ProgressionDrivingTracker>();
}

void ProgressionDrivingTracker::OnEnable() {
    vehicleChanged = Traxvel_SceneManager::OnVehicleChanged.Subscribe([this] { Bind(); });
    Bind();
    sampling = Run(Sample());
}

void ProgressionDrivingTracker::OnDisable() {
    vehicleChanged.Reset();
    sampling.Stop();
    // Hands over the metres still below the reporting threshold, which would otherwise be lost
    // with the component.
    Flush();
}

void ProgressionDrivingTracker::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void ProgressionDrivingTracker::Bind() {
    const Traxvel_SceneManager* manager = Traxvel_SceneManager::Existing();
    Traxvel_CarControllerV3* active = manager ? manager->activePlayerVehicle.Get() : nullptr;
    if (car == active) return;
    car = active;
    // Forgetting the position keeps the gap between the old car and the new one from counting as
    // distance driven.
    lastPosition.reset();
}

Routine ProgressionDrivingTracker::Sample() {
    while (true) {
        co_await Seconds(SampleSeconds);
        if (car && Time::Scale() > 0.0f) {
            SampleDistance();
            SampleSpeed();
        } else {
            if (!car) Bind();
            lastPosition.reset();
        }
    }
}

void ProgressionDrivingTracker::SampleDistance() {
    const Vec3 position = Flat(car->Owner().Position());
    // The new position is stored even if the step is rejected below, so a teleport loses one
    // sample and the next is measured from the landing point.
    const std::optional<Vec3> previous = std::exchange(lastPosition, position);
    if (!previous) return;

    const float squared = DistanceSquared(position, *previous);
    // At time scale 1 the limit is 120 * 0.5 = 60 metres per sample; a longer step adds nothing.
    if (squared <= Square(MaxMetresPerSecond * SampleSeconds * Time::Scale())) {
        pendingMetres += std::sqrt(squared);
    }
    if (pendingMetres >= ReportMeters) Flush();
}

void ProgressionDrivingTracker::SampleSpeed() {
    if (!car->isGrounded) return;
    // The factor 3.6 turns metres per second into km/h: 28 m/s is 100.8 and is reported as 100.
    const int kmh = FloorToInt(Length(Flat(car->Rigid().Velocity())) * 3.6f);
    if (kmh < MinReportedKmh) return;

    const int today = QuestCalendar::Day(Time::Local());
    // The best speed counts per day: after 180 yesterday, 60 today is still reported.
    if (today == reportedDay && kmh <= reportedKmh) return;
    reportedDay = today;
    reportedKmh = kmh;
    PlayerProgression::Record(QuestKind::TopSpeedKmh, kmh, 0, true);
}

void ProgressionDrivingTracker::Flush() {
    const float metres = std::floor(pendingMetres);
    if (metres <= 0.0f) return;
    // The fraction stays pending: 512.75 metres reports 512, keeps 0.75 and earns 512 / 500 * 5 =
    // 5.12, rounded to 5 XP.
    pendingMetres -= metres;
    const int xp = RoundToInt(metres / ReportMeters * XpPerReport);
    PlayerProgression::Record(QuestKind::DriveMeters, ToInt(metres), xp, true);
}

}  // namespace Tarmavion::Progression
