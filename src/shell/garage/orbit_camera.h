#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace engine {
class Camera;
}

namespace Tarmavion {

/// The garage's camera. It orbits a target by drag and pinch and keeps clear of walls; it can turn
/// to one part of the car, or frame the whole car inside a rectangle of the screen.
/// It runs on real time.
class SmartOrbitCamera final : public engine::Component {
public:
    static constexpr float Closest = 1.2f;  ///< metres, whatever it looks at

    engine::Ref<engine::Object> target;
    float distance = 6.0f, minDistance = 2.0f, maxDistance = 10.0f;  ///< metres
    float mobileXSpeed = 300.0f, mobileYSpeed = 200.0f;              ///< degrees across the screen
    float mobileRotateSensitivity = 1.0f, mobileZoomSensitivity = 5.0f;
    float yMinLimit = -20.0f, yMaxLimit = 80.0f;  ///< degrees of pitch

    float smoothTime = 0.08f;  ///< seconds, like the next four
    float focusMoveSmoothTime = 0.38f, focusRotationSmoothTime = 0.32f;
    float focusTransitionDuration = 0.9f, focusInputDelay = 0.55f;
    float focusFieldOfView = 36.0f;  ///< degrees

    float collisionRadius = 0.3f;  ///< metres
    engine::LayerMask collisionMask = engine::Layers::All;
    float swayAmplitude = 0.1f;  ///< metres, while it turns
    float swaySpeed = 4.0f;

    void FocusOn(engine::Object* focusTarget, engine::Vec3 vehicleCenter, float focusDistance);
    void RestoreDefaultFocus();
    /// Frames the player's car in the region, wherever the layout puts that.
    void SetPresentationRegion(engine::ui::Box& region);
    void ClearPresentationRegion();
    /// Measures the car again.
    void RefreshPresentationVehicle();

private:
    struct View {
        float yaw = 0.0f, pitch = 0.0f, distance = 0.0f, fieldOfView = 0.0f;
    };
    using Corners = std::array<engine::Vec3, 8>;

    // orbit_camera.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void BeginTransition();
    bool TouchesBelongToUi();
    void ReadTouches();
    void ApplyLimits();
    void Move();
    /// To the nearest thing behind the pivot that is not the car.
    std::optional<float> WallDistance(engine::Vec3 direction, float farthest) const;

    // orbit_camera_presentation.cpp
    bool Presenting() const { return _presentationRegion && presented && !_isFocused; }
    /// Sets the projection, and gives the distance to stand at.
    float Present(engine::Quat rotation);
    engine::Rect RegionViewport() const;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Object> defaultTarget;
    View defaults, wanted, current, velocity;
    engine::Vec3 pivot, pivotVelocity;
    bool _isFocused = false;
    double _cinematicTransitionUntil = 0.0, _inputLockedUntil = 0.0;
    std::vector<int> uiFingers;

    engine::Ref<engine::ui::Box> _presentationRegion;
    engine::Ref<engine::Object> presented;
    engine::Vec3 localCenter;
    Corners localCorners;
    float _presentationFitDistance = 0.0f;
    engine::Subscription vehicleChanges;
};

}  // namespace Tarmavion
