/*
 * Places, nudges and removes decorative plates on the garage's page and checks the car, the save
 * and the registration plates they displace. The fixture finds a decorative plate by a name built
 * from the car's id, and reads the registration plates through the view bound to the active car.
 * Several tests then restart or drive off, to see that the rebuilt car matches what was saved.
 */
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/plate_ui_controller.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "engine/ui/controls/drop_down.h"
#include "scenarios/appearance/appearance_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class DecorativePlate : public AppearanceTest {
protected:
    static std::string CarId() { return Save::GetSelectedVehicleId(); }
    // Null when the car has no front decorative plate, which the tests use as their check.
    static Object* FrontPlate() { return PlayerCar().Find("Plate_" + CarId() + "_Front"); }
    // Find returns a single object, so a plate added twice would go unnoticed there; this counts
    // the children of that name.
    static int FrontPlates() {
        int count = 0;
        for (const Object& child : PlayerCar().Children()) {
            count += child.Name() == "Plate_" + CarId() + "_Front";
        }
        return count;
    }
    /// Whether the car draws its registration plate at the front and at the rear.
    static std::pair<bool, bool> RegistrationDrawn() {
        std::pair<bool, bool> drawn{false, false};
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            for (const auto& surface : plate->surfaces) {
                // One surface that is not forced off is enough for its end of the car to count as
                // drawn.
                if (surface->forcedOff) continue;
                (plate->IsFront() ? drawn.first : drawn.second) = true;
            }
        }
        return drawn;
    }
};

TEST_F(DecorativePlate, APlateNudgedUpKeepsItsStyleAndRidesAlongIntoTheCity) {
    OpenMenu();
    OpenPage("Decorative Plates");
    // The style is chosen before the plate is placed, and the saved index further down must still
    // be 1 after the nudges.
    Scenes::Find<PlateUIController>()->styleDropdown->SetValue(1);
    game.Tap("Front Plate");
    ASSERT_NE(FrontPlate(), nullptr);
    // Read before the nudges as the base: three taps of 1 cm each must add 0.03.
    const float placed = FrontPlate()->LocalPosition().y;
    for (int i = 0; i < 3; ++i) game.Tap("Move Up");

    const auto saved = Save::TryGetPlate(CarId(), "Front");
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->localPosition.y - placed, 0.03f, 1e-4f);
    EXPECT_EQ(saved->styleIndex, 1);

    BackToMenu("Decorative Plates");
    game.Tap("Drive");
    FinishLoading();
    // Looked up again, since the car in the city is a new object.
    ASSERT_NE(FrontPlate(), nullptr);
    EXPECT_NEAR(FrontPlate()->LocalPosition().y - placed, 0.03f, 1e-4f);
}

TEST_F(DecorativePlate, ADecorativePlateTakesTheRegistrationPlatesPlaceInTheGarageAndTheCity) {
    OpenMenu();
    OpenPage("Decorative Plates");
    ASSERT_EQ(RegistrationDrawn(), std::pair(true, true));
    game.Tap("Rear Plate");
    EXPECT_EQ(RegistrationDrawn(), std::pair(true, false));
    ShootIfAsked("decorative-garage.png");

    BackToMenu("Decorative Plates");
    game.Tap("Drive");
    FinishLoading();
    game.Frames(3);
    EXPECT_EQ(RegistrationDrawn(), std::pair(true, false));
    ShootIfAsked("decorative-city.png");

    Restart();
    OpenPage("Decorative Plates");
    EXPECT_EQ(RegistrationDrawn(), std::pair(true, false));
    game.Tap("Front Plate");
    EXPECT_EQ(RegistrationDrawn(), std::pair(false, false));
    game.Tap("Remove");
    // Remove clears the rear plate too, although Front Plate was tapped last, so both registration
    // plates return.
    EXPECT_EQ(RegistrationDrawn(), std::pair(true, true));
}

TEST_F(DecorativePlate, ASavedPlateShowsOnceWhenTheScreenOpensAfterARestart) {
    OpenMenu();
    OpenPage("Decorative Plates");
    game.Tap("Front Plate");
    BackToMenu("Decorative Plates");
    Restart();
    ASSERT_EQ(FrontPlates(), 1);

    OpenPage("Decorative Plates");
    // Opening the page must take over the plate restored with the car, not add a second one.
    EXPECT_EQ(FrontPlates(), 1);
    game.Tap("Move Up");
    game.Tap("Remove");
    EXPECT_EQ(FrontPlates(), 0);
}

TEST_F(DecorativePlate, RemovingTakesBothPlatesOffAndTheScreenReadsWellEverywhere) {
    OpenMenu();
    OpenPage("Decorative Plates");
    game.Tap("Front Plate");
    game.Tap("Rear Plate");
    game.Tap("Remove");
    EXPECT_EQ(FrontPlate(), nullptr);
    EXPECT_FALSE(Save::TryGetPlate(CarId(), "Rear"));
    CheckEveryLanguage("decorative");
}

}  // namespace
}  // namespace Tarmavion
