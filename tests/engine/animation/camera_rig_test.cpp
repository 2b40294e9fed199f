/*
 * Puts virtual cameras into a world and reads from the main camera's object where the brain has
 * moved it. The fixture's Offer adds a shot at a given x, so one coordinate tells which shot, or
 * what mix of two, is in the picture.
 */
#include "engine/animation/camera_brain.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

using namespace engine;

namespace {

class CameraRig : public support::WorldTest {
protected:
    VirtualCamera& Offer(float x, int priority = 10) {
        VirtualCamera& offered = Object::Create("Shot").Add<VirtualCamera>();
        offered.Owner().SetPosition({x, 0, 0});
        offered.priority = priority;
        return offered;
    }
    float X() const { return view.Position().x; }

    Object& view = Object::Create("Main Camera");
    Camera& camera = view.Add<Camera>();
    CameraBrain& brain = view.Add<CameraBrain>();
};

TEST_F(CameraRig, BlendsToTheHighestPriorityAndBackWithoutAJump) {
    brain.defaultBlendSeconds = 1.0f;
    Offer(10);
    Frames();
    EXPECT_EQ(X(), 10);

    VirtualCamera& close = Offer(20, 30);
    close.lens.fieldOfView = 40;
    Offer(-50, 5);
    Advance(0.5);
    // Half of the one-second blend is done: halfway from 10 to 20 is 15. The shot at -50 has the
    // lowest priority and must not pull on it.
    EXPECT_NEAR(X(), 15, 0.3f);
    EXPECT_NEAR(camera.fieldOfView, 50, 0.6f);

    close.Owner().Destroy();
    Frames(2);
    // The shot goes away in mid-blend, and the way back has to start from where the picture is,
    // not from 20 or 10.
    EXPECT_NEAR(X(), 15, 0.6f);
    Advance(1.1);
    EXPECT_EQ(X(), 10);
}

TEST_F(CameraRig, CutsWhenAsked) {
    Offer(0);
    Frames();
    // Equal priority goes to the newest shot, and dropping its previous state makes the change a
    // cut.
    Offer(1).InvalidatePreviousState();
    Frames();
    EXPECT_EQ(X(), 1);

    brain.Cut();
    Offer(2);
    Frames();
    EXPECT_EQ(X(), 2);

    // The rule clears itself while it is being called, so the brain must survive losing it. Its 0
    // seconds mean a cut, and the next shot blends again.
    brain.blendRule = std::make_shared<CameraBrain::BlendRule>([this](auto*, auto&) {
        brain.blendRule = nullptr;
        return 0.0f;
    });
    Offer(3);
    Frames();
    EXPECT_EQ(X(), 3);

    Offer(4);
    Frames();
    EXPECT_TRUE(brain.IsBlending());
}

TEST_F(CameraRig, OnTheStepClockMovesOnlyWithPhysics) {
    VirtualCamera& shot = Offer(0);
    Frames();
    brain.updateClock = brain.blendClock = CameraClock::Step;
    Time::SetScale(0.0f);
    // With time scaled to 0 no physics step runs, so the moved shot must not show until the scale
    // is back.
    shot.Owner().SetPosition({5, 0, 0});
    Frames(3);
    EXPECT_EQ(X(), 0);
    Time::SetScale(1.0f);
    Frames(3);
    EXPECT_EQ(X(), 5);
}

TEST_F(CameraRig, CorrectionsAndRollReachThePictureButNotTheShotsObject) {
    struct Push final : CameraExtension {
        void Correct(CameraState& state, float) override { state.positionCorrection.x += 2; }
    };
    VirtualCamera& shot = Offer(1);
    shot.Owner().Add<Push>();
    shot.lens.roll = 30;
    Frames(3);
    EXPECT_EQ(X(), 3);
    EXPECT_NEAR(view.EulerAngles().z, 30, 0.01f);
    EXPECT_EQ(shot.Owner().Position().x, 1);
}

TEST_F(CameraRig, AFailingCorrectionOrRuleIsNamedAndThePictureGoesOn) {
    struct Broken final : CameraExtension {
        void Correct(CameraState&, float) override { throw std::runtime_error("no correction"); }
    };
    brain.blendRule = std::make_shared<CameraBrain::BlendRule>(
        [](auto*, auto&) -> float { throw std::runtime_error("no rule"); });
    Offer(7).Owner().Add<Broken>();
    Frames();
    EXPECT_EQ(X(), 7);
    support::ExpectError("Broken on \"Shot\": no correction");
    support::ExpectError("no rule");
}

TEST_F(CameraRig, FollowsBehindItsTargetAndStaysInFrontOfWalls) {
    Object& walker = Object::Create("Walker");
    walker.Add<BoxCollider>();
    // Turned by 90 degrees the walker faces along +x, so behind it is -x.
    walker.SetRotation(Euler(0, 90, 0));
    Offer(0).follow = walker;
    Frames();
    EXPECT_NEAR(X(), -4, 0.01f);

    Object& wall = Object::Create("Wall");
    wall.SetPosition({-2.5f, 0, 0});
    wall.Add<BoxCollider>();
    Frames();
    // The wall stands between the walker and the camera's place at -4, so the camera comes forward
    // of it. The walker's own collider must not count as a wall.
    EXPECT_NEAR(X(), -1.8f, 0.02f);

    walker.SetPosition({10, 0, 0});
    Advance(1.5);
    // The wall is no longer in between, so the full distance returns: 10 - 4 = 6.
    EXPECT_NEAR(X(), 6, 0.02f);
}

}  // namespace
