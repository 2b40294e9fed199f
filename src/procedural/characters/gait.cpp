/*
 * Makes walking and running loops by working out a whole posture at each of a series of phases. A
 * foot's path comes first from the gait's figures, and the skeleton then bends the leg to reach
 * it. The trunk and arms are simple swings timed to the same phase, with the helpers for them open
 * to other motions too.
 */
#include "procedural/characters/gait.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr float Heel = -0.06f, Toe = 0.16f;  // metres ahead of the ankle
constexpr float Track = 0.08f;               // metres from the middle line to each foot

/// The ankle of a foot that stands `ahead`, rocked onto its heel or its toe.
Pose RockedFoot(float ankleHeight, float ahead, float pitch) {
    // The pivot stays put on the ground while the ankle swings about it. At no pitch the ankle is
    // simply `ahead`.
    const float pivot = pitch < 0.0f ? Heel : Toe;
    const Quat tilt = Euler(pitch, 0.0f, 0.0f);
    return {Vec3(0.0f, 0.0f, ahead + pivot) + tilt * Vec3(0.0f, ankleHeight, -pivot), tilt};
}

/// At phase 0 the foot is halfway through its time on the ground.
Pose FootAt(const Gait& gait, float ankleHeight, float phase) {
    // The ground covered during one contact: 1.4 m/s, 1 s and a contact of 0.6 make 0.84 m, so the
    // foot goes from 0.42 ahead to 0.42 behind, less the trail.
    const float step = gait.speed * gait.seconds * gait.contact;
    const auto planted = [&](float progress) {
        const float pitch = gait.toeOff * Square(InverseLerp(0.5f, 1.0f, progress)) -
                            gait.heelStrike * Square(InverseLerp(0.25f, 0.0f, progress));
        return RockedFoot(ankleHeight, step * (0.5f - progress) - gait.footTrail, pitch);
    };
    // Half a contact is added so that phase 0 falls in its middle: with 0.6, 0.3 / 0.6 is a
    // progress of 0.5.
    const float sinceLanding = Repeat(phase + gait.contact / 2.0f, 1.0f);
    if (sinceLanding <= gait.contact) return planted(sinceLanding / gait.contact);

    // In the air it goes on backward for a moment, rises early, and reaches out before it lands.
    const float swing = InverseLerp(gait.contact, 1.0f, sinceLanding);
    // The swing starts and ends on the planted poses, so the foot doesn't jump when it leaves or
    // lands.
    const Pose from = planted(1.0f), to = planted(0.0f);
    const float overshoot = gait.speed * gait.seconds * (1.0f - gait.contact) * 0.6f;
    // The power moves the peak forward, to about 0.4 of the swing.
    const float rise = std::sin(Pi * std::pow(swing, 0.75f));
    Vec3 position = Lerp(from.position, to.position, SmoothStep(0.0f, 1.0f, swing));
    // This is zero at the start, middle and end. It carries the foot backward in the first half
    // and forward in the second.
    position.z -= overshoot * swing * (1.0f - swing) * (1.0f - 2.0f * swing);
    position.y += gait.footLift * rise;
    const Quat trailing = Euler(gait.footLift * 130.0f * rise * (1.0f - swing), 0.0f, 0.0f);
    return {position, trailing * Slerp(from.rotation, to.rotation, SmoothStep(0.0f, 1.0f, swing))};
}

Posture GaitAt(const Skeleton& skeleton, const Gait& gait, float phase) {
    const float turn = 2.0f * Pi * phase;
    const float rightAhead = std::sin(turn);

    Posture posture;
    // The hips sway over the standing foot, left at phase 0, and bounce twice a loop, once for
    // each foot.
    posture.hipsOffset = {-0.015f * std::cos(turn),
                          gait.bounce * std::cos(2.0f * turn) - gait.hipsDrop, -0.003f * gait.lean};
    HoldTrunk(posture, gait.lean, 0.25f * gait.armSwing * rightAhead);
    for (const Limb arm : {Limb::LeftHand, Limb::RightHand}) {
        const float ahead = -SideOf(arm) * rightAhead;
        // Each arm swings against the leg on its side. Adding the lean cancels the trunk's tilt,
        // so the arms hang from the shoulders as if it were upright.
        HoldArm(posture, arm, gait.armSwing * ahead + gait.lean - 0.25f * gait.elbowBend,
                gait.elbowBend + 0.35f * gait.armSwing * ahead);
    }
    for (const Limb leg : {Limb::LeftFoot, Limb::RightFoot}) {
        // The feet are half a loop apart.
        Pose foot = FootAt(gait, skeleton.joints[Bone::LeftFoot].y,
                           leg == Limb::LeftFoot ? phase : phase + 0.5f);
        foot.position.x = SideOf(leg) * Track;
        skeleton.Reach(posture, leg, foot);
    }
    return posture;
}

}  // namespace

AnimationClipPtr GaitClip(const Skeleton& skeleton, const Gait& gait) {
    AnimationClip clip{.seconds = gait.seconds, .stride = gait.speed * gait.seconds};
    clip.Record(64, [&](float phase) { return GaitAt(skeleton, gait, phase); });
    return std::make_shared<AnimationClip>(std::move(clip));
}

void HoldTrunk(Posture& posture, float lean, float twist) {
    // The lean's shares add up to 1 at the chest, and the neck and head take back 0.8 of it. The
    // twist adds up to 1 at the chest and to 0 at the head, with the hips turning the other way.
    posture.turns[Bone::Hips] = Euler(lean * 0.5f, -twist * 0.7f, 0.0f);
    posture.turns[Bone::Spine] = Euler(lean * 0.3f, twist * 0.7f, 0.0f);
    posture.turns[Bone::Chest] = Euler(lean * 0.2f, twist, 0.0f);
    posture.turns[Bone::Neck] = Euler(-lean * 0.35f, -twist * 0.5f, 0.0f);
    posture.turns[Bone::Head] = Euler(-lean * 0.45f, -twist * 0.5f, 0.0f);
}

void HoldArm(Posture& posture, Limb arm, float swing, float elbowBend, float spread) {
    posture.turns[BoneOf(arm, 0)] = Euler(-swing, 0.0f, SideOf(arm) * spread);
    // The raised forearm also turns 12 degrees toward the middle.
    posture.turns[BoneOf(arm, 1)] = Euler(-elbowBend, -SideOf(arm) * 12.0f, 0.0f);
}

float SideOf(Limb limb) {
    return limb == Limb::LeftHand || limb == Limb::LeftFoot ? -1.0f : 1.0f;
}

}  // namespace Tarmavion::Content
