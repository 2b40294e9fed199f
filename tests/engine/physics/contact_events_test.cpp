/*
 * Checks how touch events reach both sides of a contact, and how they hold up when bodies rattle,
 * are kinematic or are changed by their own handlers. The tests build bodies with the fixture's
 * helpers, hang a Witness on them, let the world run and then read its counters. A step lasts 0.02
 * s, so Advance(0.3) covers about 15 of them. The onBegin handlers run during such an advance, so
 * what they capture by reference has to outlive it.
 */
#include "physics_test.h"

namespace engine {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, BothSidesLearnOfTheHitAsItWasBeforeTheSolver) {
    Collider& wall = Block({5, 0, 0}, {1, 10, 10});
    RigidBody& body = At({}).Add<RigidBody>(100.0f);
    Collider& nose = body.Owner().AddChild("Nose", {1, 0, 0}).Add<BoxCollider>();
    body.SetUseGravity(false);
    body.SetVelocity({13, 0, 0});
    Witness &ours = body.Owner().Add<Witness>(), &theirs = wall.Owner().Add<Witness>();
    // The nose's front face is at x = 1.5 and the wall's near face at 4.5, so at 13 m/s the 3 m
    // gap closes in about 0.23 s.
    Advance(0.5);

    ASSERT_EQ(ours.begins, 1);
    EXPECT_EQ(ours.first.collider, &wall);
    EXPECT_EQ(ours.first.thisCollider, &nose);
    // Relative velocity is the other side's minus one's own: 0 - 13 here, and 13 for the wall.
    // Read after the solver has stopped the body it would be near 0. The impulse is 100 kg times
    // the same change.
    EXPECT_THAT(ours.first.relativeVelocity, IsNear(Vec3(-13, 0, 0), 1e-3f));
    EXPECT_THAT(ours.first.impulse, IsNear(Vec3(-1300, 0, 0), 10));
    ASSERT_EQ(ours.firstPoints.size(), 4u);
    EXPECT_THAT(ours.firstPoints[0].normal, IsNear(Axis::Left, 1e-4f));
    EXPECT_NEAR(ours.firstPoints[0].point.x, 4.5f, 1e-3f);

    ASSERT_EQ(theirs.begins, 1);
    EXPECT_EQ(theirs.first.collider, &nose);
    EXPECT_EQ(theirs.first.body, &body);
    EXPECT_THAT(theirs.first.relativeVelocity, IsNear(Vec3(13, 0, 0), 1e-3f));
    EXPECT_THAT(theirs.firstPoints[0].normal, IsNear(Axis::Right, 1e-4f));
}

TEST_F(ContactEvents, ARattlingContactBeginsOnce) {
    Ground();
    RigidBody& crate = Crate({0, 0.6f, 0});
    Witness& witness = crate.Owner().Add<Witness>();
    // Each kick lifts the crate only about 2.5 cm, and such short hops must not count as an end
    // and a new beginning.
    for (int i = 0; i < 10; ++i) {
        Advance(0.3);
        crate.SetVelocity({0.5f, 0.7f, 0});
    }
    EXPECT_EQ(witness.begins, 1);
    EXPECT_GT(witness.stays, 50);
    EXPECT_EQ(witness.ends, 0);

    crate.SetVelocity({0, 10, 0});
    Advance(0.3);
    EXPECT_EQ(witness.ends, 1);
}

TEST_F(ContactEvents, KinematicBodiesAndTriggersSetOffTriggers) {
    for (bool visitorIsTrigger : {false, true}) {
        // The second round is built 10 m higher, clear of the first round's crates, which stay in
        // the world.
        const Vec3 place(0, visitorIsTrigger * 10, 0);
        RigidBody &zone = Crate(place), &visitor = Crate(place + Vec3(5, 0, 0));
        zone.SetKinematic(true);
        zone.Owner().Get<Collider>()->SetTrigger(true);
        visitor.SetKinematic(true);
        visitor.Owner().Get<Collider>()->SetTrigger(visitorIsTrigger);
        Witness &inZone = zone.Owner().Add<Witness>(), &inVisitor = visitor.Owner().Add<Witness>();
        Advance(1);

        visitor.MovePosition(place);
        // Two seconds are 100 steps: one begin, then 99 stays.
        Advance(2);
        // Unit boxes with centres 1.01 apart leave a gap of 0.01, so a single step must report the
        // end.
        visitor.Owner().SetPosition(place + Vec3(1.01f, 0, 0));
        Frames();
        for (const Witness* witness : {&inZone, &inVisitor}) {
            EXPECT_EQ(witness->begins, 1);
            EXPECT_NEAR(witness->stays, 99, 1);
            EXPECT_EQ(witness->ends, 1);
        }
    }
}

TEST_F(ContactEvents, ATriggerMadeSolidInItsHandlerIsKnockedAway) {
    Ground();
    RigidBody& prop = Crate({0, 0.5f, 20});
    Collider& collider = *prop.Owner().Get<Collider>();
    prop.SetKinematic(true);
    collider.SetTrigger(true);
    Advance(1);
    prop.Owner().Add<Witness>().onBegin = [&] {
        prop.SetKinematic(false);
        collider.SetTrigger(false);
    };
    support::TestCar car;
    car.Drive(1000);
    Advance(5);
    EXPECT_GT(prop.Position().z, 25);
}

TEST_F(ContactEvents, AHandlerMayDestroyOrSwitchOffAnything) {
    Collider& floor = Block({0, -0.5f, 0}, {20, 1, 20});
    // A Ref tests false once its body is destroyed, which a plain reference could not tell.
    const Ref<RigidBody> doomed = Crate({0, 1, 0}), hidden = Crate({3, 1, 0}),
                         last = Crate({6, 1, 0});
    doomed->Owner().Add<Witness>().onBegin = [&] { doomed->Owner().Destroy(); };
    hidden->Owner().Add<Witness>().onBegin = [&] { hidden->Owner().SetActive(false); };
    last->Owner().Add<Witness>().onBegin = [&] {
        // Adding a body and removing the floor both change the world while contact events are
        // still being delivered.
        Crate({0, 50, 0});
        floor.Destroy();
    };
    Advance(1.5);
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(hidden->Owner().ActiveSelf());
    EXPECT_LT(last->Position().y, -2);
}

TEST_F(ContactEvents, EachColliderOfABodyHasItsOwnLayer) {
    constexpr int Ghost = 8;
    Physics::IgnoreLayerCollision(Ghost, Layers::Default);
    Ground();
    RigidBody& body = Crate({0, 1.5f, 0});
    // The foot's underside is at y = 0, so it carries the body at 1.5. Once its layer ignores the
    // ground, the body drops 1 m onto its own box.
    Object& foot = body.Owner().AddChild("Foot", {0, -1, 0});
    foot.Add<BoxCollider>();
    Advance(2);
    EXPECT_NEAR(body.Position().y, 1.5f, 0.01f);
    foot.SetLayer(Ghost);
    Advance(2);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.01f);
    body.SetDetectCollisions(false);
    Advance(1);
    EXPECT_LT(body.Position().y, -3);
}

}  // namespace
}  // namespace engine
