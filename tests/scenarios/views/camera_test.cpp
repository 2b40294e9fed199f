/*
 * Checks the driving camera in the live City and ProvingGround scenes, mostly by where it puts the
 * eye. Positions are turned into the car's axes, where negative z is behind the car, so the limits
 * hold wherever the car stands or heads. The fixture starts the scene and lets the view settle;
 * the tests then change the mode, the screen size, the car or the walls, let time pass and measure
 * again. The helpers look up camera and car afresh on each call, so they keep working after a car
 * is replaced.
 */
#include "engine/render/camera.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "scenarios/shell/shell_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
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

    /// How far the deepest corner of the near plane lies past a wall, in metres.
    static float CutIntoWalls() {
        const Camera& camera = *Camera::Main();
        const Object& eye = camera.Owner();
        // Half the near plane's height, from half the vertical angle: a near clip of 0.1 and a
        // view of 60 degrees give 0.1 × tan 30° ≈ 0.058, and the aspect widens that sideways.
        const float halfHeight = camera.nearClip * std::tan(camera.fieldOfView * DegToRad / 2);
        float deepest = 0.0f;
        for (const Vec2& side : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
            // The ray runs from the eye to one corner and no further, so a hit means that a
            // surface lies in front of that corner. With the corner 0.35 m away and a wall at 0.30
            // m, the cut is 0.05 m.
            const Vec3 reach = eye.TransformDirection(
                Vec3(side * Vec2(halfHeight * camera.Aspect(), halfHeight), camera.nearClip));
            std::array<RaycastHit, 8> hits;
            const int count = Physics::RaycastAll(eye.Position(), Normalized(reach), Length(reach),
                                                  hits, {Layers::All, Triggers::Ignore});
            for (const RaycastHit& hit : std::span(hits).first(count)) {
                if (!hit.collider->Owner().IsWithin(Car()))
                    deepest = std::max(deepest, Length(reach) - hit.distance);
            }
        }
        return deepest;
    }
};

class DrivingCameraDrawing : public DrivingCamera {
protected:
    /// The spread of a picture's brightness: near 0 for a flat fill, a blank sky or a wall.
    static float Spread(const Texture& picture) {
        float sum = 0.0f, squares = 0.0f;
        int count = 0;
        for (int y = 0; y < picture.Height(); y += 8) {
            for (int x = 0; x < picture.Width(); x += 8) {
                const Color pixel = picture.GetPixel(x, y);
                const float light = 0.3f * pixel.r + 0.6f * pixel.g + 0.1f * pixel.b;
                sum += light;
                squares += light * light;
                ++count;
            }
        }
        const float mean = sum / count;
        // The standard deviation, as the mean of the squares less the square of the mean: half
        // black and half white gives 0.5 − 0.25, whose root is 0.5. Rounding on a flat picture can
        // take the difference just below zero, hence the floor before the root.
        return std::sqrt(std::max(squares / count - mean * mean, 0.0f));
    }

    /// Whether the middle of the car is in the picture with nothing between it and the eye.
    static bool CarInSight() {
        const Camera& camera = *Camera::Main();
        const Vec3 middle = Car().TransformPoint(Axis::Up * 0.7f);
        const Vec3 place = camera.WorldToScreen(middle);
        const Vec2 size = Screen::Size();
        // A point behind the eye can still project to coordinates inside the screen, so its depth
        // is tested as well as its place.
        if (place.z <= 0.0f || place.x < 0 || place.y < 0 || place.x > size.x || place.y > size.y)
            return false;
        const Vec3 eye = camera.Owner().Position(), toCar = middle - eye;
        std::array<RaycastHit, 16> hits;
        const int count = Physics::RaycastAll(eye, Normalized(toCar), Length(toCar), hits,
                                              {Layers::All, Triggers::Ignore});
        return std::ranges::none_of(std::span(hits).first(count), [](const RaycastHit& hit) {
            return !hit.collider->Owner().IsWithin(Car());
        });
    }
};

TEST_F(DrivingCameraDrawing, EveryModeShowsTheCarOrRidesOnIt) {
    Graphics& graphics = game.StartDrawing();
    // The game starts in TPS, so the first press gives FPS and the sixth comes round to TPS again.
    for (const Mode mode :
         {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}) {
        game.Press(Key::C);
        game.Advance(1.0);
        ASSERT_EQ(Traxvel_Camera::Active()->camMode, mode);
        if (mode == Mode::FPS || mode == Mode::WHEEL) {
            EXPECT_LT(Length(Eye()), 3.0f) << "the eye rides on the car in mode " << int(mode);
        } else {
            EXPECT_TRUE(CarInSight()) << "in mode " << int(mode);
        }
        EXPECT_GT(Spread(*graphics.ReadScreen()), 0.12f) << "in mode " << int(mode);
    }
}

TEST_F(DrivingCamera, TheKeyStepsThroughTheModesAndBackBehindTheCar) {
    for (const Mode mode :
         {Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP, Mode::TPS}) {
        game.Press(Key::C);
        game.Advance(0.5);
        EXPECT_EQ(Traxvel_Camera::Active()->camMode, mode);
    }
    EXPECT_LT(Eye().z, -3.0f);
}

TEST_F(DrivingCamera, FromTheDriversSeatTheScreensGaugesMakeWayForTheCarsOwn) {
    const auto gauges = [] { return Scenes::FindObject("Instruments")->Get<ui::CanvasGroup>(); };
    EXPECT_EQ(gauges()->alpha, 1.0f);
    game.Press(Key::C);
    game.Advance(0.5);
    ASSERT_EQ(Traxvel_Camera::Active()->camMode, Mode::FPS);
    EXPECT_EQ(gauges()->alpha, 0.0f);
    game.Press(Key::C);
    game.Advance(0.5);
    EXPECT_EQ(gauges()->alpha, 1.0f);
}

TEST_F(DrivingCamera, FromTheDriversSeatTheCarsOwnScreenShowsThroughThePedalsOverIt) {
    const auto alpha = [](const char* control) {
        return Scenes::FindObject(std::string("Touch Controls/") + control)
            ->Get<ui::CanvasGroup>()
            ->alpha;
    };
    // On a wide phone the screen sits clear of the pedals; on a laptop the brake covers it.
    for (const auto& [width, height, covered] :
         {std::tuple{1280, 720, true}, {2400, 1080, false}}) {
        game.Resize(width, height);
        Traxvel_Camera::Active()->camMode = Mode::FPS;
        game.Advance(0.5);
        EXPECT_EQ(alpha("Brake") < 0.5f, covered) << width << "x" << height;
        EXPECT_EQ(alpha("Steer Left"), 1.0f) << width << "x" << height;
        Traxvel_Camera::Active()->camMode = Mode::TPS;
        game.Advance(0.5);
        EXPECT_EQ(alpha("Brake"), 1.0f) << "behind the car at " << width << "x" << height;
    }
}

TEST_F(DrivingCamera, ItOutlivesACarThatIsReplacedWhileItSitsInside) {
    game.Press(Key::C);
    // Held by reference, because Car() follows the active vehicle and gives the new car after the
    // swap. The new car is made before the old one is destroyed, so the view has one to move to.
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
    // The wall is 1 m thick and centred 3.5 m back, so its near face is at z = −3.0 and the eye
    // must stay in front of that.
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

TEST_F(DrivingCamera, AWallThatPushesTheViewOntoTheCarLiftsItOverTheRoofNotIntoTheBody) {
    // The car's own shell, in its axes: as a crash leaves it backed up to a building.
    const auto* body = Car().Find("Body")->Get<MeshRenderer>();
    const Bounds shell = body->mesh->LocalBounds();
    for (const float gap : {0.05f, 0.3f, 0.6f}) {
        // The wall's near face lies `gap` behind the body's rear: its centre is set a further 0.5
        // m back, half its thickness.
        Object& wall = Scenes::Active().Top().AddChild(
            "Wall", body->Owner().TransformPoint(Axis::Back * (-shell.Min().z + gap + 0.5f)),
            Car().Rotation());
        wall.Add<BoxCollider>(Vec3(20.0f, 20.0f, 1.0f));
        game.Advance(0.5);
        const Camera& camera = *Camera::Main();
        const float halfHeight = camera.nearClip * std::tan(camera.fieldOfView * DegToRad / 2);
        const float reach = Length(Vec3(halfHeight * camera.Aspect(), halfHeight, camera.nearClip));
        const Vec3 eye = body->Owner().InverseTransformPoint(camera.Owner().Position());
        // How far the eye lies outside the shell along each axis, negative when within it. If one
        // axis exceeds `reach`, the distance to a near plane corner, no part of the near plane can
        // touch the box: 0.4 m above the roof with a reach of 0.35 is enough on its own.
        const Vec3 apart = glm::abs(eye - shell.center) - shell.extents;
        EXPECT_TRUE(glm::any(glm::greaterThan(apart, Vec3(reach))))
            << "the eye at " << eye.y << " m up looks through the body, " << gap
            << " m from the wall";
        EXPECT_EQ(CutIntoWalls(), 0.0f) << gap << " m from the wall";
        EXPECT_GT(camera.WorldToScreen(body->Owner().TransformPoint(shell.center)).z, 0.0f);
        // Removed before the next gap, or this nearer wall would still set the limit.
        wall.Destroy();
    }
    game.Advance(0.5);
    EXPECT_LT(Eye().z, -3.0f) << "back behind the car once the wall has gone";
}

TEST_F(DrivingCamera, AWallJustBesideTheViewIsNotSeenThroughAtAnyAspect) {
    struct Case {
        Mode mode;
        float orbit;  ///< degrees, which swing the view from behind out to the car's left
        int width, height;
    };
    for (const auto [mode, orbit, width, height] : {Case{Mode::TPS, 25.0f, 1280, 720},
                                                    {Mode::TPS, 25.0f, 2400, 1080},
                                                    {Mode::TPS, 25.0f, 2520, 1080},
                                                    {Mode::WHEEL, 0.0f, 1280, 720},
                                                    {Mode::WHEEL, 0.0f, 2400, 1080},
                                                    {Mode::WHEEL, 0.0f, 2520, 1080}}) {
        game.Resize(width, height);
        Traxvel_Camera& rig = *Traxvel_Camera::Active();
        rig.camMode = mode;
        rig.orbitX = orbit;
        game.Advance(1.0);
        // The wall runs along the car, and its face comes ever nearer the eye from the left.
        const Vec3 eye = Camera::Main()->Owner().Position(), left = -Car().Right();
        // The wall starts centred on the eye but is moved out before a frame runs. `eye` and
        // `left` are fixed beforehand, so the wall closes in on where the view first stood, not on
        // where it has shifted to.
        Object& wall = Scenes::Active().Top().AddChild("Wall", eye, Car().Rotation());
        wall.Add<BoxCollider>(Vec3(1.0f, 20.0f, 40.0f));
        // The face comes from 0.30 m to 0.02 m in steps of 0.01; a limit of 0.015, between two
        // steps, keeps rounding from changing the number of passes.
        for (float gap = 0.3f; gap > 0.015f; gap -= 0.01f) {
            wall.SetPosition(eye + left * (gap + 0.5f));
            game.Frames(2);
            EXPECT_EQ(rig.camMode, mode);
            EXPECT_EQ(CutIntoWalls(), 0.0f) << width << "x" << height << " in mode " << int(mode)
                                            << ", " << gap << " m from the wall";
        }
        wall.Destroy();
    }
}

TEST_F(DrivingCamera, ATruckHitchingItsTrailerElsewhereLeavesTheViewFittedToTheCar) {
    GoTo("ProvingGround");  // where a truck on the haul road takes up its trailer at the start
    float last = Eye().z, steepest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        game.Frames();
        // The exchange stores the new z and hands back the old, so this is the change over one
        // step of the loop: from −5.0 to −5.2 is 0.2.
        steepest = std::max(steepest, std::abs(Eye().z - std::exchange(last, Eye().z)));
    }
    EXPECT_LT(steepest, 0.5f) << "metres in a frame";
    // The distance must still fit the car alone: an extent of 2.5 m asks for 7.0 m.
    EXPECT_NEAR(Traxvel_Camera::Active()->TPSDistance,
                2.8f * Traxvel_GetBounds::ProcessMaxBoundsExtent(Car()), 0.01f);
}

TEST_F(DrivingCamera, TheCarDoesNotJudderOnTheScreenAt200) {
    GoTo("ProvingGround");
    const auto place = [] { return Vec2(Camera::Main()->WorldToScreen(Car().Position())); };
    game.Hold(Key::W);
    ASSERT_TRUE(game.AdvanceUntil(
        [] { return TarmavionVehicleRuntime::ActiveVehicle()->speed > 200.0f; }, 60.0));
    for (const double rate : {30.0, 60.0, 144.0}) {
        // The frame length changes while W stays held, and 0.3 s is left for the view to settle
        // before movement is measured. A view that trailed the car unevenly would show as a jump
        // in pixels.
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
