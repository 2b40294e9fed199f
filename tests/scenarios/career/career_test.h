#pragma once

#include <gmock/gmock.h>

#include "career/base/career_rewards.h"
#include "career/base/career_save.h"
#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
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
    bool Shows(std::string_view text) {
        const std::vector<std::string> texts = game.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    support::GameDriver game;
};

}  // namespace Tarmavion::Career
