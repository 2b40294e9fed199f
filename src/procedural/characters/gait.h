#pragma once

#include "engine/animation/animation_clip.h"

namespace Tarmavion::Content {

/// A way of getting along on two legs. Lengths are metres and angles degrees.
struct Gait {
    float speed;     ///< metres a second
    float seconds;   ///< for a step with each foot
    float contact;   ///< the share of that time for which a foot is on the ground
    float hipsDrop;  ///< below their height at rest, on average
    float bounce;    ///< of the hips as they pass over a foot: up in a walk, down in a run
    float footLift;
    float footTrail;           ///< how far behind the hips the middle of a step lies
    float heelStrike, toeOff;  ///< the foot's tilt as it lands and as it leaves
    float lean;
    float armSwing, elbowBend;
};

/// A loop in which a foot on the ground moves back at exactly the gait's speed.
engine::AnimationClipPtr GaitClip(const engine::Skeleton& skeleton, const Gait& gait);

/// Tilts the trunk forward by `lean` and turns the shoulders by `twist`, the head looking ahead.
void HoldTrunk(engine::Posture& posture, float lean, float twist = 0.0f);
/// `swing` is forward and `spread` outward.
void HoldArm(engine::Posture& posture, engine::Limb arm, float swing, float elbowBend,
             float spread = 7.0f);
/// -1 on the left, 1 on the right.
float SideOf(engine::Limb limb);

}  // namespace Tarmavion::Content
