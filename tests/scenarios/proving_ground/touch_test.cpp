/*
 * Drives the car by fingers and tilt alone, through each of the touch control schemes. The helpers
 * place or lift a finger at a control found by its name on the screen, then run two frames so that
 * the controls can take it in. Results are read from the shared touch inputs and from the car's
 * own motion. A finger stays down until it is lifted, so tests must let go before reusing a thumb.
 */
#include "engine/ui/graphics/image.h"
#include "proving_ground_test.h"
#include "vehicle_sim/touch/mobile_buttons.h"
#include "vehicle_sim/touch/ui_steering_wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Scheme = Traxvel_Settings::MobileController;

constexpr int leftThumb = 0, rightThumb = 1, thirdFinger = 2;

class TouchDriving : public ProvingGround {
protected:
    // Asked for anew at each use, because the controls move with the scheme and the window size.
    static Rect Area(std::string_view path) { return Named<ui::Box>(path).ScreenRect(); }
    static const Traxvel_Inputs& Record() { return Traxvel_MobileButtons::mobileInputs(); }

    void Choose(Scheme scheme) {
        Traxvel::SetMobileController(scheme);
        game.Frames(2);
    }

    void Touch(int finger, Vec2 point) {
        InputFeed::PlaceFinger(finger, point);
        game.Frames(2);
    }

    void Lift(int finger) {
        InputFeed::LiftFinger(finger);
        game.Frames(2);
    }

    /// From the top of the wheel, clockwise.
    void TurnWheel(int degrees) {
        const Vec2 hub = Area("Steering Wheel/Wheel").Center();
        // Angle 0 is straight above the hub and 90 is 100 pixels to its right. The small steps
        // matter: a finger put straight at 270 would be in the same place as after a quarter turn
        // to the left. With 0 degrees there is a single touch. The finger is left down.
        for (int angle = 0; angle <= degrees; angle += 15) {
            Touch(leftThumb,
                  hub + 100.0f * Vec2(std::sin(angle * DegToRad), std::cos(angle * DegToRad)));
        }
    }

    void SteerRight(Scheme scheme) {
        switch (scheme) {
            case Scheme::TouchScreen: return Touch(leftThumb, Area("Steer Right").Center());
            // Tilt uses no finger, so lifting the thumb does not undo it; the test has to set the
            // tilt back itself.
            case Scheme::Gyro: return InputFeed::SetTilt({0.4f, -0.9f, 0.0f});
            case Scheme::SteeringWheel: return TurnWheel(120);
            case Scheme::Joystick:
                // The stick is first touched at its center and then dragged, so the 300 pixels
                // count as a pull to the right.
                Touch(leftThumb, Area("Joystick").Center());
                return Touch(leftThumb, Area("Joystick").Center() + Vec2(300.0f, 0.0f));
        }
    }
};

TEST_F(TouchDriving, EachSchemeSteersAndAcceleratesAtOnceAndThenBrakes) {
    for (const Scheme scheme :
         {Scheme::Gyro, Scheme::SteeringWheel, Scheme::Joystick, Scheme::TouchScreen}) {
        SCOPED_TRACE(NameOf(scheme));
        Choose(scheme);
        // The window is 1280 by 720 for the tilt scheme, 1600 by 900 for the joystick and 1600 by
        // 720 for the other two, so the layout has to hold at each shape.
        game.Resize(scheme == Scheme::Gyro ? 1280 : 1600, scheme == Scheme::Joystick ? 900 : 720);
        Put(*car, Places::SkidPad);
        game.Frames(2);

        Touch(rightThumb, Area("Touch Controls/Gas").Center());
        SteerRight(scheme);
        // The car is set down facing +z, where this is 0; above 0.9 it has turned right by more
        // than about 64 degrees.
        EXPECT_TRUE(game.AdvanceUntil([&] { return car->Owner().Forward().x > 0.9f; }, 5.0));
        EXPECT_GT(car->speed, 12.0f);
        EXPECT_GT(Record().steerSignal, 0.7f);

        Lift(rightThumb);
        Lift(leftThumb);
        InputFeed::SetTilt(Axis::Down);
        const Vec2 brake = Area("Touch Controls/Brake").Center();
        // Only the tilt scheme has its brake at the left edge, as no thumb is needed there for
        // steering.
        EXPECT_EQ(brake.x < 400.0f, scheme == Scheme::Gyro);
        Touch(rightThumb, brake);
        EXPECT_TRUE(game.AdvanceUntil([&] { return car->speed < 4.0f; }, 2.0));
        Lift(rightThumb);
        game.Advance(1.0);
        EXPECT_NEAR(Record().steerSignal, 0.0f, 0.01f);
    }
}

TEST_F(TouchDriving, TheWheelStopsAtFullLockAndIsNotLeftHeldByATap) {
    Choose(Scheme::SteeringWheel);
    TurnWheel(75);
    EXPECT_NEAR(Record().steerSignal, 0.5f, 0.11f);
    Lift(leftThumb);
    game.Advance(0.5);
    // This is well past full lock, so the signal must stop at exactly 1.
    TurnWheel(270);
    EXPECT_EQ(Record().steerSignal, 1.0f);
    Lift(leftThumb);

    // A tap without any turn must still let go of the wheel when the finger lifts.
    TurnWheel(0);
    Lift(leftThumb);
    EXPECT_FALSE(Named<Traxvel_UISteeringWheelController>("Steering Wheel").IsPressed());
}

TEST_F(TouchDriving, APositionPedalFollowsTheHeightOfTheFingerThatHoldsIt) {
    Traxvel_MobileButtons::SetPositionPedals(true);
    const Rect gas = Area("Touch Controls/Gas");
    // Height 0 is the lower edge of the pedal and 1 the upper.
    const auto at = [&](float height) { return Vec2(gas.Center().x, gas.y + gas.height * height); };

    // The lowest touch already gives 0.2 and 0.7 of the height gives full throttle. Between them
    // the curve is not straight: 0.35 gives 0.4, where a line would give 0.6. It comes last
    // because the checks below build on its 0.4.
    for (const auto& [height, throttle] :
         {std::pair{0.0f, 0.2f}, {0.7f, 1.0f}, {0.95f, 1.0f}, {0.35f, 0.4f}}) {
        Touch(rightThumb, at(height));
        EXPECT_NEAR(Record().throttleSignal, throttle, 0.01f) << height;
    }
    EXPECT_NEAR(Named<ui::Image>("Gas/Pedal Fill").fillAmount, 0.4f, 0.01f);

    // A second finger higher up must not take over the pedal. When the first one lifts, the
    // throttle drops to 0 although the second is still there.
    Touch(thirdFinger, at(0.9f));
    EXPECT_NEAR(Record().throttleSignal, 0.4f, 0.01f);
    Lift(rightThumb);
    EXPECT_EQ(Record().throttleSignal, 0.0f);
}

TEST_F(TouchDriving, NitrousOpensTheThrottleAndShowsOnlyOnACarThatHasIt) {
    for (const auto& [scheme, name] : {std::pair{Scheme::SteeringWheel, "Wheel Nitrous"},
                                       {Scheme::TouchScreen, "Touch Controls/Nitrous"}}) {
        Choose(scheme);
        Touch(rightThumb, Area(name).Center());
        game.Advance(0.2);
        EXPECT_EQ(Record().boostSignal, 1.0f);
        // The gas pedal is not touched here, so the full throttle comes from the nitrous button
        // alone.
        EXPECT_EQ(Record().throttleSignal, 1.0f);
        Lift(rightThumb);
    }
    car->txUseNOS = false;
    game.Frames();
    EXPECT_FALSE(Scenes::FindObject("Touch Controls/Nitrous")->ActiveInHierarchy());
    EXPECT_FALSE(Scenes::FindObject("Wheel Nitrous")->ActiveInHierarchy());
}

TEST_F(TouchDriving, LosingFocusLetsGoOfThePedals) {
    Touch(rightThumb, Area("Touch Controls/Gas").Center());
    game.Advance(0.2);
    ASSERT_EQ(Record().throttleSignal, 1.0f);
    // The thumb is still on the pedal, so the loss of focus alone has to clear the throttle.
    World::Current().SetFocused(false);
    game.Frames();
    EXPECT_EQ(Record().throttleSignal, 0.0f);
}

}  // namespace
}  // namespace Tarmavion
