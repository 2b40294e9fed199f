/*
 * Turns a posture, held as one turn per bone, into poses in the figure's axes, and adjusts
 * postures so that limbs and gaze meet a goal. Reach and Look first place the posture as it
 * stands, then write new turns back into it. Their order therefore matters: a later call sees the
 * chest, hips and limbs as earlier calls left them.
 */
#include "engine/animation/humanoid.h"

namespace engine {
namespace {

constexpr float MaxLookYaw = 75.0f, MaxLookPitch = 45.0f;  // degrees
constexpr float NeckShare = 0.35f;
constexpr float ElbowFlare = 0.45f;  // outward, against 1 downward

bool IsArm(Limb limb) {
    return limb == Limb::LeftHand || limb == Limb::RightHand;
}

Vec3 Outward(Limb limb) {
    return limb == Limb::LeftHand || limb == Limb::LeftFoot ? Axis::Left : Axis::Right;
}

/// The rotation of a bone that hangs down at rest and hinges about x.
Quat Aim(Vec3 along, Vec3 hinge) {
    // With `along` down and `hinge` +x this gives forward +z and up +y, so a bone at rest gets no
    // turn.
    return LookRotation(Cross(hinge, -along), -along);
}

}  // namespace

Bone ParentOf(Bone bone) {
    switch (bone) {
        case Bone::Hips:
        case Bone::LeftThigh:
        case Bone::RightThigh: return Bone::Hips;
        case Bone::LeftUpperArm:
        case Bone::RightUpperArm: return Bone::Chest;
        default: return static_cast<Bone>(static_cast<int>(bone) - 1);
    }
}

Bone BoneOf(Limb limb, int index) {
    // LeftFoot is limb 2, so its index 1 gives 5 + 3 * 2 + 1 = 12, the LeftShin.
    return static_cast<Bone>(static_cast<int>(Bone::LeftUpperArm) + 3 * static_cast<int>(limb) +
                             index);
}

Posture Blend(const Posture& from, const Posture& to, float t) {
    Posture mixed{Lerp(from.hipsOffset, to.hipsOffset, t)};
    for (int i = 0; i < BoneCount; ++i) {
        mixed.turns.values[i] = Nlerp(from.turns.values[i], to.turns.values[i], t);
    }
    return mixed;
}

PerBone<Pose> Skeleton::Place(const Posture& posture) const {
    PerBone<Pose> placed;
    placed[Bone::Hips] = {joints[Bone::Hips] + posture.hipsOffset, posture.turns[Bone::Hips]};
    // Runs in enum order, since placed[parent] must be filled before its children use it.
    for (int i = 1; i < BoneCount; ++i) {
        const Bone bone = static_cast<Bone>(i), parent = ParentOf(bone);
        placed[bone] = placed[parent] * Pose{joints[bone] - joints[parent], posture.turns[bone]};
    }
    return placed;
}

void Skeleton::Reach(Posture& posture, Limb limb, const Pose& goal, float positionWeight,
                     float rotationWeight) const {
    const Bone upper = BoneOf(limb, 0), lower = BoneOf(limb, 1), end = BoneOf(limb, 2);
    const PerBone<Pose> placed = Place(posture);
    const Quat body = placed[ParentOf(upper)].rotation;
    const bool arm = IsArm(limb);

    // The goal is where the palm goes, but the chain ends at the wrist, so the palm's offset is
    // taken off.
    const Vec3 target = arm ? goal.TransformPoint(-palm) : goal.position;
    const Vec3 span = target - placed[upper].position;
    // A goal at the shoulder or hip gives no direction; the posture then stays as it was, the
    // end's rotation included.
    if (!IsFinite(span) || !IsFinite(goal.rotation) || Length(span) < 1e-3f) return;
    const Vec3 along = Normalized(span);

    // A knee bends forward, or upward when the leg is raised; an elbow the other way, and outward.
    const Vec3 knee = Cross(along, body * Axis::Right);
    const Vec3 wish = arm ? body * (Outward(limb) * ElbowFlare + Axis::Down * 0.1f) - knee
                          : knee + goal.rotation * Axis::Forward * 0.3f;
    const Vec3 bend = Normalized(ProjectOnPlane(wish, along));
    // The order of the product differs because elbows and knees bend opposite ways; both hinges
    // come out as +x for a limb hanging straight, as Aim expects.
    const Vec3 hinge = arm ? Cross(along, bend) : Cross(bend, along);

    // With bones a and b spanning d, the middle joint lies (a^2 - b^2 + d^2) / 2d along the span.
    const float a = Distance(joints[upper], joints[lower]),
                b = Distance(joints[lower], joints[end]);
    // Bones of 0.3 and 0.25 allow d from 0.1 to 0.55. At 0.4 the joint lies 0.234 ahead and 0.187
    // aside; at 0.55 the limb is straight.
    const float d = Clamp(Length(span), std::abs(a - b) + 0.05f, a + b);
    const float ahead = (a * a - b * b + d * d) / (2.0f * d);
    const Vec3 middle = along * ahead + bend * std::sqrt(std::max(a * a - ahead * ahead, 0.0f));
    const Quat upperAim = Aim(middle, hinge), lowerAim = Aim(along * d - middle, hinge);

    PerBone<Quat>& turns = posture.turns;
    turns[upper] = Slerp(turns[upper], Inverse(body) * upperAim, positionWeight);
    turns[lower] = Slerp(turns[lower], Inverse(upperAim) * lowerAim, positionWeight);
    const Quat endAim =
        arm ? goal.rotation * Inverse(LookRotation(Axis::Down, Outward(limb))) : goal.rotation;
    // Uses the blended turns above, not the full aims, so at full rotationWeight the end takes the
    // goal's rotation even if the limb only went part of the way.
    turns[end] =
        Slerp(turns[end], Inverse(body * turns[upper] * turns[lower]) * endAim, rotationWeight);
}

void Skeleton::Look(Posture& posture, Vec3 point, float weight) const {
    const PerBone<Pose> placed = Place(posture);
    const Vec3 gaze = Inverse(placed[Bone::Chest].rotation) * (point - placed[Bone::Head].position);
    if (!IsFinite(gaze)) return;
    const float yaw = Clamp(std::atan2(gaze.x, gaze.z) * RadToDeg, -MaxLookYaw, MaxLookYaw);
    const float pitch =
        Clamp(std::atan2(-gaze.y, Length(Flat(gaze))) * RadToDeg, -MaxLookPitch, MaxLookPitch);

    const Quat neck = Euler(pitch * NeckShare, yaw * NeckShare, 0.0f);
    // The neck's share is taken out so that both together make the whole turn: a yaw clamped to 75
    // gives the neck 26.25 and the head the rest.
    const Quat head = Inverse(neck) * Euler(pitch, yaw, 0.0f);
    posture.turns[Bone::Neck] = Slerp(posture.turns[Bone::Neck], neck, weight);
    posture.turns[Bone::Head] = Slerp(posture.turns[Bone::Head], head, weight);
}

}  // namespace engine
