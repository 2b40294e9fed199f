/*
 * Counts the gates of a sprint against its clock and judges whether a car's last move went through
 * an arch. The first gate reached in Tick starts the clock and later ones advance the count.
 * Finishing, running out of time or an interruption ends the run for good.
 */
#include "career/rules/city_sprint_run.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tarmavion::Career {

CitySprintRun::CitySprintRun(int pointCount) : pointCount(pointCount) {
    if (pointCount < 2) throw std::out_of_range("pointCount");
}

int CitySprintRun::SecondsLeft(double now) const {
    if (!Started()) return static_cast<int>(LimitSeconds);
    return static_cast<int>(std::max(0.0, std::ceil(startedAt + LimitSeconds - now)));
}

CitySprintRun::Result CitySprintRun::Tick(double now, bool reachedPoint, bool interrupted) {
    if (ended) return Result::Unchanged;
    if (!Started()) {
        if (!reachedPoint) return Result::Unchanged;
        startedAt = now;
    } else {
        if (interrupted) {
            ended = true;
            return Result::Interrupted;
        }
        // Tested before the gate, so a last gate reached at exactly 150 s is Expired, not
        // Finished.
        if (now - startedAt >= LimitSeconds) {
            ended = true;
            return Result::Expired;
        }
        if (!reachedPoint) return Result::Unchanged;
    }
    if (++nextPoint < pointCount) return Result::Advanced;
    // At least 1, which keeps a finish apart from the initial 0.
    finishMilliseconds = std::max(1, static_cast<int>(std::nearbyint((now - startedAt) * 1000.0)));
    ended = true;
    return Result::Finished;
}

bool CrossesSprintGate(float halfWidth, float height, engine::Vec3 previous, engine::Vec3 current) {
    if (!(previous.z < 0.0f) || current.z < 0.0f) return false;
    // The signs checked above make the divisor positive: z from -1 to 3 gives t = 0.25.
    const float t = -previous.z / (current.z - previous.z);
    const float x = previous.x + (current.x - previous.x) * t;
    const float y = previous.y + (current.y - previous.y) * t;
    if (y < -0.5f) return false;
    const float across = x / halfWidth;
    const float up = std::max(y, 0.0f) / height;
    return across * across + up * up <= 1.0f;
}

}  // namespace Tarmavion::Career
