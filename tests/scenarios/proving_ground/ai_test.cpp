/*
 * Lets the computer-driven cars of the proving ground run on their own and judges them by
 * position, speed and whether they reverse. Each test picks a driver by the name of its object,
 * changes the scene or the driver's settings, and then advances the game until a condition holds
 * or the time runs out. The conditions are polled as the game advances, and some also gather
 * measurements as they go. The lap is driven under two behavior presets, the other tests under the
 * one the fixture sets.
 */
#include "engine/physics/collider.h"
#include "proving_ground_test.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/lamps/police_siren.h"
#include "vehicle_sim/trailer/truck_trailer.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Driver = Traxvel_AICarController;
using AiDriving = ProvingGround;

class AiLapping : public ProvingGround, public testing::WithParamInterface<int> {};
// Range leaves out its end, so the presets are 0 and 1.
INSTANTIATE_TEST_SUITE_P(EachPreset, AiLapping, testing::Range(0, 2));

TEST_P(AiLapping, TheCarAndTheTruckKeepToTheirRoadsAndMindTheBrakeZone) {
    Traxvel::SetBehavior(GetParam());
    Driver &racer = Named<Driver>("AI Car"), &trucker = Named<Driver>("Truck");
    const Car& racerCar = *racer.CarController();
    const Vec3 zone = Scenes::FindObject("Brake Zone")->Position();
    // The racer is told to stop after its lap, so a low speed together with lap 1 marks the finish
    // and not the standing start. The truck gets no such order and may be on a later lap by then.
    racer.stopAfterLap = true;
    racer.stopLap = 1;

    float topSpeed = 0.0f, speedInZone = 0.0f;
    int frames = 0, framesOffRoad = 0;
    // Each poll also takes the measurements, so frames counts polls and the two speeds are the
    // highest seen at any poll.
    const auto lapped = [&] {
        topSpeed = std::max(topSpeed, racerCar.speed);
        if (Distance(racer.Owner().Position(), zone) < 12.0f)
            speedInZone = std::max(speedInZone, racerCar.speed);
        ++frames;
        for (Driver* driver : {&racer, &trucker}) {
            // Any ground index but 0 counts as off the road. Both vehicles add to the same sum, so
            // one poll can add two.
            framesOffRoad += driver->CarController()->RearLeftTyreCollider->groundIndex != 0;
        }
        return racer.lap == 1 && trucker.lap >= 1 && racerCar.speed < 1.0f;
    };
    ASSERT_TRUE(game.AdvanceUntil(lapped, 120.0));
    EXPECT_NEAR(topSpeed, 85.0f, 16.0f);
    EXPECT_NEAR(speedInZone, 35.0f, 6.0f);
    // Over 3000 polls, the two vehicles together must stay below 150 wheel readings off the road.
    EXPECT_LT(framesOffRoad, frames / 20);

    const Object& trailer = Named<Traxvel_TruckTrailer>("Truck Trailer").Owner();
    EXPECT_LT(Distance(trailer.Position(), trucker.Owner().Position()), 4.0f);
    // An up vector with y above 0.95 leans less than about 18 degrees.
    EXPECT_GT(trailer.Up().y, 0.95f);
}

TEST_F(AiDriving, ACarThatIsStuckBacksOutAndDrivesOn) {
    game.frameSeconds = 1.0 / 144.0;
    Driver& driver = Named<Driver>("AI Car");
    const Object& self = driver.Owner();
    Object& block = Object::Create("Block");
    // The block is 3 m wide and sits 1.2 m to the right, so it covers -0.3 to 2.7 m across the
    // car's path and leaves the left side open.
    block.SetWorldPose({self.TransformPoint({1.2f, 1.0f, 3.0f}), self.Rotation()});
    block.Add<BoxCollider>(Vec3(3.0f, 2.0f, 1.0f));

    ASSERT_TRUE(game.AdvanceUntil([&] { return driver.IsReversing(); }, 5.0));
    // The reversing flag alone could be set while the car stands still, so real backward speed is
    // asked for too.
    EXPECT_TRUE(
        game.AdvanceUntil([&] { return driver.CarController()->ForwardVelocity() < -1.5f; }, 2.5));
    EXPECT_TRUE(game.AdvanceUntil([&] { return driver.currentWaypointIndex >= 3; }, 40.0));
}

/// A wall straight across its way, which the rays ahead see alike on both sides.
TEST_F(AiDriving, ACarFacingAWallHeadOnBacksOffAndGoesRoundIt) {
    Driver& driver = Named<Driver>("AI Car");
    const Object& self = driver.Owner();
    Object& wall = Object::Create("Wall");
    wall.SetWorldPose({self.TransformPoint({0.0f, 1.0f, 8.0f}), self.Rotation()});
    wall.Add<BoxCollider>(Vec3(5.0f, 2.0f, 1.0f));

    int pushes = 0;
    bool touching = false;
    const auto past = [&] {
        // The wall took the car's rotation, so in the wall's frame the car starts at z -8 and is
        // past it at z 2.
        const Vec3 there = wall.InverseTransformPoint(self.Position());
        const bool now = there.z > -3.6f && std::abs(there.x) < 3.5f;
        // Counts arrivals at the wall, not polls spent there: readings of no, yes, yes, no, yes
        // make two pushes. The exchange runs only when the car is near, so the next line has to
        // clear the flag when it leaves.
        pushes += now && !std::exchange(touching, now);
        touching = now;
        return there.z > 2.0f;
    };
    EXPECT_TRUE(game.AdvanceUntil(past, 40.0));
    EXPECT_LE(pushes, 2);
}

TEST_F(AiDriving, ThePoliceCarWaitsInTheDarkAndChasesANearbyPlayerWithItsLampsFlashing) {
    Driver& officer = Named<Driver>("Police Car");
    const auto& siren = Named<Traxvel_PoliceSiren>("Police Car");
    const Vec3 post = officer.Owner().Position();
    game.Advance(2.0);
    EXPECT_LT(Distance(officer.Owner().Position(), post), 0.2f);
    EXPECT_EQ(Lit(officer.Owner(), Traxvel_Light::LightType::External), "");

    Put(*car, Flat(post) + Vec3(10.0f, 0.0f, 70.0f));
    // The two colors need not shine in the same frame, so each flag stays set once its lamp has
    // been bright.
    bool red = false, blue = false;
    EXPECT_TRUE(game.AdvanceUntil(
        [&] {
            red |= siren.redLights[0]->intensity > 0.9f;
            blue |= siren.blueLights[0]->intensity > 0.9f;
            return Distance(officer.Owner().Position(), Position()) < 6.0f;
        },
        20.0));
    EXPECT_TRUE(red && blue);
}

TEST_F(AiDriving, AFollowerStopsShortOfItsTargetAndDoesNotThinkItselfStuck) {
    Driver& follower = Named<Driver>("Police Car");
    follower.navigationMode = Driver::NavigationMode::FollowTarget;
    Put(*car, Flat(follower.Owner().TransformPoint(Axis::Forward * 70.0f)));
    // Fifteen seconds are for closing in from 70 m; the five after that watch a car that should be
    // standing still by choice.
    game.Advance(15.0);
    EXPECT_FALSE(game.AdvanceUntil([&] { return follower.IsReversing(); }, 5.0));
    // Any gap from 8 to 30 m passes.
    EXPECT_NEAR(Distance(follower.Owner().Position(), Position()), 19.0f, 11.0f);
}

TEST_F(AiDriving, ADriverWithoutARouteSaysSoAndParks) {
    Driver& driver = Named<Driver>("AI Car");
    // The empty route has to come before the missing container, since clearing needs the
    // container. Each case has its own error message, and both are expected below.
    driver.waypointsContainer->waypoints.clear();
    game.Frames(3);
    driver.waypointsContainer = nullptr;
    game.Frames(3);
    EXPECT_EQ(driver.CarController()->handbrakeSignal, 1.0f);
    support::ExpectError("Waypoints Container Doesn't Have Any Waypoints!");
    support::ExpectError("Waypoints Container Couldn't Found!");
}

}  // namespace
}  // namespace Tarmavion
