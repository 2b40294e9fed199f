#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace QRX::Multiplayer {

struct VehicleMotionSample;

/// How much work a remote car gets, nearest first.
enum class RemoteSimulationTier {
    FullPhysics,
    SmoothKinematic,  ///< placed every frame
    CoarseKinematic,  ///< placed at a lower rate
    PacketOnly,       ///< placed when a packet arrives
};

enum class RemoteVehicleSyncMode {
    HybridPhysics,   ///< near cars follow their network pose with physics
    DirectSnapshot,  ///< every car is placed on it
};

/// Which callback evaluates a car's timeline.
enum class TimelineEvaluationOwner { None, Render, Fixed };

enum class RemotePlayerPresence { Loading, Vehicle, Stale };

enum class RemoteDespawnReason {
    LeftRoom,
    FullSnapshotReconcile,
    GenerationReset,
    MapChanged,
    SessionEnded,
    CapacityLimit
};

enum class RemoteRecoveryReason {
    None,
    TierEntered,
    TierExited,
    Stale,
    TimelineReset,
    TimelineRebase,
    Teleport,
    EmergencyDistance,
    TotalDistance,
    LateralDistance,
    VerticalDistance,
    Heading,
    RecoveryRegression
};

/// One remote player, as the online session drives it.
class IRemotePlayerProcessor {
public:
    virtual int UserId() const = 0;
    virtual void ApplyProfile(std::string_view profile) = 0;
    virtual void PushMotion(std::span<const VehicleMotionSample> samples,
                            std::uint32_t arrivalTimeMs, bool reset) = 0;
    virtual void MarkStale() = 0;
    virtual void Despawn(RemoteDespawnReason reason) = 0;

protected:
    ~IRemotePlayerProcessor() = default;
};

}  // namespace QRX::Multiplayer
