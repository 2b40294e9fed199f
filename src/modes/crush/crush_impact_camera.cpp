/*
 * Turns a loss of speed into a brief camera movement. Kick stores a strength and a start time, and
 * Correct derives the present offset and pitch from the time elapsed.
 */
#include "modes/crush/crush_impact_camera.h"

#include "engine/scene/time.h"
#include "modes/crush/rules/crush_feedback.h"

using namespace engine;

namespace Tarmavion {

void CrushImpactCamera::Kick(float speedLoss) {
    // A loss too small leaves a running kick untouched, while a larger one restarts it and
    // replaces its strength.
    if (speedLoss < CrushFeedback::SmallestKick) return;
    strength = CrushFeedback::KickStrength(speedLoss);
    startedAt = Time::Now();
}

void CrushImpactCamera::Correct(CameraState& state, float delta) {
    // A paused game or a cut to a fresh shot ends the kick.
    if (delta < 0.0f || Time::Scale() <= 0.0f) {
        strength = 0.0f;
        return;
    }
    if (strength <= 0.0f) return;
    const float amount = CrushFeedback::KickAmount(Time::Now() - startedAt, duration, strength);
    // A negative amount marks the end of the kick.
    if (amount < 0.0f) {
        strength = 0.0f;
        return;
    }
    state.positionCorrection += state.CorrectedOrientation() * Vec3(0, 0, amount * maximumOffset);
    state.orientationCorrection =
        state.orientationCorrection * AngleAxis(amount * maximumPitch, Axis::Right);
}

}  // namespace Tarmavion
