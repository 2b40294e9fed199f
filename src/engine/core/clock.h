#pragma once

#include <chrono>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
/// What a wall clock and calendar on the device read.
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

/// Tells the time. Handed in, so that a test can choose it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since the clock was made; never goes back.
    virtual double RealSeconds() const = 0;
    virtual UtcTime UtcNow() const = 0;
    virtual LocalTime LocalNow() const = 0;
};

class SystemClock final : public Clock {
public:
    double RealSeconds() const override;
    UtcTime UtcNow() const override;
    LocalTime LocalNow() const override;

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// A clock that moves only when told to. It starts on Wednesday 15 January 2025, at noon.
class ManualClock final : public Clock {
public:
    std::chrono::minutes utcOffset{0};

    void Advance(double seconds) { real += seconds; }
    /// Sets the calendar, forward or back, without any real time passing.
    void SetUtc(UtcTime now) { origin = now - Elapsed(); }
    void SetLocal(LocalTime now) { SetUtc(UtcTime(now.time_since_epoch()) - utcOffset); }

    double RealSeconds() const override { return real; }
    UtcTime UtcNow() const override { return origin + Elapsed(); }
    LocalTime LocalNow() const override {
        return LocalTime(UtcNow().time_since_epoch() + utcOffset);
    }

private:
    std::chrono::microseconds Elapsed() const {
        return std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(real));
    }

    double real = 0.0;
    UtcTime origin =
        std::chrono::sys_days(std::chrono::year(2025) / 1 / 15) + std::chrono::hours(12);
};

}  // namespace engine
