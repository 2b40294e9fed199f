/*
 * Reduces a UTC time to a cycle number and a phase within it; the light and the countdown are both
 * derived from that phase.
 */
#include "modes/drag/rules/drag_start_cycle.h"

#include <cmath>

namespace Tarmavion::DragRacing {
namespace {

constexpr double GreenSeconds = 5.0;
constexpr double FirstAmber = 27.0;

}  // namespace

DragStartCycle::DragStartCycle(double utcSeconds) {
    // NaN or infinity leaves cycle 0 at phase 0, which reads as green.
    if (!std::isfinite(utcSeconds)) return;
    // Rounding down keeps the phase from going negative before 1970: -1 s gives cycle -1 and phase
    // 29.
    cycle_ = static_cast<std::int64_t>(std::floor(utcSeconds / Duration));
    phase_ = utcSeconds - static_cast<double>(cycle_) * Duration;
}

DragSignal DragStartCycle::Signal() const {
    if (phase_ < GreenSeconds) return DragSignal::Green;
    if (phase_ < FirstAmber) return DragSignal::Waiting;
    if (phase_ < FirstAmber + 1.0) return DragSignal::AmberOne;
    if (phase_ < FirstAmber + 2.0) return DragSignal::AmberTwo;
    return DragSignal::AmberThree;
}

int DragStartCycle::SecondsUntilStart() const {
    if (Signal() == DragSignal::Green) return 0;
    return static_cast<int>(std::ceil(Duration - phase_));
}

double DragStartCycle::SecondsIntoSignal() const {
    if (Signal() == DragSignal::Green) return phase_;
    return phase_ - std::floor(phase_);
}

}  // namespace Tarmavion::DragRacing
