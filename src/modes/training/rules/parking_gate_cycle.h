#pragma once

namespace Tarmavion {

/// The timing of a gate that stays shut, opens, stays open and shuts again, round and round.
struct ParkingGateCycle {
    float closedTime = 3.5f;
    float openTime = 3.0f;
    float moveTime = 1.2f;
    float phase = 0.0f;  ///< seconds added to the clock

    float Length() const { return closedTime + openTime + 2.0f * moveTime; }

    /// How far open the gate is at this game time, 0 to 1, eased at both ends.
    float Openness(double gameTime) const;
};

}  // namespace Tarmavion
