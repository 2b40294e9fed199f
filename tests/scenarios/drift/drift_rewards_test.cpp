#include <algorithm>

#include "career/record/career_save.h"
#include "driver/game_driver.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "player_data/progression/player_progression.h"
#include "player_data/wallet.h"
#include "shell/city_map.h"
#include "shell/scenes/scene_names.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;

/// The player's car on the city's drift pad, slid by hand.
class DriftRewards : public testing::Test {
protected:
    void SetUp() override {
        game.Start({.scene = SceneNames::City});
        game.Advance(1.0);
        const CityMap& map = *Scenes::Active().Top().Find("City")->Get<CityMap>();
        pad = map.FindPlace("drift_pad");
        car = Traxvel_SceneManager::Instance().activePlayerVehicle.Get();
        PlaceOnPad(-100.0f, -36.87f);
    }

    /// `along` metres down the pad from its middle, turned `yaw` degrees from its axis.
    void PlaceOnPad(float along, float yaw) {
        const Vec3 start = pad->pose.position + pad->pose.rotation * Axis::Forward * along;
        Traxvel::ProcessTransport(*car, start + Vec3(0.0f, 0.4f, 0.0f),
                                  pad->pose.rotation * Euler(0.0f, yaw, 0.0f));
        game.Advance(1.5);
    }

    static std::int64_t Coins() {
        return Garage::GarageVehicleAccess::Balance(Career::CareerSave::RewardData());
    }

    /// Keeps the car moving `forward` and `sideways` m/s along its own axes.
    void Slide(float forward, float sideways, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            const Object& body = car->Owner();
            const Vec3 ahead = Normalized(Vec3(body.Forward().x, 0.0f, body.Forward().z));
            const Vec3 right = glm::cross(Axis::Up, ahead);
            Vec3 velocity = ahead * forward + right * sideways;
            velocity.y = car->Rigid().Velocity().y;
            car->Rigid().SetVelocity(velocity);
            car->Rigid().SetAngularVelocity(Vec3(0.0f));
            game.Frames();
        }
    }

    bool Shows(std::string_view text) {
        const std::vector<std::string> texts = game.Texts();
        return std::ranges::any_of(
            texts, [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }

    support::GameDriver game;
    Traxvel_CarControllerV3* car = nullptr;
    const CityPlace* pad = nullptr;
};

// Turned so that a slide of 12 forward and 9 sideways runs down the pad's length.
TEST_F(DriftRewards, ADriftShowsItsCoinsAndPaysWhenTheCarStraightensUp) {
    const std::int64_t coins = Coins();
    const std::int64_t xp = Progression::PlayerProgression::Xp();
    Slide(12.0f, 9.0f, 5.0);
    EXPECT_TRUE(Shows("DRIFT"));
    EXPECT_TRUE(Shows("+250"));
    EXPECT_TRUE(Shows("1.3"));
    EXPECT_EQ(Coins(), coins);

    Slide(0.0f, 0.0f, 1.6);
    EXPECT_TRUE(Shows("DRIFT REWARD"));
    EXPECT_EQ(Coins(), coins + 250);
    EXPECT_EQ(Progression::PlayerProgression::Xp(), xp + 5);
    game.Advance(2.0);  // the coins fly to the running total
    EXPECT_EQ(game.Read("DriftEarnings/Amount"), "250");
}

TEST_F(DriftRewards, ADriftThatEndsInTheBarriersStillPays) {
    PlaceOnPad(0.0f, 0.0f);
    const std::int64_t coins = Coins();
    Slide(12.0f, 9.0f, 5.0);  // across the pad, into its edge
    EXPECT_TRUE(Shows("DRIFT INTERRUPTED"));
    EXPECT_GT(Coins(), coins);
    EXPECT_EQ((Coins() - coins) % 10, 0);
}

}  // namespace
