#pragma once

#include <array>

#include "engine/core/geometry.h"

namespace engine {

/// Each bone comes after its parent, and a limb's three bones stand together.
enum class Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftForearm,
    LeftHand,
    RightUpperArm,
    RightForearm,
    RightHand,
    LeftThigh,
    LeftShin,
    LeftFoot,
    RightThigh,
    RightShin,
    RightFoot,
};
inline constexpr int BoneCount = static_cast<int>(Bone::RightFoot) + 1;

enum class Limb { LeftHand, RightHand, LeftFoot, RightFoot };
inline constexpr int LimbCount = 4;

/// One value for each bone.
template <class T>
struct PerBone {
    std::array<T, BoneCount> values;

    T& operator[](Bone bone) { return values[static_cast<int>(bone)]; }
    const T& operator[](Bone bone) const { return values[static_cast<int>(bone)]; }
};

/// The hips are their own parent.
Bone ParentOf(Bone bone);
/// A limb's bone: 0 at the body, 1 below the elbow or knee, 2 the hand or foot.
Bone BoneOf(Limb limb, int index);

/// How a body is held. At rest it stands facing +z, limbs straight down and palms inward.
struct Posture {
    Vec3 hipsOffset;      ///< metres from their place at rest
    PerBone<Quat> turns;  ///< each in its parent's axes
};

Posture Blend(const Posture& from, const Posture& to, float t);

/// The proportions of a body, and the geometry of posing it. All is in the figure's own axes.
struct Skeleton {
    PerBone<Vec3> joints;            ///< at rest; a limb's three lie on one vertical line
    Vec3 palm{0.0f, -0.03f, 0.08f};  ///< from the wrist, in the axes of a hand's goal

    PerBone<Pose> Place(const Posture& posture) const;

    /// Bends a limb toward a goal, as far as it reaches. A hand's goal is the middle of what it
    /// holds, +z along the fingers and +y out of the back of the hand. A foot's goal is the ankle,
    /// +z toward the toes and +y up.
    void Reach(Posture& posture, Limb limb, const Pose& goal, float positionWeight = 1.0f,
               float rotationWeight = 1.0f) const;
    /// Turns neck and head toward a point, no further than a neck turns.
    void Look(Posture& posture, Vec3 point, float weight = 1.0f) const;
};

}  // namespace engine
