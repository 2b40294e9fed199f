/*
 * Tests how a car's impact sensor turns collisions into reported severities. Hit builds a
 * collision with one contact and hands it straight to the sensor, whose bound callback appends to
 * a list, and the tests count that list as time is advanced by hand.
 */
#include "career/parking/career_parking_impact.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

/// A car body's impact sensor, fed collisions by hand.
class Knocks : public support::WorldTest {
protected:
    void SetUp() override {
        impact.Bind([this](float severity) { reported.push_back(severity); });
    }
    Collider& Thing() { return Object::Create("Thing").Add<BoxCollider>(Vec3(1)); }
    // The collision only points at the contact, which lives on this stack frame, so it is good for
    // the length of the call.
    void Hit(Collider& other, Vec3 velocity, Vec3 normal = {1, 0, 0}) {
        const ContactPoint contact{{}, normal, 0.0f};
        Collision collision{.collider = &other, .thisCollider = &own, .relativeVelocity = velocity};
        collision.contacts = {&contact, 1};
        impact.OnCollisionEnter(collision);
    }

    // The car must be declared before the two references below, which are set up from it in order
    // of declaration.
    Object& car = Object::Create("Car");
    Collider& own = car.Add<BoxCollider>(Vec3(2, 1, 4));
    CareerParkingImpact& impact = car.Add<CareerParkingImpact>();
    std::vector<float> reported;
};

TEST_F(Knocks, OnlySidewaysHitsHardEnoughCountAndScrapingReportsTwiceASecond) {
    Collider& wall = Thing();
    Hit(wall, {0.6f, 0, 0});                 // too soft
    Hit(wall, {0, -3, 0}, {0, 1, 0});        // the ground
    Hit(wall, {-2, 0, 5}, {0.6f, 0, 0.8f});  // along the normal: |-1.2 + 4| = 2.8
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 2.8f, 1e-5f);

    Advance(0.3);
    Hit(wall, {4, 0, 0});  // the same wall within half a second
    // Another collider has its own interval, so this one reports at once, although the wall was
    // just held back.
    Hit(Thing(), {4, 0, 0});
    EXPECT_EQ(reported.size(), 2u);
    Advance(0.3);
    // It is 0.6 s since the wall last reported but only 0.3 s since its ignored hit, so an ignored
    // hit does not restart the wait.
    Hit(wall, {4, 0, 0});
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(Knocks, TheMemoryRecyclesItsOldestEntriesAndUnbindingSilencesIt) {
    Collider& first = Thing();
    Hit(first, {1, 0, 0});
    for (int i = 0; i < CareerParkingImpact::ContactCacheSize; ++i) Hit(Thing(), {1, 0, 0});
    Hit(first, {1, 0, 0});  // forgotten: the 33rd thing took its entry
    // The count is the first hit, one for each new thing, and the first again. No time passes in
    // between, so only a lost entry lets it report twice.
    EXPECT_EQ(reported.size(), CareerParkingImpact::ContactCacheSize + 2u);

    impact.Unbind();
    // A second is long enough for the wall's wait to end, so the silence comes from Unbind alone.
    Advance(1.0);
    Hit(first, {5, 0, 0});
    EXPECT_EQ(reported.size(), CareerParkingImpact::ContactCacheSize + 2u);
}

}  // namespace
}  // namespace Tarmavion::Career
