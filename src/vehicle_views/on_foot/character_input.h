#pragma once

#include <utility>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tarmavion {

/// What the player asks of the walker, by the keys or through the calls that touch controls make.
class OnFootCharacterInput final : public engine::Component {
public:
    // As of this frame. The character clears a jump and a crouch once it has answered them.
    engine::Vec2 move;  ///< at most 1 long; y is away from the camera
    engine::Vec2 look;  ///< degrees a second, of yaw and pitch
    bool jump = false, sprint = false, crouchToggle = false;

    void MoveInput(engine::Vec2 value) { move = virtualMove = value; }
    void LookInput(engine::Vec2 value);
    void LookDeltaInput(engine::Vec2 degrees) { lookDelta += degrees; }
    void JumpInput(bool value) { jump = value; }
    void SprintInput(bool value) { sprint = virtualSprint = value; }
    void ToggleCrouchInput() { crouchToggle = true; }

    engine::Vec2 TakeLookDelta() { return std::exchange(lookDelta, {}); }

private:
    int ExecutionOrder() const override { return -1; }
    void OnFrame() override;
    void OnDisable() override;

    engine::Vec2 virtualMove, lookDelta;
    bool virtualSprint = false;
};

}  // namespace Tarmavion
