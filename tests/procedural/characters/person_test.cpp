/*
 * Drives an animated figure through whole frames and measures where its bones end up. Flags and
 * speed set on the animator choose the motion, and a callback on the inverse kinematics pass sets
 * goals for limbs and gaze. The tests check foot contact while walking, blending between states,
 * reach and joint direction, and that one figure's failing callback does not stop another.
 */
#include "procedural/characters/person.h"

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

using namespace engine;
using namespace Tarmavion::Content;

namespace {

class Person : public support::WorldTest {
protected:
    float HeadHeight() const { return animator.WorldPoseOf(Bone::Head).position.y; }

    // `figure` must be declared before `animator`, whose initialiser uses it.
    Object& figure = Object::Create("Person");
    Animator& animator = AddPerson(figure);
};

TEST_F(Person, ASoleOnTheGroundNeitherSlidesNorSinks) {
    const std::pair<float, bool> gaits[] = {{1.2f, false}, {2, false}, {5, false}, {1.15f, true}};
    for (const auto& [speed, crouched] : gaits) {
        animator.SetFloat("Speed", speed);
        animator.SetBool("Crouched", crouched);
        // Half a second lets the body settle into the gait before anything is measured.
        Advance(0.5);
        for (const Vec3& heelOrToe : {Vec3(0, -0.08f, -0.06f), Vec3(0, -0.08f, 0.16f)}) {
            // Starting one unit up keeps the first frame from counting as ground contact, since
            // there is no earlier sole to compare with.
            Vec3 before = Axis::Up;
            int framesOnGround = 0;
            for (int frame = 0; frame < 180; ++frame) {
                // The test moves the figure itself, by one sixtieth of a second's travel per
                // frame; the feet must match that pace.
                figure.SetPosition(figure.Position() + Axis::Forward * speed / 60.0f);
                Frames();
                const Vec3 sole = animator.WorldPoseOf(Bone::LeftFoot).TransformPoint(heelOrToe);
                ASSERT_GT(sole.y, -0.01f) << speed;
                if (sole.y < 0.002f && before.y < 0.002f) {
                    ++framesOnGround;
                    // The sole may slip by a tenth of the body's step: at 1.2 m/s the step is 2 cm
                    // and the limit 2 mm.
                    ASSERT_LT(Distance(sole, before), 0.1f * speed / 60.0f) << speed;
                }
                before = sole;
            }
            // Without enough contact frames, the slip check above could pass without ever having
            // run.
            EXPECT_GT(framesOnGround, 12) << speed;
        }
    }
}

TEST_F(Person, OneWhoseGoalsFailIsNamedAndStopsNobody) {
    animator.inverseKinematicsPass.Connect([] { throw std::runtime_error("no wheel to hold"); });
    const Animator& next = AddPerson(Object::Create("Next"));
    const std::uint32_t before = next.Revision();
    Frames();
    EXPECT_NE(next.Revision(), before);
    support::ExpectError("\"Person\": no wheel to hold");
}

TEST_F(Person, FlagsChooseTheStateAndTheBodyEasesIntoIt) {
    const float standing = HeadHeight();
    animator.SetBool("Crouched", true);
    Frames();
    // One frame after the flag is set, the head has barely moved; the drop shows only after the
    // blend.
    EXPECT_NEAR(HeadHeight(), standing, 0.03f);
    Advance(0.5);
    EXPECT_LT(HeadHeight(), 1.15f);

    // Flags are not cleared between steps, so `Fall` must be reached while `Jump` is still set.
    for (const auto& [flag, state] : {std::pair("Jump", "Jump"), std::pair("FreeFall", "Fall")}) {
        animator.SetBool(flag, true);
        Frames();
        EXPECT_EQ(animator.StateName(), state);
    }
}

TEST_F(Person, LimbsAndHeadFollowGoalsSetInThePass) {
    figure.SetWorldPose({{5, 1, -3}, Euler(0, 70, 0)});
    const Pose grip = figure.WorldPose() * Pose{{0.1f, 1.3f, 0.4f}, Euler(-20, 0, -70)};
    const Pose pedal = figure.WorldPose() * Pose{{-0.1f, 0.5f, 0.5f}, Euler(-40, 0, 0)};
    const Vec3 sight = figure.TransformPoint({10, 1.6f, 10});
    animator.inverseKinematicsPass.Connect([&] {
        animator.GoalOf(Limb::RightHand) = {grip, 1, 1};
        animator.GoalOf(Limb::LeftFoot) = {pedal, 1, 1};
        // This goal lies some 14 m off, far out of reach, to test a fully stretched arm.
        animator.GoalOf(Limb::LeftHand) = {{sight}, 1, 0};
        animator.lookPosition = sight;
        animator.lookWeight = 1;
    });
    Frames();

    // A hand goal places the palm, so the wrist is expected one palm offset back from the grip.
    // The foot goal is compared with the foot bone directly.
    const Vec3 wrist = grip.TransformPoint(-animator.controller->skeleton.palm);
    EXPECT_LT(Distance(animator.WorldPoseOf(Bone::RightHand).position, wrist), 0.001f);
    EXPECT_LT(Distance(animator.WorldPoseOf(Bone::LeftFoot).position, pedal.position), 0.001f);
    EXPECT_LT(Angle(animator.WorldPoseOf(Bone::LeftFoot).rotation, pedal.rotation), 0.2f);

    // These poses are relative to the figure, so the heights and the gaze direction below ignore
    // its position and its 70 degree turn.
    const PerBone<Pose>& bones = animator.Bones();
    EXPECT_GT(bones[Bone::LeftShin].position.y, 0.8f) << "the knee bends upward";
    EXPECT_LT(bones[Bone::RightForearm].position.y, 1.3f) << "the elbow bends downward";
    EXPECT_NEAR(Distance(bones[Bone::LeftHand].position, bones[Bone::LeftUpperArm].position), 0.55f,
                0.001f)
        << "an arm does not stretch";
    EXPECT_LT(Angle(bones[Bone::Head].rotation * Axis::Forward, Vec3(1, 0, 1)), 1.0f);
}

}  // namespace
