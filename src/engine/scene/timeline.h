#pragma once

#include <cstdint>

namespace engine {

/// The state behind Time, advanced by the World.
struct Timeline {
    static constexpr double longestDelta = 0.25;  ///< seconds; a longer hitch is not caught up

    void BeginFrame(double realNow);
    /// Moves on by one physics step if one is due.
    bool TakeStep();

    std::int64_t frame = 0;
    double real = 0.0, game = 0.0, stepTime = 0.0;
    float realDelta = 0.0f, gameDelta = 0.0f;
    float scale = 1.0f;
    float step = 0.02f;
    bool inStep = false;
};

}  // namespace engine
