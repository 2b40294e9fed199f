/*
 * Moves a remote car from Ghost through Arming to Solid on timed readings, where one blocked
 * reading before Solid starts the wait again.
 */
#include "wire/remote/collision_gate.h"

#include <utility>

#include "engine/core/math.h"

namespace QRX::Multiplayer {

using enum VehicleCollisionState;

CollisionGateStateMachine::CollisionGateStateMachine(float clearDurationSeconds)
    : clearDurationSeconds(std::max(0.0f, clearDurationSeconds)) {}

float CollisionGateStateMachine::ClearanceProgress01() const {
    if (state != Arming) return state == Solid ? 1.0f : 0.0f;
    // Time is taken at the last update, not now: clear since 10 s and updated at 11 s, a 2 s
    // duration gives 0.5.
    return engine::InverseLerp(0.0f, clearDurationSeconds, lastUpdateSeconds - clearSince);
}

bool CollisionGateStateMachine::Update(bool isClear, double nowSeconds) {
    clear = isClear;
    lastUpdateSeconds = nowSeconds;
    if (state == Solid) return false;
    // While Ghost the start follows the clock, so the first clear reading waits from zero, and a
    // duration of 0 turns Solid at once.
    if (state == Ghost) clearSince = nowSeconds;
    const auto next = !isClear                                          ? Ghost
                      : nowSeconds - clearSince >= clearDurationSeconds ? Solid
                                                                        : Arming;
    return std::exchange(state, next) != next;
}

bool CollisionGateStateMachine::ForceGhost() {
    clear = false;
    return std::exchange(state, Ghost) != Ghost;
}

}  // namespace QRX::Multiplayer
