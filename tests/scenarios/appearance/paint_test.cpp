#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "engine/render/material.h"
#include "scenarios/appearance/appearance_test.h"
#include "shell/scenes/scene_names.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::UserData::UserDataVehicleCosmetics;

class Paint : public AppearanceTest {
protected:
    void OpenPaint() {
        game.Tap("Tuning");
        game.Frames(2);
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Paint");
        game.Frames(2);
    }

    static const UserDataVehicleCosmetics& Saved(int car) {
        return Save::GetOrCreateVehicleProfile(Save::MakeVehicleId(car)).cosmetics;
    }

    static Color PaintOf(const Object& car) {
        return car.GetInChildren<CarPaintManager>(Inactive::Include)->BodyColor();
    }
};

TEST_F(Paint, APaintedTintedCarKeepsItsLookAcrossACarChangeARestartAndTheCity) {
    OpenMenu();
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

    game.Press(Key::Escape);
    game.Press(Key::Escape);
    game.Tap("Car 1");
    game.Tap("Car 0");
    Restart();

    const UserDataVehicleCosmetics& saved = Saved(0);
    EXPECT_EQ(saved.paintMode, "matte");
    EXPECT_FLOAT_EQ(saved.paintMetallic, 0.0f);
    EXPECT_FLOAT_EQ(saved.paintSmoothness, 0.5f);
    EXPECT_TRUE(saved.hasPaintColor);
    EXPECT_NEAR(saved.paintColor.r, 0.2f, 1e-6f);
    EXPECT_NEAR(saved.paintColor.g, 0.4f, 1e-6f);
    EXPECT_NEAR(saved.paintColor.b, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(saved.paintColor.a, 1.0f);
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
    EXPECT_NEAR(tint->windowMaterials.front()->GetColor("_Color").a, 0.745f, 1e-4f);
    EXPECT_NEAR(PaintOf(PlayerCar()).b, 0.8f, 1e-6f);
}

TEST_F(Paint, TheRimsTabShowsTheRimColourAndPaintsTheRimsAlone) {
    OpenMenu();
    OpenPaint();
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
        EXPECT_EQ(Saved(car).paintMode, mode);
        game.Press(Key::Escape);
        game.Press(Key::Escape);
    }
    EXPECT_EQ(Saved(3).paintMode, "matte");
}

TEST_F(Paint, TheScreenReadsWellInEveryLanguage) {
    OpenMenu();
    OpenPaint();
    CheckEveryLanguage("paint");
}

}  // namespace
}  // namespace Tarmavion
