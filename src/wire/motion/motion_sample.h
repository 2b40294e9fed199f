#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "wire/motion/sgu_state.h"

namespace QRX::Multiplayer {

/// The lamps that are lit, one bit each.
struct VehicleVisualFlags {
    enum Bit : std::uint8_t {
        None = 0,
        LowBeam = 1,
        HighBeam = 2,
        IndicatorLeft = 4,
        IndicatorRight = 8,
        Hazard = 16,
        BrakeLight = 32
    };

    bool Has(Bit bit) const { return (bits & bit) != 0; }
    void Set(Bit bit, bool on = true) { bits = on ? bits | bit : bits & ~bit; }
    bool operator==(const VehicleVisualFlags&) const = default;

    std::uint8_t bits = None;
};

/// The four wheels. All zeros unless every one of them could be read.
struct WheelMotionState {
    bool HasValue = false;
    bool HasSuspension = false;  ///< the heights come from a simulated body
    /// Metres, of the wheel's centre in the unscaled frame of the body.
    float FrontLeftHeight = 0, FrontRightHeight = 0, RearLeftHeight = 0, RearRightHeight = 0;
    float FrontLeftSteerDegrees = 0, FrontRightSteerDegrees = 0;
    float RearLeftSteerDegrees = 0, RearRightSteerDegrees = 0;
    float FrontLeftRpm = 0, FrontRightRpm = 0, RearLeftRpm = 0, RearRightRpm = 0;

    bool operator==(const WheelMotionState&) const = default;
};

/// The fields of the wheels in their one order: front left, front right, rear left, rear right.
namespace WheelFields {
using W = WheelMotionState;
inline constexpr std::array Heights{&W::FrontLeftHeight, &W::FrontRightHeight, &W::RearLeftHeight,
                                    &W::RearRightHeight};
inline constexpr std::array Steering{&W::FrontLeftSteerDegrees, &W::FrontRightSteerDegrees,
                                     &W::RearLeftSteerDegrees, &W::RearRightSteerDegrees};
inline constexpr std::array Rpms{&W::FrontLeftRpm, &W::FrontRightRpm, &W::RearLeftRpm,
                                 &W::RearRightRpm};
}  // namespace WheelFields

/// The player's character, on foot or in the seat.
struct CharacterMotionState {
    bool HasValue = false;  ///< the on-foot controller owns this car
    bool IsOnFoot = false;
    bool IsTeleport = false;
    bool Grounded = false;
    bool IsCrouched = false;
    engine::Vec3 Position;
    float Yaw = 0;  ///< degrees
    engine::Vec3 Velocity;
    float Speed = 0;  ///< of the walking animation

    bool Crouches() const { return HasValue && IsOnFoot && IsCrouched; }
    bool operator==(const CharacterMotionState&) const = default;
};

/// How a car stands and is driven: what a sample and a played-back pose have in common.
struct VehicleMotion {
    engine::Vec3 Position;
    engine::Quat Rotation;
    engine::Vec3 LinearVelocity;   ///< m/s
    engine::Vec3 AngularVelocity;  ///< rad/s
    bool IsTeleport = false;       ///< it was placed here, not driven
    float Steering = 0;            ///< -1..1
    float Throttle = 0, Brake = 0, Handbrake = 0;
    int Gear = 0;
    int Direction = 0;  ///< 1 forward, -1 in reverse
    int EngineRpm = 0;
    VehicleVisualFlags VisualFlags;
    std::uint16_t DoorFlags = 0;  ///< a bit for each open door, by its type
    WheelMotionState Wheels;

    bool operator==(const VehicleMotion&) const = default;
};

/// One instant of a player's car as the others see it.
struct VehicleMotionSample : VehicleMotion {
    std::int32_t Sequence = 0;  ///< counts from 1, wrapping; 0 marks an invalid sample
    std::uint32_t SenderTimeMs = 0;
    SguNetworkState Sgu;
    CharacterMotionState Character;

    bool operator==(const VehicleMotionSample&) const = default;
};

}  // namespace QRX::Multiplayer
