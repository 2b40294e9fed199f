#pragma once

namespace QRX::Multiplayer {

enum class VehicleCollisionState {
    Ghost,   ///< passes through other cars
    Arming,  ///< clear of them, and waiting
    Solid,
};

/// Lets a remote car collide only once it has stood clear of the others for a while.
class CollisionGateStateMachine {
public:
    explicit CollisionGateStateMachine(float clearDurationSeconds);

    VehicleCollisionState State() const { return state; }
    bool IsClear() const { return clear; }
    float ClearanceProgress01() const;

    /// Both tell whether the state changed. Only `ForceGhost` leaves Solid.
    bool Update(bool isClear, double nowSeconds);
    bool ForceGhost();

private:
    float clearDurationSeconds;
    VehicleCollisionState state = VehicleCollisionState::Ghost;
    bool clear = false;
    double clearSince = 0;
    double lastUpdateSeconds = 0;
};

}  // namespace QRX::Multiplayer
