#pragma once

#include "engine/animation/virtual_camera.h"

namespace Tarmavion {

/// Pushes the driving camera forward and nods it down for a moment when a hit slows the car.
class CrushImpactCamera final : public engine::CameraExtension {
public:
    float duration = 0.24f;       ///< s
    float maximumOffset = 0.14f;  ///< m along the view
    float maximumPitch = 0.8f;    ///< degrees

    /// Starts a kick as strong as the loss, m/s; one too small does nothing.
    void Kick(float speedLoss);
    void ClearImpact() { strength = 0.0f; }
    float Strength() const { return strength; }

    void Correct(engine::CameraState& state, float delta) override;

private:
    void OnDisable() override { ClearImpact(); }

    double startedAt = 0.0;
    float strength = 0.0f;
};

}  // namespace Tarmavion
