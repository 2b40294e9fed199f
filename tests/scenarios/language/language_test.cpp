/*
 * Checks which language a label shows when the device asks for one and the player has chosen
 * another. The scene builder writes the same English word each time and points `label` at the
 * label it has just made, so each read shows a fresh translation.
 */
#include "driver/game_driver.h"
#include "engine/input/device.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

TEST(ChosenLanguage, BeatsTheDevicesAndSurvivesASceneChangeAndACrash) {
    Ref<ui::Label> label;
    const auto prepare = [&] {
        Device::Current().language = "tr";
        Scenes::AddSimple("Sign", [&](Object& top) {
            label = top.AddChild("Label").Add<ui::Label>();
            label->SetText("EXIT");
        });
    };
    support::GameDriver game;
    game.Start({.scene = "Sign", .prepare = prepare});
    game.Frames(2);
    EXPECT_EQ(label->Text(), "ÇIKIŞ");

    QrxUiLocalization::SetLanguage("Russian");
    const auto load = Scenes::Load("Sign");
    ASSERT_TRUE(game.AdvanceUntil([&] { return load->done; }));
    game.Frames(2);
    EXPECT_EQ(label->Text(), "ВЫХОД");

    // The choice has to be stored before the game is killed. `prepare` then sets the device to
    // Turkish again, so Russian can come only from that stored choice.
    game.Kill();
    game.Start({.scene = "Sign", .prepare = prepare});
    game.Frames(2);
    EXPECT_EQ(label->Text(), "ВЫХОД");
}

}  // namespace
