#include "appearance/plates/vehicle_registration_panel.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "scenarios/appearance/appearance_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using testing::ElementsAre;

class Registration : public AppearanceTest {
protected:
    static std::vector<std::string> PlateTexts() {
        std::vector<std::string> texts;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            texts.push_back(plate->number->Text());
        }
        return texts;
    }
    static std::vector<bool> PlatesShown() {
        std::vector<bool> shown;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            shown.push_back(!plate->surfaces.front()->forcedOff);
        }
        return shown;
    }
};

TEST_F(Registration, ABoughtNumberIsPaidForShownOnBothPlatesAndKeptAfterARestart) {
    OpenMenu();
    Give(20'000);
    OpenPage("Registration");
    game.Tap("Country plates.country.az");
    game.Fill("Number", "ab123");
    game.Fill("Region", "10");
    EXPECT_EQ(game.Read("Buy"), "15\u00A0000 ");
    game.Tap("Buy");
    EXPECT_EQ(Save::Current().privateData.currencies["coins"], 5'000);
    EXPECT_EQ(game.Read("Buy"), "INSTALLED");
    EXPECT_FALSE(game.CanTap("Buy"));
    EXPECT_THAT(PlateTexts(), ElementsAre("10 AB 123", "10 AB 123"));

    Restart();
    EXPECT_THAT(PlateTexts(), ElementsAre("10 AB 123", "10 AB 123"));
}

TEST_F(Registration, HidingTheFrontPlateLeavesTheRearAndSurvivesARestart) {
    OpenMenu();
    OpenPage("Registration");
    const std::vector<std::string> stock = PlateTexts();
    game.Tap("Front");
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
    EXPECT_EQ(PlateTexts(), stock);  // a record made only to hide a plate keeps the stock number

    Restart();
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
}

TEST_F(Registration, AWrongNumberOrTooFewCoinsCannotBeBought) {
    OpenMenu();
    Save::Current().privateData.currencies["coins"] = 900;
    OpenPage("Registration");
    game.Fill("Number", "A12");
    EXPECT_EQ(game.Read("Buy"), "INCORRECT");
    EXPECT_EQ(game.Read("Status"), "Not enough coins");
    EXPECT_FALSE(game.CanTap("Random"));
    EXPECT_FALSE(game.CanTap("Buy"));
}

TEST_F(Registration, NoTextIsClippedInAnyLanguage) {
    OpenMenu();
    OpenPage("Registration");
    CheckEveryLanguage("registration");
}

}  // namespace
}  // namespace Tarmavion
