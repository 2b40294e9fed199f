#pragma once

#include "engine/core/signal.h"
#include "vehicle_sim/core/player_views.h"

namespace engine {
class VirtualCamera;
}

namespace Tarmavion::Content {

/// A plain view from behind the player's car, through the follow rig of the virtual camera on its
/// object. It steps between a near, a far and a high position.
class ChaseCamera final : public PlayerCamera {
public:
    void SetTarget(Traxvel_CarControllerV3& player) override;
    void DetachTarget() override { car = nullptr; }
    void ChangeCamera() override { ++view; }
    engine::Routine ProcessAutoFocus() override;
    engine::Routine ProcessAutoFocus(engine::Ref<engine::Object> first,
                                     engine::Ref<engine::Object> second) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { subscriptions.Clear(); }
    void OnLateFrame() override;

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::VirtualCamera> shot;
    engine::Ref<engine::Object> pivot;  ///< at the car, turning after it and never rolling
    engine::Subscriptions subscriptions;
    size_t view = 0;
    bool lookingBack = false;
    float yaw = 0.0f;          ///< degrees
    float extent = 0.0f;       ///< metres; the half-length of what is to fit
    float shownExtent = 0.0f;  ///< eases toward `extent`
};

}  // namespace Tarmavion::Content
