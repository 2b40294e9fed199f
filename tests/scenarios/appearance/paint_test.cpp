/*
 * Paints and tints cars through the garage's Paint page and checks the result in three places: the
 * saved cosmetics, the car's materials and the page's own controls. The tests go through car
 * changes, restarts and the city, because a look has to follow its own car and no other. The
 * fixture reads a car's record by its index and its colour from the paint manager on the car.
 */
#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "engine/render/material.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "scenarios/appearance/appearance_test.h"
#include "shell/scenes/scene_names.h"
#include "shell/tuning_ui_theme.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::UserData::UserDataVehicleCosmetics;
using testing::ElementsAre;
using testing::IsEmpty;

class Paint : public AppearanceTest {
protected:
    void OpenPaint() {
        game.Tap("Tuning");
        game.Frames(2);
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Paint");
        game.Frames(2);
    }

    // Creates the profile if there is none, so an untouched car reads as an empty look. The
    // reference leads into the live save, so fetch it again after a Restart.
    static const UserDataVehicleCosmetics& Saved(int car) {
        return Save::GetOrCreateVehicleProfile(Save::MakeVehicleId(car)).cosmetics;
    }

    static Color PaintOf(const Object& car) {
        // Inactive objects are searched too, so the manager is found even on a part that is
        // switched off.
        return car.GetInChildren<CarPaintManager>(Inactive::Include)->BodyColor();
    }
};

TEST_F(Paint, APaintedTintedCarKeepsItsLookAcrossACarChangeARestartAndTheCity) {
    OpenMenu();
    // Notes the other car's colour before anything is painted, then returns to car 0 and leaves
    // the strip of categories open, which is why the next tap goes straight to Paint.
    const Color stockOther = [&] {
        game.Tap("Garage");
        game.Tap("Car 1");
        const Color color = PaintOf(PlayerCar());
        game.Tap("Car 0");
        game.Tap("Garage Screen/Sheet/Tuning");
        game.Frames(2);
        return color;
    }();
    game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Paint");
    game.Frames(2);
    game.Fill("Hex", "3366CC");
    game.Press(Key::Enter);
    game.Tap("Matte");
    game.Touch("Tint Slider", 0, {0.5f, 0.5f});
    game.Lift();
    game.Frames(2);

    // Tuning was opened from the garage here, so two steps back lead there and the cars can be
    // tapped at once.
    game.Press(Key::Escape);
    game.Press(Key::Escape);
    // Showing another car and returning makes car 0 take its look from its record again.
    game.Tap("Car 1");
    game.Tap("Car 0");
    Restart();

    const UserDataVehicleCosmetics& saved = Saved(0);
    EXPECT_EQ(saved.paintMode, "matte");
    EXPECT_FLOAT_EQ(saved.paintMetallic, 0.0f);
    EXPECT_FLOAT_EQ(saved.paintSmoothness, 0.5f);
    EXPECT_TRUE(saved.hasPaintColor);
    // 3366CC is 51, 102 and 204 out of 255, which is 0.2, 0.4 and 0.8.
    EXPECT_NEAR(saved.paintColor.r, 0.2f, 1e-6f);
    EXPECT_NEAR(saved.paintColor.g, 0.4f, 1e-6f);
    EXPECT_NEAR(saved.paintColor.b, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(saved.paintColor.a, 1.0f);
    // Car 1 was only looked at, so its record must hold no colour and no finish.
    EXPECT_FALSE(Saved(1).hasPaintColor);
    EXPECT_TRUE(Saved(1).paintMode.empty());

    // The preset buttons still act on the car on show.
    OpenPaint();
    game.Tap("Metallic");
    EXPECT_EQ(Saved(0).paintMode, "metallic");
    game.Tap("Matte");

    game.Press(Key::Escape);
    game.Press(Key::Escape);
    game.Tap("Garage");
    game.Tap("Car 1");
    EXPECT_EQ(PaintOf(PlayerCar()), stockOther);

    Start(SceneNames::City);
    game.Advance(2.0);
    const auto* tint = PlayerCar().GetInChildren<CarWindowTint>(Inactive::Include);
    ASSERT_NE(tint, nullptr);
    // The touch halfway along the slider has to arrive in the city as this alpha on the window
    // material.
    EXPECT_NEAR(tint->windowMaterials.front()->GetColor("_Color").a, 0.745f, 1e-4f);
    EXPECT_NEAR(PaintOf(PlayerCar()).b, 0.8f, 1e-6f);
}

TEST_F(Paint, TheRimsTabShowsTheRimColourAndPaintsTheRimsAlone) {
    OpenMenu();
    OpenPaint();
    // A copy taken before the rims are painted, used both for the car's colour and for the text
    // expected in the Hex field.
    const Color body = PaintOf(PlayerCar());
    game.Tap("Rims");
    game.Fill("Hex", "C8262B");
    game.Press(Key::Enter);
    EXPECT_EQ(PaintOf(PlayerCar()), body);
    ASSERT_TRUE(Saved(0).hasWheelColor);
    EXPECT_NEAR(Saved(0).wheelColor.r, 200 / 255.0f, 1e-6f);
    game.Tap("Body");
    EXPECT_EQ(
        game.Read("Hex"), "#" + [&] {
            // Rounds to the nearest step instead of cutting off, so 0.8, which is 204 of 255,
            // prints as CC even if the float lies slightly below.
            const auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
            return fmt::format("{:02X}{:02X}{:02X}", byte(body.r), byte(body.g), byte(body.b));
        }());
}

TEST_F(Paint, ThePresetsPaintWhicheverCarTheGarageShowsNow) {
    OpenMenu();
    game.Tap("Garage");
    // Both are owned; each preview replaces the car on show.
    for (const auto& [car, finish, mode] :
         {std::tuple{3, "Matte", "matte"}, {0, "Metallic", "metallic"}}) {
        game.Tap("Car " + std::to_string(car));
        game.Tap("Garage Screen/Sheet/Tuning");
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Paint");
        game.Frames(2);
        game.Tap(finish);
        // A page still tied to the car shown before would write to the wrong record, and this
        // would fail on the second pass.
        EXPECT_EQ(Saved(car).paintMode, mode);
        game.Press(Key::Escape);
        game.Press(Key::Escape);
    }
    // Checked again after car 0 was made metallic, to show that the later choice did not reach car
    // 3.
    EXPECT_EQ(Saved(3).paintMode, "matte");
}

TEST_F(Paint, AFinishButtonMovesTheSlidersAndShowsAsChosenUntilASliderMoves) {
    OpenMenu();
    OpenPaint();
    const auto slider = [](std::string_view name) {
        return Scenes::FindObject("Paint Screen/Body/Finish/" + std::string(name) + " Line/" +
                                  std::string(name) + " Slider")
            ->Get<ui::Slider>()
            ->Value();
    };
    const auto chosen = [] {
        std::vector<std::string> names;
        for (const char* name : {"Standard", "Matte", "Metallic"}) {
            const auto* button =
                Scenes::FindObject(std::string("Paint Screen/Body/Finish/Presets/") + name)
                    ->Get<ui::Button>();
            // A preset counts as chosen when its button has exactly the theme's accent colour; the
            // list keeps button order and may be empty.
            if (button->targetGraphic->color == TuningUiTheme::Accent) names.emplace_back(name);
        }
        return names;
    };
    EXPECT_THAT(chosen(), ElementsAre("Standard"));  // every car comes in plain gloss
    for (const auto& [finish, metallic, smoothness] :
         {std::tuple{"Matte", 0.0f, 0.5f}, {"Metallic", 0.5f, 0.5f}, {"Standard", 0.0f, 1.0f}}) {
        game.Tap(finish);
        EXPECT_FLOAT_EQ(slider("Metallic"), metallic) << finish;
        EXPECT_FLOAT_EQ(slider("Smoothness"), smoothness) << finish;
        EXPECT_THAT(chosen(), ElementsAre(finish));
    }
    // Moving a slider by hand leaves the presets: the mode becomes custom and no button stays lit,
    // even though Standard was chosen just before.
    game.Touch("Smoothness Slider", 0, {0.3f, 0.5f});
    game.Lift();
    game.Frames(2);
    EXPECT_EQ(Saved(0).paintMode, "custom");
    EXPECT_THAT(chosen(), IsEmpty());
}

TEST_F(Paint, TheScreenReadsWellInEveryLanguage) {
    OpenMenu();
    OpenPaint();
    CheckEveryLanguage("paint");
}

}  // namespace
}  // namespace Tarmavion
