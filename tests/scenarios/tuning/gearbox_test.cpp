/*
 * Shortens the final drive on the performance screen and follows the new gear speeds into the
 * shop's figures, the spawned car and the save, then resets them. Speeds are read both as text
 * from the rows and as numbers from the car, so the display and its effect are checked apart.
 */
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;

class Gearbox : public TuningTest {
protected:
    std::vector<std::string> ShownSpeeds() {
        std::vector<std::string> speeds;
        for (int gear = 1; gear <= 6; ++gear)
            speeds.push_back(game.Read(Row("Gear " + std::to_string(gear)) + "/Speed"));
        return speeds;
    }
    static std::string Row(std::string_view name) {
        return OnPerformance("Body/Editor/Pages/Gearbox Page/Viewport/Content/") +
               std::string(name);
    }
    std::vector<int> CarSpeeds() {
        std::vector<int> speeds;
        for (const CarSetup::Gear& gear : Car().gears) speeds.push_back(gear.maxSpeed);
        return speeds;
    }
};

TEST_F(Gearbox, AShorterFinalDriveSpeedsUpEveryGearSurvivesARespawnAndResetsToStock) {
    OpenMenuWithReferenceCar();
    OpenPerformance();
    game.Tap(OnPerformance("Body/Editor/Tabs/Gearbox"));
    EXPECT_THAT(ShownSpeeds(), ElementsAre("40", "80", "120", "160", "200", "240"));
    EXPECT_FALSE(game.Sees(Row("Gear 7")));
    // Thirty presses go from 3.00 to 2.70, 0.01 at a time. Each speed grows by 3.00 / 2.70: the
    // first gear's 40 becomes 44.4 and shows 44, the sixth's 240 becomes 266.7 and shows 267.
    for (int press = 0; press < 30; ++press) game.Tap(Row("final/Minus"));
    EXPECT_EQ(game.Read(Row("final/Value")), "2.70");
    EXPECT_THAT(ShownSpeeds(), ElementsAre("44", "89", "133", "178", "222", "267"));
    game.Tap(OnPerformance("Body/Editor/Tabs/Engine"));
    EXPECT_EQ(game.Read(OnPerformance("Body/Shop/Stats/Speed/Line/Value")), "267 km/h");

    game.Tap(OnPerformance("Header/Back"));
    game.Tap("Tuning Screen/Categories/Header/Back");
    game.Tap("Garage");
    // Going to another car and back spawns this one again, so its speeds must come from the stored
    // tuning.
    game.Tap("Car 3");
    game.Tap("Car 0");
    game.Advance(0.5);
    EXPECT_THAT(CarSpeeds(), ElementsAre(44, 89, 133, 178, 222, 267));
    // The gears hold whole numbers, but the car's top speed keeps its fraction.
    EXPECT_NEAR(Car().maxspeed, 266.7f, 0.1f);

    Restart();
    EXPECT_THAT(CarSpeeds(), ElementsAre(44, 89, 133, 178, 222, 267));
    OpenPerformance();
    game.Tap(OnPerformance("Body/Editor/Tabs/Gearbox"));
    game.Tap(OnPerformance("Body/Editor/Resets/Reset Gearbox"));
    EXPECT_THAT(ShownSpeeds(), ElementsAre("40", "80", "120", "160", "200", "240"));
    EXPECT_EQ(Car().maxspeed, 240.0f);
    // A second restart shows that the reset was saved too, and not just applied to the car on
    // screen.
    Restart();
    EXPECT_EQ(Car().maxspeed, 240.0f);
}

}  // namespace
}  // namespace Tarmavion
