/*
 * Tests window tint from the slider value to the alpha of the glass and the value saved for the
 * vehicle. Cars come from the paint fixture, tints are set either as the player's own or from a
 * profile, and results are read from the window's material and from Service.
 */
#include "appearance/paint_fixture.h"
#include "engine/scene/world.h"

namespace Tarmavion {
namespace {

using namespace engine;

using WindowTint = PaintTest;

float AlphaOf(const Renderer& renderer) {
    return renderer.materials.front()->GetColor("_Color").a;
}

TEST_F(WindowTint, TheTintSetsTheWindowsAlphaOnThisCarAlone) {
    const Car car = MakeCar("vehicle_1"), other = MakeCar("vehicle_2");
    struct Case {
        float tint, stored, alpha;
    };
    // Tint runs linearly from alpha 0.5 to 0.99, so 0.5 gives 0.5 + 0.5 * 0.49 = 0.745. A tint of
    // 1.7 is stored and shown as 1.
    for (const Case c :
         {Case{0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.99f}, {0.5f, 0.5f, 0.745f}, {1.7f, 1.0f, 0.99f}}) {
        car.tint->SetTransparency(c.tint);
        EXPECT_FLOAT_EQ(AlphaOf(*car.window), c.alpha) << c.tint;
        EXPECT_FLOAT_EQ(*Service::TryGetTint("vehicle_1"), c.stored) << c.tint;
    }
    EXPECT_FLOAT_EQ(AlphaOf(*other.window), 0.5f);
    // The shared glass keeps its alpha, so the tint must go to a material of the car's own.
    EXPECT_FLOAT_EQ(sharedGlass->GetColor("_Color").a, 0.66f);
    EXPECT_EQ(car.window->materials.front()->Queue(), RenderQueue::Transparent);
}

TEST_F(WindowTint, AnotherPlayersTintIsShownUnsavedAndNonsenseIsIgnored) {
    const Car car = MakeCar("vehicle_1");
    car.tint->SetTransparencyFromProfile(0.5f);
    // NaN leaves the earlier 0.745 in place, while a negative number is taken as 0.
    car.tint->SetTransparencyFromProfile(std::nanf(""));
    EXPECT_FLOAT_EQ(AlphaOf(*car.window), 0.745f);
    car.tint->SetTransparencyFromProfile(-0.3f);
    EXPECT_FLOAT_EQ(car.tint->transparency, 0.0f);
    EXPECT_FALSE(Service::TryGetTint("vehicle_1"));
}

TEST_F(WindowTint, AnOlderSavedTintIsTakenOverOnce) {
    Prefs().SetFloat("Tint_Car", 0.8f);
    MakeCar("vehicle_1");
    EXPECT_FLOAT_EQ(*Service::TryGetTint("vehicle_1"), 0.8f);
    // The vehicle now has a tint of its own, so a later change to the old key no longer matters.
    Prefs().SetFloat("Tint_Car", 0.1f);
    EXPECT_FLOAT_EQ(MakeCar("vehicle_1").tint->transparency, 0.8f);
}

TEST_F(WindowTint, TheBareSliderShowsTheLightLetThrough) {
    EXPECT_EQ(SimpleTintUI::PercentText(0.0f), "100%");
    EXPECT_EQ(SimpleTintUI::PercentText(1.0f), "0%");
    // What is let through is 1 - 0.255 = 0.745, and that 74.5% is shown as 74%, not 75%.
    EXPECT_EQ(SimpleTintUI::PercentText(0.255f), "74%");
}

}  // namespace
}  // namespace Tarmavion
