/*
 * Reads a steady clock for elapsed time and the system's calendar clock for UTC, from which local
 * time follows.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

using namespace std::chrono;

double SystemClock::RealSeconds() const {
    return duration<double>(steady_clock::now() - start).count();
}

UtcTime SystemClock::UtcNow() const {
    return floor<microseconds>(system_clock::now());
}

LocalTime SystemClock::LocalNow() const {
    const UtcTime now = UtcNow();
    const std::time_t stamp = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&stamp, &local);
    // The offset is in seconds east of UTC: 3600 turns 12:00 into 13:00.
    return LocalTime(now.time_since_epoch() + seconds(local.tm_gmtoff));
}

}  // namespace engine
