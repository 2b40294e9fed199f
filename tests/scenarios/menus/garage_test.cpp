/*
 * Plays the garage and the showroom through their buttons: previewing, buying, selecting and
 * painting cars, earning them with ads, and framing them with the cameras. The fixture opens the
 * menu, credits coins and enters the garage, and the tests then compare three things that may
 * differ: the car on show, the saved selection and the text on the cards. Some tests restart the
 * game to prove that a change was saved and not just displayed.
 */
#include <fstream>

#include "content/cars/car_portrait.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/services/analytics_file.h"
#include "engine/ui/box.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/sprite.h"
#include "scenarios/menus/menu_test.h"
#include "shell/garage/car_outline.h"
#include "shell/garage/orbit_camera.h"
#include "shell/showroom/showroom_camera.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;

class GarageScreen : public MenuTest {
protected:
    // The coins are credited before the garage opens, so the screen starts with the new balance.
    // An amount of 0 leaves a new player with nothing to spend.
    void OpenGarage(int coins) {
        OpenMenu();
        Give(coins);
        game.Tap("Garage");
    }
    // The ad has to run for its full length before the finishing tap, and the last half second
    // gives the reward time to arrive.
    void WatchWholeAd() {
        game.Advance(5.2);
        game.Tap("Finish Ad");
        game.Advance(0.5);
    }
    // Counts lines, not occurrences, so an event that repeats its name within its line still
    // counts once. A file that can't be opened gives 0.
    int EventCount(std::string_view name) {
        std::ifstream file(game.DataFolder() / AnalyticsFile::FileName);
        int count = 0;
        for (std::string line; std::getline(file, line);) count += line.find(name) != line.npos;
        return count;
    }
};

using GarageScreenDrawing = GarageScreen;

TEST_F(GarageScreen, ACarIsPreviewedBoughtSelectedAndDrivenAfterARestart) {
    OpenGarage(30'000);
    game.Tap("Car 1");
    EXPECT_EQ(ActiveCarIndex(), 1);
    EXPECT_EQ(Save::GetSelectedVehicleIndex(), 0);

    // The first tap buys and the second selects. The car costs 25,000, so 30,000 coins leave
    // 5,000, and the saved index stays 0 until the second tap.
    game.Tap("Select");
    EXPECT_EQ(game.Read("Balance"), "5,000");
    EXPECT_EQ(Save::GetSelectedVehicleIndex(), 0);
    game.Tap("Select");
    EXPECT_EQ(game.Read("Select"), "SELECTED");

    Restart();
    EXPECT_FALSE(game.Sees("Welcome") || game.Sees("Release Notes"));
    game.Tap("Drive");
    FinishLoading();
    EXPECT_EQ(ActiveScene(), SceneNames::City);
    EXPECT_EQ(ActiveCarIndex(), 1);
    // The events are read after the game has quit. The selection was made before the restart and
    // the drive began after it, so the file has to keep both runs, and previewing or buying must
    // not have added a selection.
    game.Quit();
    EXPECT_EQ(EventCount("vehicle_selected"), 1);
    EXPECT_EQ(EventCount("vehicle_play"), 1);
}

TEST_F(GarageScreen, TooFewCoinsChangeNothingAndLeavingBringsBackTheSavedCar) {
    // One coin less than the price, to catch a comparison that is off by one.
    OpenGarage(24'999);
    game.Tap("Car 1");
    game.Tap("Select");
    EXPECT_THAT(game.Read("Message"), StartsWith("Not enough"));
    EXPECT_TRUE(game.Sees("Car 1/Lock"));
    game.Tap("Back");
    EXPECT_EQ(game.Read("Balance"), "24,999");
    EXPECT_EQ(ActiveCarIndex(), 0);
}

TEST_F(GarageScreen, ThreeWholeAdsUnlockTheCarTheyWereStartedFor) {
    OpenGarage(0);
    game.Tap("Car 4");
    game.Tap("Watch");
    game.Advance(1.0);
    // An ad closed after one second earns nothing, so the count stays at 0/3.
    game.Tap("Close Ad");
    game.Advance(0.5);
    EXPECT_EQ(game.Read("Car 4/Tags/Reward"), "0/3");

    game.Tap("Watch");
    // The player moves to another card after starting the ad. The reward must still go to car 4,
    // which becomes 1/3, while car 2 stays at 0/8. The two ads in the loop below then complete car
    // 4.
    game.Tap("Car 2");
    WatchWholeAd();
    EXPECT_EQ(game.Read("Car 4/Tags/Reward"), "1/3");
    EXPECT_EQ(game.Read("Car 2/Tags/Reward"), "0/8");

    game.Tap("Car 4");
    for (int ad = 0; ad < 2; ++ad) {
        game.Tap("Watch");
        WatchWholeAd();
    }
    EXPECT_EQ(game.Read("Select"), "SELECT");
}

TEST_F(GarageScreen, TheArrowsBesideTheCardsWorkOnlyWhereTheListCanMove) {
    OpenGarage(0);
    game.Frames(2);
    EXPECT_FALSE(game.CanTap("Cars/Previous"));
    // At the starting size one step reaches the end of the list, so the arrows swap roles: Next
    // goes dead until Previous has moved the list back.
    game.Tap("Cars/Next");
    game.Frames(2);
    EXPECT_FALSE(game.CanTap("Cars/Next"));
    game.Tap("Cars/Previous");
    game.Frames(2);
    EXPECT_TRUE(game.CanTap("Cars/Next"));

    game.Resize(2400, 1080);  // every card fits
    game.Frames(2);
    EXPECT_FALSE(game.CanTap("Cars/Previous") || game.CanTap("Cars/Next"));
}

TEST_F(GarageScreen, EveryCarIsFramedBesideItsSheetAndPicturedNoTallerThanItStands) {
    OpenGarage(0);
    const Rect region = Scenes::FindObject("Garage Screen/Preview")->Get<ui::Box>()->ScreenRect();
    for (int index = 0; index < TarmavionVehicleRoster::Count(); ++index) {
        SCOPED_TRACE(index);
        game.Tap("Car " + std::to_string(index));
        // Gives the camera time to settle on the new car before its corners are projected.
        game.Advance(2.0);
        const Object& car = TarmavionVehicleRuntime::ActiveVehicle()->Owner();
        const Bounds bounds = *MeasureCar(car);
        for (int i = 0; i < 8; ++i) {
            // The three bits of `i` choose the low or high end of each axis, so 0 to 7 visit all
            // eight corners. For 5 that is high x, low y and high z. The bounds are in the car's
            // own space, hence TransformPoint before the projection.
            const Vec3 corner = bounds.Min() + bounds.Size() * Vec3(i & 1, i >> 1 & 1, i >> 2);
            EXPECT_TRUE(
                region.Contains(Vec2(Camera::Main()->WorldToScreen(car.TransformPoint(corner)))));
        }
        const auto pictured =
            Content::CopyEmptyCar(TarmavionVehicleRoster::TryGet(index)->Prototype());
        // Compares the top of the copy with the top of the car standing in the garage, both
        // measured in car space.
        EXPECT_NEAR(MeasureCar(*pictured)->Max().y, bounds.Max().y, 0.05f);
    }
}

TEST_F(GarageScreenDrawing, ACarsPictureWearsThePaintItWasLastGiven) {
    OpenMenu();
    game.StartDrawing();  // the pictures are taken by a camera
    game.Tap("Garage");
    game.Frames(2);
    // The share of a picture's pixels that are a strong green, which no car comes in.
    const auto green = [] {
        // Looks the picture up on each call, because the sprite may be replaced after painting and
        // the objects are new after a restart.
        const Texture& picture =
            *Scenes::FindObject("Car 0/Picture")->Get<ui::Image>()->sprite->texture;
        int count = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const Color c = picture.GetPixel(x, y);
                count += c.g > c.r + 0.2f && c.g > c.b + 0.2f;
            }
        }
        return static_cast<float>(count) / static_cast<float>(picture.Width() * picture.Height());
    };
    EXPECT_LT(green(), 0.01f);
    game.Tap("Garage Screen/Sheet/Tuning");
    game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Paint");
    game.Frames(2);
    // This paint is about 0.10 red, 0.82 green and 0.24 blue, so its green beats both others by
    // far more than the 0.2 that the count asks for.
    game.Fill("Hex", "19D23C");
    game.Press(Key::Enter);
    game.Frames(2);
    game.Press(Key::Escape);
    game.Press(Key::Escape);
    game.Frames(2);
    EXPECT_GT(green(), 0.05f);

    Restart();
    game.StartDrawing();
    game.Tap("Garage");
    game.Frames(2);
    EXPECT_GT(green(), 0.05f);
}

TEST_F(GarageScreen, AnOrbitCameraThatStartsLookingUpKeepsItsPitch) {
    Start("Lobby");
    Object& eye = Object::Create("Eye");
    // Kept inactive while it is put together, so that the orbit camera wakes with its pose and its
    // target already in place.
    eye.SetActive(false);
    eye.SetWorldPose({{}, Euler(-10.0f, 0.0f, 0.0f)});
    eye.Add<Camera>();
    eye.Add<SmartOrbitCamera>().target = Object::Create("Target");
    eye.SetActive(true);
    game.Advance(1.0);
    // Euler angles may come back as 350 instead of -10; DeltaAngle brings both to -10.
    EXPECT_NEAR(DeltaAngle(0.0f, eye.EulerAngles().x), -10.0f, 0.1f);
}

TEST_F(GarageScreen, TheShowroomOffersFreeCarsAndHandsItsCameraAround) {
    Start(SceneNames::Showroom);
    EXPECT_FALSE(game.Sees("Car 1"));
    game.Tap("Car 3");
    EXPECT_EQ(ActiveCarIndex(), 3);
    EXPECT_EQ(game.Read("Car Name"), TarmavionVehicleRoster::TryGet(3)->Name());

    const auto& orbit = *Scenes::Find<Traxvel_ShowroomCamera>();
    game.Drag("Slow Drag", {0.5f, 0.8f}, {0.5f, 0.3f});
    // The drag is long enough to run into the limit, so the angle must equal `maxY` exactly.
    EXPECT_EQ(orbit.orbitY, orbit.maxY);
    // After the player has dragged the view, the button must still be able to take the camera to
    // its fixed place.
    game.Tap("Side");
    game.Advance(2.0);
    EXPECT_LT(Distance(orbit.Owner().Position(), {6.5f, 1.0f, 0.0f}), 0.01f);
}

}  // namespace
}  // namespace Tarmavion
