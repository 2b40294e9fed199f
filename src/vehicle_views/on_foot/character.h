#pragma once

#include <optional>

#include "engine/core/signal.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class CharacterCapsule;
}  // namespace engine

namespace Tarmavion {

class OnFootCharacterInput;

/// The walker. It moves relative to its camera target, which it turns by the look input.
class OnFootCharacter final : public engine::Component {
public:
    // `CacheReferences` finds those that are unset.
    engine::Ref<engine::CharacterCapsule> capsule;
    engine::Ref<engine::Animator> animator;
    engine::Ref<OnFootCharacterInput> input;
    engine::Ref<engine::Object> cameraTarget;

    float walkSpeed = 2.0f, sprintSpeed = 5.0f;  ///< m/s
    float acceleration = 14.0f;                  ///< m/s²
    float jumpHeight = 1.0f;                     ///< metres
    float gravity = 15.0f;                       ///< m/s²; above the world's, for a crisp jump
    float lowestPitch = -30.0f, highestPitch = 70.0f;

    bool EnableCrouch = true;
    float CrouchSpeed = 1.15f;         ///< m/s, also when sprinting
    float CrouchHeight = 1.35f;        ///< metres
    float CrouchCameraOffset = 0.45f;  ///< metres
    engine::Signal<bool> CrouchChanged;

    void CacheReferences();
    bool Grounded() const { return grounded; }
    bool IsCrouched() const { return crouched; }
    /// Whether it now is as wanted: it crouches only on the ground, and stands only with room.
    bool SetCrouched(bool wanted);
    /// Stands at once, room or not.
    void ResetCrouch();
    /// Puts it there at rest, with the camera behind it.
    void Place(const engine::Pose& pose);

private:
    struct Standing {
        float height = 0.0f, stepOffset = 0.0f;
        engine::Vec3 center, cameraPosition;
    };

    void OnCreate() override { CacheReferences(); }
    void OnFrame() override;
    void OnLateFrame() override;
    void AnswerCrouch();
    void JumpAndFall(float delta);
    void Walk(float delta);

    const Standing& StandingValues();
    void ApplyCrouch(bool crouch);
    bool HasRoomToStand();

    std::optional<Standing> standing;
    bool grounded = true, crouched = false;
    float speed = 0.0f, verticalSpeed = 0.0f, airTime = 0.0f;
    float heading = 0.0f, turnRate = 0.0f, viewYaw = 0.0f, viewPitch = 0.0f;  ///< degrees
};

}  // namespace Tarmavion
