#pragma once

#include <cstdint>

#include "engine/core/clock.h"

namespace engine {

/// The World's times, in seconds. Game time and physics time share one origin.
class Time {
public:
    /// Game time at this frame; inside a physics step, at that step.
    static double Now();
    /// Game time since the last frame, capped; inside a physics step, the step's length.
    static float Delta();
    /// Real time at the start of this frame, and since the last one. Neither scaled nor capped.
    static double Unscaled();
    static float UnscaledDelta();
    /// Real time at this very moment.
    static double Real();
    static UtcTime Utc();
    static LocalTime Local();
    /// Frames begun so far.
    static std::int64_t Frame();

    /// How fast game time runs. At 0 frames go on with no delta, and physics steps stop.
    static float Scale();
    static void SetScale(float scale);

    /// The length of a physics step, whatever the scale.
    static float Step();
    static void SetStep(float seconds);
    /// Game time at the latest physics step.
    static double StepTime();
    static bool InStep();
    /// How far this frame lies past the latest physics step, in steps: 0..1.
    static float StepFraction();
};

}  // namespace engine
