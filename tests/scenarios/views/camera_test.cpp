#include "engine/render/camera.h"
#include "scenarios/shell/shell_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Mode = Traxvel_Camera::CameraMode;

class DrivingCamera : public ShellTest {
protected:
    void SetUp() override {
        Start(SceneNames::City);
        game.Advance(1.0);
    }

    static Object& Car() { return TarmavionVehicleRuntime::ActiveVehicle()->Owner(); }
    /// Where the player looks from, in the car's axes.
    static Vec3 Eye() { return Car().InverseTransformPoint(Camera::Main()->Owner().Position()); }
};

TEST_F(DrivingCamera, TheKeyStepsThroughTheModesAndBackBehindTheCar) {
    for (const Mode mode :
         {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}) {
        game.Press(Key::C);
        game.Advance(0.5);
        EXPECT_EQ(Traxvel_Camera::Active()->camMode, mode);
    }
    EXPECT_LT(Eye().z, -3.0f);
}

TEST_F(DrivingCamera, ItOutlivesACarThatIsReplacedWhileItSitsInside) {
    game.Press(Key::C);
    Object& old = Car();
    Traxvel::ProduceTraxvel(*TarmavionVehicleRoster::TryGet(3),
                            old.TransformPoint(Axis::Forward * 10.0f), old.Rotation(), true, true,
                            true);
    old.Destroy();
    game.Advance(1.0);
    ASSERT_TRUE(Traxvel_Camera::Active());
    EXPECT_EQ(Traxvel_Camera::Active()->camMode, Mode::FPS);
    EXPECT_LT(Length(Eye()), 2.0f);
}

TEST_F(DrivingCamera, ItStaysBeforeAWallBehindTheCar) {
    Scenes::Active()
        .Top()
        .AddChild("Wall", Car().TransformPoint(Axis::Back * 3.5f), Car().Rotation())
        .Add<BoxCollider>(Vec3(20.0f, 20.0f, 1.0f));
    game.Advance(0.5);
    EXPECT_GT(Eye().z, -3.0f);

    Traxvel_Camera::Active()->pivot->SetLocalPosition(Axis::Back);  // as a crash shakes it
    game.Frames();
    EXPECT_GT(Eye().z, -3.0f);
}

TEST_F(DrivingCamera, TheCarDoesNotJudderOnTheScreenAt200) {
    GoTo("ProvingGround");
    const auto place = [] { return Vec2(Camera::Main()->WorldToScreen(Car().Position())); };
    game.Hold(Key::W);
    ASSERT_TRUE(game.AdvanceUntil(
        [] { return TarmavionVehicleRuntime::ActiveVehicle()->speed > 200.0f; }, 60.0));
    for (const double rate : {30.0, 60.0, 144.0}) {
        game.frameSeconds = 1.0 / rate;
        game.Advance(0.3);
        for (int frame = 0; frame < 40; ++frame) {
            const Vec2 before = place();
            game.Frames();
            EXPECT_LT(Distance(place(), before), 0.5f) << "pixels at " << rate;
        }
    }
}

}  // namespace
}  // namespace Tarmavion
