/*
 * Tunes a car through the suspension screen's sliders and compares the wheels and steering of the
 * spawned car with what the screen shows. The axle filter decides which wheels a slider changes
 * and whose values are displayed. Cars are picked in the garage first, as the helpers read
 * whichever car is active at that moment. Stock values are therefore taken after the pick and
 * before the first slider moves.
 */
#include "engine/core/text_format.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/slider.h"
#include "scenarios/tuning/tuning_test.h"
#include "tuning/suspension/suspension_tuning_utility.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace testing;

class Suspension : public TuningTest {
protected:
    static std::string OnSuspension(std::string_view path) {
        return "Tuning Screen/Suspension Screen/Body/Suspension/" + std::string(path);
    }
    void OpenSuspension() {
        game.Tap("Garage Screen/Sheet/Tuning");
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Suspension");
        game.Frames(2);
    }
    /// Moves a slider as a drag would, to an exact value.
    static void Slide(std::string_view line, float value) {
        // A wrong path fails here with the name of the line instead of crashing on a null pointer.
        // The ASSERT leaves only this helper, so the test itself goes on.
        engine::Object* slider = engine::Scenes::FindObject(OnSuspension(line));
        ASSERT_NE(slider, nullptr) << line;
        slider->Get<engine::ui::Slider>()->SetValue(value);
    }
    /// The local x of each wheel: front left, front right, rear left, rear right.
    static std::vector<float> WheelXs() {
        std::vector<float> xs;
        for (const auto* wheel : {&Car().FrontLeftTyreCollider, &Car().FrontRightTyreCollider,
                                  &Car().RearLeftTyreCollider, &Car().RearRightTyreCollider})
            xs.push_back((*wheel)->Owner().LocalPosition().x);
        return xs;
    }
    static float Steering() { return SuspensionTuningUtility::GetMaximumSteeringAngle(&Car()); }
};

TEST_F(Suspension, TuningAnUnselectedCarMovesOnlyItsRearWheelsAndResetRestoresIt) {
    OpenMenuWithReferenceCar();
    game.Tap("Garage");
    game.Tap("Car 0");
    const float referenceSteering = Steering();
    game.Tap("Car 3");  // owned, but not the selected car
    game.Advance(0.3);
    // Taken once car 3 has spawned; read earlier, these would be the positions of car 0.
    const std::vector<float> stock = WheelXs();
    const float stockSteering = Steering();
    OpenSuspension();
    EXPECT_FALSE(game.CanTap(OnSuspension("Stiffness Line/Stiffness")));  // from the stages

    game.Tap(OnSuspension("Axles/Rear"));
    EXPECT_TRUE(game.Sees(OnSuspension("Axles/Rear On")));
    EXPECT_FALSE(game.Sees(OnSuspension("Axles/Both On")));
    Slide("Offset Line/Offset", 0.05f);
    Slide("Steering Line/Steering", 50.0f);
    EXPECT_EQ(game.Read(OnSuspension("Offset Line/Value")), "0.05");
    EXPECT_EQ(game.Read(OnSuspension("Steering Line/Value")), "50.0");
    const std::vector<float> tuned = WheelXs();
    // The front wheels are compared exactly because the rear filter must leave them untouched.
    EXPECT_EQ(tuned[0], stock[0]);
    EXPECT_EQ(tuned[1], stock[1]);
    // A positive offset moves both wheels outwards: left ones towards smaller x and right ones
    // towards larger x. A left wheel at -0.80 would go to -0.85, and a right one at 0.80 to 0.85.
    EXPECT_NEAR(tuned[2], stock[2] - 0.05f, 1e-4f);
    EXPECT_NEAR(tuned[3], stock[3] + 0.05f, 1e-4f);
    EXPECT_EQ(Steering(), 50.0f);

    // Another car keeps its own lock, and this one keeps its tuning when it comes back.
    game.Tap("Tuning Screen/Suspension Screen/Header/Back");
    game.Tap("Tuning Screen/Categories/Header/Back");
    game.Tap("Car 0");
    game.Advance(0.3);
    // Car 3 was just set to 50 degrees, so a steering limit shared between cars would show up
    // here.
    EXPECT_EQ(Steering(), referenceSteering);
    game.Tap("Car 3");
    game.Advance(0.3);
    EXPECT_NEAR(WheelXs()[3], stock[3] + 0.05f, 1e-4f);
    EXPECT_EQ(Steering(), 50.0f);

    OpenSuspension();
    game.Tap(OnSuspension("Reset"));
    // The comparison is exact, so the reset has to bring back the stock positions themselves.
    // Adding 0.05 and taking it off again could leave a rounding error.
    EXPECT_EQ(WheelXs(), stock);
    EXPECT_EQ(Steering(), stockSteering);
    EXPECT_EQ(game.Read(OnSuspension("Offset Line/Value")), "0.00");
    Restart();
    game.Tap("Garage");
    // Car 3 was never the selected car, so it must be picked again after the restart. Its stock
    // wheels then show that the reset was saved.
    game.Tap("Car 3");
    game.Advance(0.3);
    EXPECT_EQ(WheelXs(), stock);
}

TEST_F(Suspension, TheFrontFilterShowsAndChangesTheFrontAxleOnly) {
    OpenMenuWithReferenceCar();
    game.Tap("Garage");
    game.Tap("Car 3");
    game.Advance(0.3);
    // Kept from before the filter is used, both to show that the rear axle doesn't move and to
    // work out its text at the end.
    const float rearCamber = Car().RearLeftTyreCollider->camber;
    OpenSuspension();
    EXPECT_EQ(game.Read(OnSuspension("Travel Line/Caption")), "Suspension travel");
    game.Tap(OnSuspension("Axles/Front"));
    Slide("Incline Line/Incline", -4.0f);
    EXPECT_EQ(Car().FrontRightTyreCollider->camber, -4.0f);
    EXPECT_EQ(Car().RearLeftTyreCollider->camber, rearCamber);
    EXPECT_EQ(game.Read(OnSuspension("Incline Line/Value")), "-4.0");
    // In tenths this is -42.5, which goes to the even -42 and reads -4.2; rounding halves away
    // from zero would give -4.3.
    Slide("Incline Line/Incline", -4.25f);  // a half at the last digit goes to the even one
    EXPECT_EQ(game.Read(OnSuspension("Incline Line/Value")), "-4.2");
    // Changing the filter must show the rear axle's own camber and not the value just set for the
    // front. The expected text is rounded in the same way: a camber of -1.25 would read -1.2.
    game.Tap(OnSuspension("Axles/Rear"));
    EXPECT_EQ(game.Read(OnSuspension("Incline Line/Value")),
              engine::FormatNumber(engine::RoundHalfEven(rearCamber * 10.0) / 10.0, "0.0"));
}

}  // namespace
}  // namespace Tarmavion
