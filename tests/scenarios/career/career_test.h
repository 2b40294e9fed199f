/*
 * Gives the career tests a running city, short ways to the director, the HUD, the saved record and
 * the active car, and means to move that car without driving it. Enter comes first, because the
 * static helpers reach into instances that exist once the scene runs. A test then moves the car or
 * taps a text, lets game time pass and reads the record again.
 */
#pragma once

#include <gmock/gmock.h>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/record/career_rewards.h"
#include "career/record/career_save.h"
#include "driver/game_driver.h"
#include "engine/physics/rigid_body.h"
#include "player_data/progression/player_progression.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "shell/scenes/scene_names.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Career {

/// The city with the career in it, on a save that `prepare` may fill first.
class CareerTest : public testing::Test {
protected:
    void Enter(std::function<void()> prepare = [] {}) {
        game.Start({.scene = SceneNames::City, .prepare = std::move(prepare)});
        // Gives the career time to come up before a test looks at it.
        game.Advance(1.5);
    }

    static CareerDirector& Director() { return *CareerDirector::Instance(); }
    static CareerHud& Hud() { return *Director().Hud(); }
    static CareerProgress& Record() { return CareerSave::Read(); }
    static std::int64_t Coins() {
        return Garage::GarageVehicleAccess::Balance(CareerSave::RewardData());
    }
    static int Receipts() { return CareerRewards::Receipts(CareerSave::RewardData()); }
    static Traxvel_CarControllerV3* Car() { return TarmavionVehicleRuntime::ActiveVehicle(); }
    static float Speed() { return glm::length(Car()->Rigid().Velocity()); }
    // Compares whole texts: "+2,500" is not found inside a longer line.
    bool Shows(std::string_view text) {
        const std::vector<std::string> texts = game.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Waits on both sides of the tap, so that a panel still opening can take it and its result is
    // there for the next step. One call costs 0.6 s of game time.
    void TapSoon(std::string_view text) {
        game.Advance(0.3);
        game.Tap(text);
        game.Advance(0.3);
    }
    static CareerLocation* Place(std::string_view id) {
        // Empty references are skipped, and an unknown id gives null, which the caller must rule
        // out before using the result.
        for (const engine::Ref<CareerLocation>& place : Director().locations) {
            if (place && place->id == id) return place.Get();
        }
        return nullptr;
    }
    /// Puts the car at rest over a point and waits for the career to see it there.
    void ParkAt(const engine::Object& point) {
        // Placed 0.6 m up, the car drops onto its wheels; clearing the velocity keeps earlier
        // speed from carrying it off the point.
        Car()->Rigid().Teleport({point.Position() + engine::Axis::Up * 0.6f, point.Rotation()});
        Car()->Rigid().SetVelocity(engine::Vec3(0.0f));
        game.Advance(1.5);
    }
    /// Carries the car along a straight line at a steady speed, as a driver would.
    void Glide(engine::Vec3 from, engine::Vec3 to, float speed) {
        const engine::Quat heading = engine::LookRotation(to - from);
        const float length = glm::distance(from, to);
        // One step a frame at 60 frames a second: 25 m/s moves the car about 0.42 m each time. The
        // speed must be above zero for the loop to end.
        for (float travelled = 0.0f; travelled < length; travelled += speed / 60.0f) {
            const engine::Vec3 at = from + (to - from) * (travelled / length);
            Car()->Rigid().Teleport({at + engine::Axis::Up * 0.6f, heading});
            Car()->Rigid().SetVelocity((to - from) / length * speed);
            game.Frames(1);
        }
    }

    support::GameDriver game;
};

/// A player who finished the opening some time ago.
inline void ReturningPlayer() {
    // Has to run as `prepare`, before the career reads its save. With the opening marked as
    // completed, the player can go straight to the city jobs.
    engine::Prefs().SetString(
        CareerSave::PreferenceKey,
        R"({"introduced":true,"openingCompleted":true,"missionId":"city.first-drive",)"
        R"("jobsCompleted":1})");
}

}  // namespace Tarmavion::Career
