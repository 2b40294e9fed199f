/*
 * Turns formulas for body postures into the animation controllers for people on foot and for
 * drivers. A posture function takes a phase, where one whole unit is one cycle; Movement records
 * it into a clip, while Held keeps a single posture as a clip. Feet, and a driver's hands, are
 * placed by target through the shared skeleton, after the trunk. The controllers pick a state by
 * the animator's flags and a motion within it by speed or steering. Skeleton and controllers are
 * built on first use and then shared by all people.
 */
#include "procedural/characters/person_motion.h"

#include "procedural/characters/gait.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

// Other code sets these by name, so the strings must stay as they are promised in person.h.
constexpr AnimatorParameter Speed{"Speed"}, Walk{"Walk"}, Jump{"Jump"}, FreeFall{"FreeFall"},
    Crouched{"Crouched"}, Steering{"Steering"}, Reversing{"Reversing"}, Danger{"Danger"};

constexpr float AnkleHeight = 0.08f, HipJointHeight = 0.92f;  // metres
// Both arrays go left, then right, so one index picks the arm and the leg of the same side.
constexpr std::array Arms{Limb::LeftHand, Limb::RightHand}, Legs{Limb::LeftFoot, Limb::RightFoot};

// clang-format off
//                   speed  time   contact drop   bounce   lift   trail  heel  toe   lean  swing elbow
constexpr Gait Stroll{1.2f, 1.04f, 0.60f, 0.024f,  0.017f, 0.05f, 0.05f, 18.f, 42.f,  2.f, 16.f, 16.f};
// Paced also uses a gait's speed as its place among the motions, so a change here moves the point
// at which the gait takes over.
constexpr Gait Stride{2.0f, 0.82f, 0.55f, 0.034f,  0.024f, 0.07f, 0.07f, 22.f, 52.f,  5.f, 26.f, 26.f};
constexpr Gait Run   {5.0f, 0.66f, 0.26f, 0.060f, -0.028f, 0.30f, 0.13f,  8.f, 58.f, 14.f, 42.f, 85.f};
constexpr Gait Sneak{1.15f, 0.95f, 0.60f, 0.320f,  0.010f, 0.07f, 0.03f,  8.f, 45.f, 46.f, 12.f, 60.f};
// clang-format on

AnimationClipPtr Movement(float seconds, bool loops, const std::function<Posture(float)>& at) {
    AnimationClip clip{.seconds = seconds, .loops = loops};
    clip.Record(16, at);
    return std::make_shared<AnimationClip>(std::move(clip));
}

AnimationClipPtr Held(const Posture& posture) {
    return std::make_shared<AnimationClip>(AnimationClip{.frames = {posture}});
}

// The offset is measured outward from the middle, up from the ground and ahead: {0.115, 0, 0} puts
// the ankles at x = ±0.115 and y = 0.08, with the soles on the floor. The toes turn out by 8
// degrees.
void PlaceFoot(Posture& posture, Limb leg, Vec3 offset, float pitch = 0.0f) {
    const float side = SideOf(leg);
    PersonSkeleton().Reach(
        posture, leg,
        {{side * offset.x, AnkleHeight + offset.y, offset.z}, Euler(pitch, side * 8.0f, 0.0f)});
}

Posture Standing(float phase) {
    const float breath = std::sin(2.0f * Pi * phase);
    // Breath and sway make whole turns per phase, so the clip loops without a jump. The 3 mm drop
    // keeps the feet in reach: at full sway the farther ankle is 0.838 m from its hip, and a leg
    // is 0.84 m long. Without the drop it would be 0.841 m.
    Posture posture{{0.008f * std::cos(2.0f * Pi * phase), -0.003f + 0.001f * breath, 0.01f}};
    HoldTrunk(posture, 1.0f - breath);
    for (const Limb arm : Arms) HoldArm(posture, arm, -4.0f + breath, 16.0f, 7.0f + 0.7f * breath);
    for (const Limb leg : Legs) PlaceFoot(posture, leg, {0.115f, 0.0f, 0.0f});
    return posture;
}

Posture Squatting(float phase) {
    const float breath = std::sin(2.0f * Pi * phase);
    Posture posture{{0.0f, -0.37f + 0.004f * breath, -0.16f}};
    HoldTrunk(posture, 42.0f - breath);
    for (const Limb arm : Arms) HoldArm(posture, arm, 42.0f, 55.0f, 14.0f);
    // SideOf is 1 on the right and -1 on the left, so the left foot stands 8 cm ahead and the
    // right one 8 cm behind.
    for (const Limb leg : Legs) PlaceFoot(posture, leg, {0.14f, 0.0f, -0.08f * SideOf(leg)});
    return posture;
}

/// From the push, with legs straight, to one knee drawn up and the opposite arm ahead.
Posture Leaping(float phase) {
    const float risen = SmoothStep(0.0f, 1.0f, phase);
    Posture posture;
    HoldTrunk(posture, 4.0f + 8.0f * risen, -8.0f * risen);
    HoldArm(posture, Limb::LeftHand, -35.0f * risen, 45.0f, 25.0f);
    HoldArm(posture, Limb::RightHand, 50.0f * risen, 75.0f, 18.0f);
    // The ankles start above their standing height because the toes point down: the left one rises
    // from 0.13 to 0.43 m, the right one from 0.11 to 0.27 m.
    PlaceFoot(posture, Limb::LeftFoot, {0.1f, 0.05f + 0.3f * risen, 0.18f * risen}, 25.0f);
    PlaceFoot(posture, Limb::RightFoot, {0.1f, 0.03f + 0.16f * risen, -0.3f * risen}, 55.0f);
    return posture;
}

Posture Falling(float phase) {
    Posture posture;
    HoldTrunk(posture, 8.0f);
    for (int i = 0; i < 2; ++i) {
        // Half a turn between the sides makes the limbs paddle in opposition.
        const float turn = 2.0f * Pi * phase + Pi * i;
        HoldArm(posture, Arms[i], 15.0f - 14.0f * std::sin(turn), 40.0f,
                55.0f + 8.0f * std::cos(turn));
        PlaceFoot(posture, Legs[i], {0.14f, 0.13f + 0.05f * std::cos(turn), 0.12f * std::sin(turn)},
                  25.0f);
    }
    return posture;
}

/// With hands and feet where a wheel and pedals usually are.
Posture Seated(float lean, float twist, float sway) {
    // Brings the hip joints down from 0.92 m to the origin, as AddSeatedPerson promises.
    Posture posture{{0.0f, -HipJointHeight, 0.0f}};
    HoldTrunk(posture, lean);
    // These replace what HoldTrunk set. Together the three pitches give the lean: with -15 degrees
    // they are -22, 3 and 4.
    posture.turns[Bone::Hips] = Euler(-22.0f, 0.0f, 0.0f);
    posture.turns[Bone::Spine] = Euler(lean + 18.0f, twist * 0.2f, sway);
    posture.turns[Bone::Chest] = Euler(4.0f, twist * 0.3f, 0.0f);
    // Multiplies, to keep the head pitch from HoldTrunk, and takes back the sway of the spine so
    // that the head stays level.
    posture.turns[Bone::Head] *= Euler(0.0f, twist, -sway);
    for (int i = 0; i < 2; ++i) {
        const float side = SideOf(Arms[i]);
        // The targets are relative to the hip joints, so the trunk must be final by now; turning
        // it later would carry the hands away from the wheel.
        PersonSkeleton().Reach(posture, Arms[i],
                               {{side * 0.17f, 0.36f, 0.42f}, Euler(-25.0f, 0.0f, -side * 80.0f)});
        PersonSkeleton().Reach(posture, Legs[i],
                               {{side * 0.12f, -0.16f, 0.74f}, Euler(-40.0f, 0.0f, 0.0f)});
    }
    return posture;
}

std::function<bool(const Animator&)> While(AnimatorParameter flag) {
    return [flag](const Animator& animator) { return animator.GetBool(flag); };
}

/// Someone who is only told to walk takes a stroll.
float GroundSpeed(const Animator& animator) {
    // The sign is dropped, so going backward at 2 m/s uses the same motions as going forward.
    const float speed = std::abs(animator.GetFloat(Speed));
    return speed == 0.0f && animator.GetBool(Walk) ? Stroll.speed : speed;
}

AnimationState::Motion Paced(const Gait& gait) {
    return {GaitClip(PersonSkeleton(), gait), gait.speed};
}

AnimatorController MakeOnFootMotions() {
    // Shared by Walk and Move, which differ in their condition and their last value.
    const std::vector<AnimationState::Motion> upright{
        {Movement(4.0f, true, Standing)}, Paced(Stroll), Paced(Stride), Paced(Run)};
    return {PersonSkeleton(),
            {{"Fall", While(FreeFall), {{Movement(0.9f, true, Falling)}}, {}, 0.35f},
             {"Jump", While(Jump), {{Movement(0.3f, false, Leaping)}}, {}, 0.1f},
             {"Crouch",
              While(Crouched),
              {{Movement(3.0f, true, Squatting)}, Paced(Sneak)},
              GroundSpeed},
             {"Walk", While(Walk), upright, GroundSpeed, 0.25f},
             {"Move", {}, upright, GroundSpeed, 0.15f}}};
}

AnimatorController MakeSeatedMotions() {
    // Degrees; the jolt adds 14 and so brings the body to -1, almost upright.
    constexpr float Reclined = -15.0f;
    return {PersonSkeleton(),
            {{"Jolt", While(Danger), {{Held(Seated(Reclined + 14.0f, 0.0f, 0.0f))}}, {}, 0.08f},
             {"Look Back", While(Reversing), {{Held(Seated(Reclined, 50.0f, -3.0f))}}, {}, 0.4f},
             {"Drive",
              {},
              {{Held(Seated(Reclined, 0.0f, 3.0f)), -1.0f},
               {Held(Seated(Reclined, 0.0f, -3.0f)), 1.0f}},
              [](const Animator& animator) { return animator.GetFloat(Steering); },
              0.4f}}};
}

Skeleton MakeSkeleton() {
    Skeleton skeleton;
    skeleton.joints[Bone::Hips] = {0.0f, HipJointHeight, 0.0f};
    skeleton.joints[Bone::Spine] = {0.0f, 1.07f, 0.0f};
    skeleton.joints[Bone::Chest] = {0.0f, 1.23f, 0.0f};
    skeleton.joints[Bone::Neck] = {0.0f, 1.49f, -0.01f};
    skeleton.joints[Bone::Head] = {0.0f, 1.59f, 0.0f};
    // Rest pose: limbs hang straight down, shoulder to wrist and hip to ankle. The skin takes its
    // bending heights from these joints, but the body forms have heights of their own that must be
    // changed along with them.
    constexpr std::array ArmHeights{1.425f, 1.135f, 0.875f};
    constexpr std::array LegHeights{HipJointHeight, 0.5f, AnkleHeight};
    for (int side = 0; side < 2; ++side) {
        const float sign = SideOf(Arms[side]);
        for (int i = 0; i < 3; ++i) {
            skeleton.joints[BoneOf(Arms[side], i)] = {sign * 0.185f, ArmHeights[i], 0.0f};
            skeleton.joints[BoneOf(Legs[side], i)] = {sign * 0.088f, LegHeights[i], 0.0f};
        }
    }
    return skeleton;
}

}  // namespace

const Skeleton& PersonSkeleton() {
    // Built on the first call, which may come from a posture while a controller is still being
    // made.
    static const Skeleton skeleton = MakeSkeleton();
    return skeleton;
}

std::shared_ptr<const AnimatorController> OnFootMotions() {
    static const auto motions = std::make_shared<const AnimatorController>(MakeOnFootMotions());
    return motions;
}

std::shared_ptr<const AnimatorController> SeatedMotions() {
    static const auto motions = std::make_shared<const AnimatorController>(MakeSeatedMotions());
    return motions;
}

}  // namespace Tarmavion::Content
