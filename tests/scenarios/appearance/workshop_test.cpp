#include <gmock/gmock.h>

#include <cstdlib>

#include "appearance/paint/car_window_tint.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "driver/game_driver.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/slider.h"
#include "player_data/user_data_service.h"

namespace {

using namespace engine;
using namespace Tarmavion;

class Workshop : public testing::Test {
protected:
    Workshop() { game.Start({.scene = "Workshop"}); }

    void Shoot(const char* name) {
        if (const char* folder = std::getenv("APPEARANCE_SHOTS")) {
            game.Screenshot(std::filesystem::path(folder) / name);
        }
    }

    support::GameDriver game;
};

TEST_F(Workshop, TheBenchesTintScratchAndPolishTheCarOnTheStand) {
    game.StartDrawing();
    auto* tint = Scenes::Find<CarWindowTint>();
    ASSERT_TRUE(tint);
    game.Drag("Tint Slider", {0.1f, 0.5f}, {0.5f, 0.5f});
    EXPECT_NEAR(tint->transparency, 0.5f, 0.05f);
    EXPECT_EQ(game.Read("Tint Percent"), SimpleTintUI::PercentText(tint->transparency));
    EXPECT_NEAR(*QRX::UserData::UserDataService::TryGetTint("workshop_car"), tint->transparency,
                1e-6f);

    for (int i = 0; i < 5; ++i) game.Tap("Scratch");
    game.Frames(2);
    Shoot("workshop.png");
    auto* scratches = Scenes::Find<VehiclePaintScratches>();
    ASSERT_TRUE(scratches);
    EXPECT_TRUE(scratches->Scratched());
    game.Tap("Polish");
    EXPECT_FALSE(scratches->Scratched());
}

}  // namespace
