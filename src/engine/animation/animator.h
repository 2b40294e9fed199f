#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {

class Animator;

/// A parameter's name, hashed: `constexpr AnimatorParameter Speed{"Speed"}`.
struct AnimatorParameter {
    constexpr AnimatorParameter(std::string_view name) {
        for (const char letter : name)
            id = (id ^ static_cast<std::uint8_t>(letter)) * 1099511628211u;
    }
    constexpr AnimatorParameter(const char* name) : AnimatorParameter(std::string_view(name)) {}
    bool operator==(const AnimatorParameter&) const = default;

    std::uint64_t id = 14695981039346656037u;
};

/// One thing that a figure does, such as walking or falling.
struct AnimationState {
    struct Motion {
        AnimationClipPtr clip;
        float at = 0.0f;  ///< the blend value at which it plays alone
    };

    std::string name;
    std::function<bool(const Animator&)> when;  ///< always, when unset
    std::vector<Motion> motions;                ///< by rising `at`; neighbours blend in step
    /// Chooses among the motions. For clips with a stride it is the speed over the ground in
    /// metres a second, and they are paced so that the feet keep to it.
    std::function<float(const Animator&)> blend;
    float fadeSeconds = 0.2f;  ///< on entering
};

/// What a kind of figure can do. It is in the first state whose condition holds.
struct AnimatorController {
    Skeleton skeleton;
    std::vector<AnimationState> states;
};

/// Poses a humanoid that stands on its object's origin, once a frame before the late updates.
class Animator final : public Component {
public:
    /// Where a hand or foot is held, in the world; see Skeleton::Reach for its axes.
    struct Goal {
        Pose pose;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    std::shared_ptr<const AnimatorController> controller;
    Vec3 lookPosition;  ///< in the world
    float lookWeight = 0.0f;
    /// Raised after the clips and before the goals and the look are applied: the time to set them.
    Signal<> inverseKinematicsPass;

    /// A parameter never set is 0, or false.
    float GetFloat(AnimatorParameter parameter) const;
    void SetFloat(AnimatorParameter parameter, float value);
    bool GetBool(AnimatorParameter parameter) const { return GetFloat(parameter) != 0.0f; }
    void SetBool(AnimatorParameter parameter, bool value) { SetFloat(parameter, value); }

    Goal& GoalOf(Limb limb) { return goals[static_cast<int>(limb)]; }

    /// Empty before the first pose.
    std::string_view StateName() const;
    /// In the object's own axes.
    const PerBone<Pose>& Bones() const { return bones; }
    Pose WorldPoseOf(Bone bone) const;
    /// Changes whenever the bones do.
    std::uint32_t Revision() const { return revision; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void PlayClips(float delta);
    Posture Play(const AnimationState& playing, float delta);
    void PlaceBones();

    Subscription animating;
    std::vector<std::pair<AnimatorParameter, float>> parameters;
    std::array<Goal, LimbCount> goals;
    int state = -1;
    float phase = 0.0f;
    float fade = 1.0f;  ///< 0..1 from `fadingFrom` into the state
    Posture fadingFrom, played;
    PerBone<Pose> bones;
    std::uint32_t revision = 0;
};

}  // namespace engine
