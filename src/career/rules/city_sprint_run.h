#pragma once

#include "engine/core/math.h"

namespace Tarmavion::Career {

/// The clock and the gate count of one city sprint: it starts at the first gate and must reach
/// the last within the limit.
class CitySprintRun {
public:
    static constexpr float LimitSeconds = 150.0f;

    enum class Result { Unchanged = 0, Advanced = 1, Finished = 2, Expired = 3, Interrupted = 4 };

    /// Throws std::out_of_range for fewer than two gates.
    explicit CitySprintRun(int pointCount);

    int PointCount() const { return pointCount; }
    int NextPoint() const { return nextPoint; }
    bool Started() const { return nextPoint > 0; }
    bool Ended() const { return ended; }
    double StartedAt() const { return startedAt; }
    int FinishMilliseconds() const { return finishMilliseconds; }

    /// Whole seconds left, rounded up; the full limit before the start.
    int SecondsLeft(double now) const;
    Result Tick(double now, bool reachedPoint, bool interrupted);

private:
    int pointCount;
    int nextPoint = 0;
    double startedAt = 0.0;
    bool ended = false;
    int finishMilliseconds = 0;
};

/// Whether a car that moved from `previous` to `current`, both in a gate's own axes (+z along the
/// route), went through its arch: 17.4 m wide at the road, 5.8 m high in the middle.
bool CrossesSprintGate(float halfWidth, float height, engine::Vec3 previous, engine::Vec3 current);

}  // namespace Tarmavion::Career
