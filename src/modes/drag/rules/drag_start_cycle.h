#pragma once

#include <cstdint>

/// The start-light tree of the drag strip runs on the wall clock: every 30 s a cycle opens with
/// 5 s of green, then 22 s of red and three ambers of a second each, so every device shows the
/// same lights at the same moment.
namespace Tarmavion::DragRacing {

enum class DragSignal : int { Waiting = 0, AmberOne = 1, AmberTwo = 2, AmberThree = 3, Green = 4 };

/// Where a moment of UTC time falls in the start-light cycle.
class DragStartCycle {
public:
    static constexpr double Duration = 30.0;

    /// `utcSeconds`: seconds since 1970-01-01 00:00 UTC.
    explicit DragStartCycle(double utcSeconds);

    std::int64_t Cycle() const { return cycle_; }
    /// Seconds since the cycle began (its green), 0 to 30.
    double PhaseSeconds() const { return phase_; }
    DragSignal Signal() const;
    /// Whole seconds until the next green: 0 while green, 25 down to 1 otherwise.
    int SecondsUntilStart() const;
    /// The phase while green, else how far into its current second the cycle is.
    double SecondsIntoSignal() const;

private:
    std::int64_t cycle_ = 0;
    double phase_ = 0.0;
};

}  // namespace Tarmavion::DragRacing
