/*
 * Picks a camera pose that looks at a point above a character's feet, trying a fixed list of
 * angles and taking the first whose spot and line of sight are free of foreign colliders. A second
 * step finds how far that pose can be raised, and the opening shot blends from the raised pose to
 * the final one. The queries share one hit buffer, which is read and cleared before the next
 * query.
 */
#include "career/rules/career_conversation_view.h"

#include <algorithm>
#include <cmath>

namespace Tarmavion::Career {

using namespace engine;

float CareerConversationView::Radius() const {
    return std::max(clearanceRadius, 0.05f);
}

bool CareerConversationView::TryGetPose(const ConversationSubject* actor, float verticalFov,
                                        float aspect, Pose& pose) {
    if (!actor) return false;
    const Vec3 focus = actor->pose.position + Axis::Up * focusHeight;
    Vec3 forward = actor->pose.rotation * Axis::Forward;
    forward.y = 0.0f;
    // A character facing almost straight up or down has no usable level direction, so the world's
    // forward stands in.
    if (glm::dot(forward, forward) < 0.001f) forward = Axis::Forward;
    const float length = glm::length(forward);
    forward = length > 1e-5f ? forward / length : Vec3(0.0f);

    const auto candidate = [&](float angle) {
        const Vec3 direction = AngleAxis(angle, Axis::Up) * forward;
        const Vec3 position =
            focus + direction * std::max(distance, 1.0f) + Axis::Up * cameraHeightAboveFocus;
        return Pose{position, FramingRotation(position, focus, verticalFov, aspect)};
    };
    for (const float angle : Angles) {
        const Pose tried = candidate(angle);
        if (IsClear(tried.position, focus, actor->identity)) {
            pose = tried;
            return true;
        }
    }
    // With every angle blocked the first is used regardless, so false is returned only for a null
    // actor.
    pose = candidate(Angles.front());
    return true;
}

bool CareerConversationView::IsClear(Vec3 position, Vec3 focus, const void* actor) {
    const auto blocked = [&](int count) {
        // A full buffer may have dropped hits, so 16 hits count as blocked even when all belong to
        // the subject.
        bool foreign = count >= static_cast<int>(hits.size());
        for (int i = 0; i < count; ++i) foreign = foreign || !hits[i].ofSubject;
        std::fill(hits.begin(), hits.end(), GroundHit{});
        return foreign;
    };
    const float r = Radius();
    if (blocked(world->OverlapSphere(position, r, obstacleLayers, actor, hits))) return false;
    const Vec3 toFocus = focus - position;
    const float reach = glm::length(toFocus);
    if (reach <= 1e-5f) return true;
    return !blocked(
        world->SphereCastAll(position, r, toFocus / reach, reach, obstacleLayers, actor, hits));
}

Quat CareerConversationView::FramingRotation(Vec3 position, Vec3 focus, float fov,
                                             float aspect) const {
    // For screenX 0.7 the offset is 0.4 of half the view's width; with a 60 degree fov and an
    // aspect of 1.78 the yaw is about 22 degrees.
    const float offset = std::clamp(screenX, 0.5f, 0.8f) * 2.0f - 1.0f;
    const float half = std::clamp(fov, 1.0f, 120.0f) * 0.5f;
    const float yaw =
        glm::degrees(std::atan(std::max(aspect, 0.1f) * offset * std::tan(glm::radians(half))));
    const Quat look = LookRotation(focus - position, Axis::Up);
    return look * AngleAxis(-yaw, Axis::Up);
}

Pose CareerConversationView::GetOpeningPose(const ConversationSubject* actor, const Pose& finalPose,
                                            float verticalFov, float aspect) {
    if (!actor || openingLift <= 0.0f) return finalPose;
    const int count = world->SphereCastAll(finalPose.position, Radius(), Axis::Up, openingLift,
                                           obstacleLayers, actor->identity, hits);
    float room = count >= static_cast<int>(hits.size()) ? 0.0f : openingLift;
    for (int i = 0; i < count; ++i) {
        // A foreign collider hit at 1.2 metres leaves 1.15 metres to rise; a full hit buffer has
        // already left none.
        if (!hits[i].ofSubject) room = std::min(room, std::max(hits[i].distance - 0.05f, 0.0f));
    }
    std::fill(hits.begin(), hits.end(), GroundHit{});
    if (room <= 0.01f) return finalPose;
    const Vec3 start = finalPose.position + Axis::Up * room;
    const Vec3 focus = actor->pose.position + Axis::Up * focusHeight;
    return {start, FramingRotation(start, focus, verticalFov, aspect)};
}

Pose CareerConversationView::EvaluateOpening(const Pose& start, const Pose& end, float elapsed) {
    // Elapsed seconds serve directly as the blend parameter, which fits because OpeningDuration is
    // 1.
    const float s = SmoothStep(0.0f, 1.0f, elapsed);
    return {glm::mix(start.position, end.position, s), glm::slerp(start.rotation, end.rotation, s)};
}

}  // namespace Tarmavion::Career
