/*
 * Maps the game clock onto one closed, opening, open and closing round, and smooths the moving
 * parts so the gate starts and stops gently.
 */
#include "modes/training/rules/parking_gate_cycle.h"

#include <algorithm>
#include <cmath>

namespace Tarmavion {

float ParkingGateCycle::Openness(double gameTime) const {
    const double cycle = Length();
    if (!(cycle > 0.0)) return 0.0f;
    double tau = std::fmod(gameTime + phase, cycle);
    // fmod keeps the sign of its input, so a negative time or phase is moved up into the round.
    if (tau < 0.0) tau += cycle;
    tau = std::clamp(tau, 0.0, cycle);
    const double move = std::max<double>(moveTime, 1e-6);
    double open = 0.0;
    if (tau < closedTime) {
        open = 0.0;
    } else if (tau < closedTime + moveTime) {
        // With the defaults, 4.1 s gives 0.6 / 1.2 = 0.5, half open.
        open = (tau - closedTime) / move;
    } else if (tau < closedTime + moveTime + openTime) {
        open = 1.0;
    } else {
        open = 1.0 - (tau - closedTime - moveTime - openTime) / move;
    }
    const float s = std::clamp(static_cast<float>(open), 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}

}  // namespace Tarmavion
