/*
 * Chooses what a figure is doing and turns its clips into placed bones. In each animation phase
 * PlayClips leaves a posture in `played`, listeners of inverseKinematicsPass may then set goals
 * and look, and PlaceBones applies those to a copy. States share one phase, which lets a gait
 * carry over when the state changes.
 */
#include "engine/animation/animator.h"

#include "engine/scene/guard.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {

float Animator::GetFloat(AnimatorParameter parameter) const {
    for (const auto& [key, value] : parameters) {
        if (key == parameter) return value;
    }
    return 0.0f;
}

void Animator::SetFloat(AnimatorParameter parameter, float value) {
    // A NaN would spread through the pacing in Play into the phase and stay there, so the former
    // value is kept.
    if (!IsFinite(value)) return;
    for (auto& [key, stored] : parameters) {
        if (key != parameter) continue;
        stored = value;
        return;
    }
    parameters.emplace_back(parameter, value);
}

std::string_view Animator::StateName() const {
    return state < 0 ? std::string_view() : controller->states[state].name;
}

Pose Animator::WorldPoseOf(Bone bone) const {
    return {Owner().TransformPoint(bones[bone].position),
            Owner().Rotation() * bones[bone].rotation};
}

void Animator::OnEnable() {
    // With no state, the next PlayClips starts at full strength instead of fading from an old
    // posture.
    state = -1;
    animating = World::Current().On(Phase::Animation).Subscribe([this] {
        if (!controller) return;
        Guarded(this, [&] {
            PlayClips(Time::Delta());
            inverseKinematicsPass.Raise();
        });
        // Kept outside the guard, so that the bones are still placed if a condition or listener
        // fails.
        PlaceBones();
    });
    if (!controller) return;
    // A zero step poses the figure at once, without waiting for the next animation phase.
    PlayClips(0.0f);
    PlaceBones();
}

void Animator::OnDisable() {
    animating.Reset();
}

void Animator::PlayClips(float delta) {
    const std::vector<AnimationState>& states = controller->states;
    const auto wanted = std::ranges::find_if(states, [this](const AnimationState& candidate) {
        return !candidate.motions.empty() && (!candidate.when || candidate.when(*this));
    });
    // When no state applies, the last posture and state are kept.
    if (wanted == states.end()) return;

    const int index = static_cast<int>(wanted - states.begin());
    if (index != state) {
        // Starting at 1 skips the fade, and with it the division by fadeSeconds below.
        fade = state < 0 || wanted->fadeSeconds <= 0.0f ? 1.0f : 0.0f;
        // This is the posture last blended, so interrupting a fade causes no jump.
        fadingFrom = played;
        state = index;
        // Loops carry on from one another, so that a gait stays on the same foot.
        if (!wanted->motions.front().clip->loops) phase = 0.0f;
    }
    played = Play(*wanted, delta);
    if (fade < 1.0f) {
        fade += delta / wanted->fadeSeconds;
        played = Blend(fadingFrom, played, SmoothStep(0.0f, 1.0f, fade));
    }
}

Posture Animator::Play(const AnimationState& playing, float delta) {
    const float value = playing.blend ? playing.blend(*this) : 0.0f;
    // Finds the motions around the value: with motions at 0, 2 and 6, a value of 3 picks 2 and 6
    // with a share of 0.25. At or below the first motion both iterators stay on it. The list must
    // not be empty, which PlayClips checks.
    auto upper = playing.motions.begin(), lower = upper;
    while (upper->at < value && upper + 1 != playing.motions.end()) lower = upper++;
    const float share = InverseLerp(lower->at, upper->at, value);
    const AnimationClip &from = *lower->clip, &to = *upper->clip;

    const float stride = Lerp(from.stride, to.stride, share);
    // At 3 metres a second, a stride of 1.5 advances the phase by 2 a second; clips without a
    // stride are paced by their length.
    phase +=
        delta * (stride > 0.01f ? value / stride : 1.0f / Lerp(from.seconds, to.seconds, share));
    phase = from.loops ? Repeat(phase, 1.0f) : Clamp01(phase);
    return share > 0.0f ? Blend(from.Sample(phase), to.Sample(phase), share) : from.Sample(phase);
}

void Animator::PlaceBones() {
    const Skeleton& skeleton = controller->skeleton;
    const Object& figure = Owner();
    // Goals bend a copy, so they do not leak into `played`, from which the next fade starts.
    Posture posture = played;
    for (int limb = 0; limb < LimbCount; ++limb) {
        const Goal& goal = goals[limb];
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) continue;
        // Goals are given in the world, but the skeleton works in the figure's own axes.
        const Pose local{figure.InverseTransformPoint(goal.pose.position),
                         Inverse(figure.Rotation()) * goal.pose.rotation};
        skeleton.Reach(posture, static_cast<Limb>(limb), local, goal.positionWeight,
                       goal.rotationWeight);
    }
    if (lookWeight > 0.0f) {
        skeleton.Look(posture, figure.InverseTransformPoint(lookPosition), lookWeight);
    }
    bones = skeleton.Place(posture);
    ++revision;
}

}  // namespace engine
