/*
 * Drives cars and a walker along point routes in a live scene and checks distance and speed as
 * time runs. The fixture stands each mover, with its body and box, on its first route point, and
 * the tests step the world until a condition holds or a time budget runs out. Travelled() is a
 * place along the route and not a sum of metres driven, so it falls on the way back and starts
 * again on a loop.
 */
#include "modes/training/parking_route_mover.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class RouteMover : public support::WorldTest {
protected:
    // Checks before each frame, so a condition that already holds costs no time. The budget counts
    // sixty frames to the second: 5 s gives up after 300.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    ParkingRouteMover& Mover(std::string name, std::vector<Vec3> points, std::vector<float> pauses,
                             float speed, bool loop, bool walker = false) {
        Object& object = Object::Create(std::move(name));
        // The list is read here, before the callback moves it away, so it needs at least one
        // point.
        object.SetWorldPose({points.front(), {}});
        object.Add<RigidBody>();
        object.Add<BoxCollider>(walker ? Vec3(0.6f, 1.8f, 0.6f) : Vec3(1.8f, 1.4f, 4.2f),
                                Vec3(0, 0.9f, 0));
        Animator* animator = walker ? &object.Add<Animator>() : nullptr;
        return object.AddWith<ParkingRouteMover>([&](ParkingRouteMover& mover) {
            mover.Configure(std::move(points), std::move(pauses), speed, loop, 0.0f,
                            Vec3(1.4f, 0.8f, 2.2f), animator);
        });
    }
};

TEST_F(RouteMover, ACarBrakesForItsStopCreepsOntoItWaitsAndGoesOn) {
    ParkingRouteMover& car = Mover("Car", {{0, 0, 0}, {0, 0, 30}, {0, 0, 60}}, {0, 2, 0}, 8, false);
    Frames(1);
    EXPECT_TRUE(car.Owner().Get<RigidBody>()->IsKinematic());
    ASSERT_TRUE(AdvanceUntil([&] { return car.Travelled() >= 28.0f; }, 20.0));
    // Two metres short of the stop a car that brakes at 4 m/s/s goes at most 4 m/s.
    EXPECT_LT(car.CurrentSpeed(), 4.3f);
    ASSERT_TRUE(AdvanceUntil([&] { return car.Travelled() >= 30.0f; }, 5.0));
    EXPECT_EQ(car.CurrentSpeed(), 0.0f);
    // 1.5 s lies inside the 2 s pause; the next 1.5 s brings the wait to 3 s, past its end.
    Advance(1.5);
    EXPECT_FLOAT_EQ(car.Travelled(), 30.0f);
    Advance(1.5);
    EXPECT_GT(car.Travelled(), 30.0f);
}

TEST_F(RouteMover, APedestrianInFrontStopsACarButAParkedKinematicPropDoesNot) {
    Object& prop = Object::Create("Prop");
    prop.SetWorldPose({{0, 0, 8}, {}});
    prop.Add<RigidBody>().SetKinematic(true);
    prop.Add<BoxCollider>(Vec3(2, 1.5f, 1));
    Mover("Walker", {{0, 0, 20}}, {}, 1.3f, false, true);  // stands where it is put
    ParkingRouteMover& car = Mover("Car", {{0, 0, 0}, {0, 0, 60}}, {}, 5, false);
    // Beyond 10 m the car has driven through the prop at z = 8, which is kinematic too but has no
    // mover.
    ASSERT_TRUE(AdvanceUntil([&] { return car.Travelled() > 10.0f; }, 10.0));
    Advance(6.0);
    // Half of the 4.2 m car is 2.1 m, so its nose must stay short of the walker's centre.
    EXPECT_LT(car.Travelled(), 20.0f - 2.1f);
    EXPECT_EQ(car.CurrentSpeed(), 0.0f);
}

TEST_F(RouteMover, AThereAndBackRouteTurnsFromAStandstillAndALoopRunsOn) {
    ParkingRouteMover& shuttle = Mover("Shuttle", {{0, 0, 0}, {0, 0, 10}}, {}, 4, false);
    ParkingRouteMover& round = Mover("Round", {{20, 0, 0}, {20, 0, 10}, {30, 0, 5}}, {}, 4, true);
    ASSERT_TRUE(AdvanceUntil([&] { return shuttle.Travelled() >= 10.0f; }, 10.0));
    EXPECT_EQ(shuttle.CurrentSpeed(), 0.0f);
    Advance(2.0);
    EXPECT_LT(shuttle.Travelled(), 10.0f);
    EXPECT_LT(glm::dot(shuttle.Owner().Forward(), Axis::Forward), -0.9f);  // nose first back
    // By now the round car has left its first 5 m behind, so a low reading at full speed means a
    // new lap of about 32.4 m.
    ASSERT_TRUE(AdvanceUntil(
        [&] { return round.Travelled() < 5.0f && round.CurrentSpeed() > 3.9f; }, 20.0));
}

TEST_F(RouteMover, ARouteOfOnePointOrNoLengthNeverMoves) {
    ParkingRouteMover& lone = Mover("Lone", {{3, 0, 3}}, {}, 4, true);
    ParkingRouteMover& flat = Mover("Flat", {{5, 0, 5}, {5, 0, 5}}, {}, 4, true);
    Advance(3.0);
    EXPECT_EQ(lone.Travelled(), 0.0f);
    EXPECT_EQ(flat.Travelled(), 0.0f);
    // An exact match also rules out NaN from dividing by a route length of zero, since NaN equals
    // nothing.
    EXPECT_EQ(flat.Owner().Position(), Vec3(5, 0, 5));
}

}  // namespace
}  // namespace Tarmavion
