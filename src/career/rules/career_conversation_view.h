#pragma once

#include <array>
#include <cstdint>

#include "engine/core/geometry.h"
#include "modes/shared/rules/ground_query.h"

namespace Tarmavion::Career {

/// The character that a conversation frames, as the view needs it.
struct ConversationSubject {
    const void* identity = nullptr;  ///< the object whose own colliders never block the view
    engine::Pose pose;
};

/// Where the conversation camera stands: in front of the character, a little to one side so that
/// the panel leaves it in view, and clear of walls.
class CareerConversationView {
public:
    static constexpr float OpeningDuration = 1.0f;  ///< seconds of real time
    static constexpr std::array<float, 5> Angles = {20.0f, -20.0f, 55.0f, -55.0f, 0.0f};

    float distance = 3.4f;                 ///< metres from the focus, at least 1 when used
    float focusHeight = 1.25f;             ///< metres above the character's feet
    float cameraHeightAboveFocus = 0.35f;  ///< metres
    float screenX = 0.7f;                  ///< where across the view the focus is shown, 0.5..0.8
    float clearanceRadius = 0.2f;          ///< metres, at least 0.05 when used
    std::uint32_t obstacleLayers = ~0u;
    float openingLift = 2.5f;  ///< metres above the final view the opening shot starts

    explicit CareerConversationView(WorldQuery& world) : world(&world) {}

    bool TryGetPose(const ConversationSubject* actor, float verticalFov, float aspect,
                    engine::Pose& pose);
    engine::Pose GetOpeningPose(const ConversationSubject* actor, const engine::Pose& finalPose,
                                float verticalFov, float aspect);
    static engine::Pose EvaluateOpening(const engine::Pose& start, const engine::Pose& end,
                                        float elapsed);

private:
    bool IsClear(engine::Vec3 position, engine::Vec3 focus, const void* actor);
    engine::Quat FramingRotation(engine::Vec3 position, engine::Vec3 focus, float fov,
                                 float aspect) const;
    float Radius() const;

    WorldQuery* world;
    std::array<GroundHit, 16> hits{};
};

}  // namespace Tarmavion::Career
