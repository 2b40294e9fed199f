/*
 * Drives the Workshop scene through its own controls and checks what lands in the scene, in the
 * saved user data and in the preferences. Each test starts its own game and lets three frames pass
 * before it looks up an object. A tap, a key or a slider then changes the stand car or a stored
 * tuning, and the result is read back from labels, objects or the store. Pictures are taken when
 * TUNING_SHOTS names a folder.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "driver/game_driver.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/slider.h"
#include "player_data/user_data_service.h"
#include "support/log_capture.h"

#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;
using Save = QRX::UserData::UserDataService;

TEST(PerformanceBenchDrawing, EditsTheWholeEngineOfARosterCarAndKeepsTheStandsOwnCurve) {
    support::GameDriver game;
    game.Start({.scene = "Workshop"});
    game.Frames(3);
    const auto& stand = *Scenes::FindObject("Workshop Car")->Get<Traxvel_CarControllerV3>();
    // The stand car gives 1170 here while the editor below shows 205: the page edits a roster car,
    // stored as vehicle_0, not the car on the stand.
    EXPECT_FLOAT_EQ(stand.engineTorqueCurve->Evaluate(5000.0f), 1170.0f);

    game.Tap("Open Editor");
    const std::string rows = "Performance Drawer/Body/Editor/Pages/Engine Page/";
    EXPECT_EQ(game.Read(rows + "torque/Value"), "205");
    game.Tap(rows + "torque/Plus");
    // One press is one step: 1 for torque, from 205 to 206, and 50 for the redline, which ends at
    // 6950.
    game.Tap(rows + "redline/Minus");
    EXPECT_EQ(game.Read(rows + "torque/Value"), "206");
    EXPECT_EQ(game.Read(rows + "redline/Value"), "6950");
    const auto& saved = Save::GetPowertrainTuning("vehicle_0");
    EXPECT_TRUE(saved.hasEngine);
    EXPECT_EQ(saved.torque, 206.0f);
    // A slider's rpm snaps to fifties, halves to the even one.
    auto& redline =
        *Scenes::FindObject("Performance Drawer/Body/Editor/Pages/Engine Page/redline/Slider")
             ->Get<ui::Slider>();
    // In units of 50, 5523 is 110.46 and goes to 110; 5525 is 110.5 and goes to the even 110; 5575
    // is 111.5 and goes to the even 112, which is 5600. The store is read after each move, so the
    // slider must save without a further tap.
    for (const auto& [moved, kept] :
         {std::pair{5523.0f, 5500.0f}, {5525.0f, 5500.0f}, {5575.0f, 5600.0f}}) {
        redline.SetValue(moved);
        EXPECT_EQ(Save::GetPowertrainTuning("vehicle_0").redline, kept) << moved;
    }
    if (const char* folder = std::getenv("TUNING_SHOTS"))
        game.Screenshot(std::string(folder) + "/workshop_editor.png");
    game.Tap("Performance Drawer/Header/Back");
    EXPECT_FALSE(game.Sees("Performance Drawer"));
}

TEST(PerformanceBenchDrawing, SpaceSwapsTheLooseWheelForAnotherModelOfTheSameSize) {
    support::GameDriver game;
    game.Start({.scene = "Workshop"});
    game.Frames(3);
    const Object* stand = Scenes::FindObject("Wheel Stand");
    ASSERT_NE(stand, nullptr);
    const Object* old = Scenes::FindObject("Wheel_UL");
    ASSERT_NE(old, nullptr);
    // Copied before the key press, because the old wheel is gone afterwards and its pointer must
    // not be read again.
    const Vec3 scale = old->WorldScale();

    game.Press(Key::Space);
    game.Frames(2);
    EXPECT_EQ(Scenes::FindObject("Wheel_UL"), nullptr);
    ASSERT_EQ(stand->ChildCount(), 1);
    const Object& fitted = stand->Child(0);
    EXPECT_NE(fitted.Name(), "Wheel_UL");
    EXPECT_NEAR(Distance(fitted.WorldScale(), scale), 0.0f, 1e-5f);
}

TEST(CustomizationBenchDrawing, TheKitsButtonsFitOneSpoilerAndOneSirenAndKeepThePicks) {
    support::GameDriver game;
    game.Start({.scene = "Workshop"});
    const char* shots = std::getenv("TUNING_SHOTS");
    if (shots) game.StartDrawing();
    game.Frames(3);
    // Reads the part's own switch; a part that is off must still be found by its path.
    const auto shown = [&](const char* part) {
        return Scenes::FindObject(std::string("Workshop Car/Customization Kit/") + part)
            ->ActiveSelf();
    };
    EXPECT_FALSE(shown("Lip Spoiler") || shown("Wing") || shown("Dash Bar"));

    game.Tap("Kit Spoilers/Wing");
    game.Tap("Kit Sirens/Dash bar");
    EXPECT_TRUE(shown("Wing") && shown("Dash Bar"));
    EXPECT_FALSE(shown("Lip Spoiler") || shown("Grille Strobes"));
    game.Tap("Kit Colours/Kit Colour 3");  // blue, on the body and the wing
    const auto* body = Scenes::FindObject("Workshop Car/Customization Kit/Paint_1");
    ASSERT_NE(body, nullptr);
    const auto* saved = Save::TryGetVehicleLoadout("workshop_car");
    ASSERT_NE(saved, nullptr);
    // Saved picks are indices into the kit's lists: 1 is the Wing and the Dash bar, and −1 further
    // down means no spoiler.
    EXPECT_EQ(saved->spoiler, 1);
    EXPECT_EQ(saved->siren, 1);
    game.Tap("Kit Mixer/Paint Mix");  // the mixer's sliders start at the middle
    EXPECT_NEAR(Save::TryGetVehicleLoadout("workshop_car")->paint.g, 0.5f, 1e-6f);
    if (shots) game.Screenshot(std::string(shots) + "/workshop_kit.png");

    // The kept stats come back from the roster's car, and are saved under the stand car's name.
    game.Tap("Showroom/Reset Stats");
    // The two keys are built differently: one joins name and stat with an underscore, the other
    // without.
    EXPECT_TRUE(Prefs().Has("Workshop Car_MaximumSpeed"));
    EXPECT_TRUE(Prefs().Has("Workshop CarRevLimiter"));
    if (shots) game.Screenshot(std::string(shots) + "/workshop_kit_lower.png");

    game.Tap("Kit Spoilers/No spoiler");
    EXPECT_FALSE(shown("Wing"));
    EXPECT_EQ(Save::TryGetVehicleLoadout("workshop_car")->spoiler, -1);
}

TEST(PreferencesBenchDrawing, KeepsTheStandCarInTypedArraysAndReadsThemBack) {
    support::GameDriver game;
    game.Start({.scene = "Workshop"});
    const char* shots = std::getenv("TUNING_SHOTS");
    if (shots) game.StartDrawing();
    game.Frames(3);
    game.Tap("Preferences Bench/Actions/Keep");
    // A second Keep replaces the arrays and raises the count: the summary says kept 2 times, yet
    // still 2 parts.
    game.Tap("Preferences Bench/Actions/Keep");
    game.Tap("Preferences Bench/Actions/Read Back");
    EXPECT_EQ(game.Read("Preferences Bench/Summary"),
              "4 places · 4 turns · 4 sizes · 4 springs · 3 grades · 5 aids · 9 colours · "
              "2 parts · kept 2 times");
    // Each array is one string: its block in Base64, and for names the names after a bar.
    EXPECT_THAT(Prefs().GetString("Workshop_KitParts"), EndsWith("|Lip SpoilerWing"));
    EXPECT_TRUE(support::Logged("Workshop_Aids is a Bool array"));
    if (shots) game.Screenshot(std::string(shots) + "/workshop_preferences.png");
}

}  // namespace
}  // namespace Tarmavion
