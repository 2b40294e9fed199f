#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "wire/motion/interpolated_pose.h"

namespace QRX::Multiplayer {

/// How far behind the sender a timeline plays, and how it keeps that distance.
struct PlaybackSettings {
    int initialDelayMs = 0;  ///< before any timing is known
    int minimumDelayMs = 0;
    int maximumDelayMs = 0;
    int maximumExtrapolationMs = 0;
    int playbackDeadZoneMs = 0;                ///< the error tolerated at speed 1
    float maximumPlaybackSpeedAdjustment = 0;  ///< 0..0.1 either side of speed 1
    int playbackHardRebaseMs = 0;              ///< the error beyond which the clock jumps
    float playbackJitterMultiplier = 0;        ///< 0..4
};

/// The jitter buffer of one remote player: turns samples that come late, twice and out of order
/// into a smooth pose for any local instant. Times are milliseconds that may wrap.
class SnapshotTimeline {
public:
    SnapshotTimeline(int capacity, const PlaybackSettings& settings);
    void ConfigurePlayback(const PlaybackSettings& given);

    /// Adds the samples of one received packet.
    void PushBatch(std::span<const VehicleMotionSample> batch, std::uint32_t arrivalTimeMs,
                   bool reset);
    /// Both are false, with a cleared pose, while the buffer is empty.
    bool TryEvaluate(std::uint32_t localTimeMs, InterpolatedVehiclePose& pose);
    bool TryGetLatest(InterpolatedVehiclePose& pose) const;

    void Reset();
    /// Like Reset, but the next evaluation reports a rebase.
    void ResetForDiscontinuity();

    int Count() const { return static_cast<int>(samples.size()); }
    float CurrentDelayMs() const { return playback.actualDelayMs; }
    float TargetDelayMs() const { return timing.targetDelayMs; }
    float JitterMs() const { return timing.jitterMs; }
    float PlaybackSpeed() const { return playback.playbackSpeed; }
    int PlaybackRebaseCount() const { return playbackRebaseCount; }
    /// Whether the last evaluation followed a reset, a teleport or a jump of the clock.
    bool LastEvaluationRebased() const { return lastEvaluationRebased; }
    int BufferedAheadMs() const;
    int BufferedAheadSampleCount() const;
    float EvaluationProgress01() const;

    static std::int32_t Delta(std::uint32_t later, std::uint32_t earlier) {
        return static_cast<std::int32_t>(later - earlier);
    }
    static std::int32_t SequenceDelta(std::int32_t later, std::int32_t earlier) {
        return Delta(later, earlier);
    }

private:
    /// What the arrivals have taught about the sender's clock and the line.
    struct Timing {
        bool timingInitialized = false;
        std::uint32_t lastPacketArrivalMs = 0;
        std::uint32_t lastPacketSenderMs = 0;
        double clockOffsetMs = 0;  ///< local less sender time; a float would lose milliseconds
        float jitterMs = 0;
        float packetIntervalMs = 0;
        float targetDelayMs = 0;
    };
    /// The clock that plays the samples, in the sender's time.
    struct Playback {
        bool playbackInitialized = false;
        std::uint32_t playbackTimeMs = 0;
        double playbackFractionMs = 0;
        std::uint32_t lastEvaluationLocalTimeMs = 0;
        float playbackSpeed = 1;
        float actualDelayMs = 0;
    };

    bool Insert(const VehicleMotionSample& sample);
    void UpdateTiming(std::uint32_t senderMs, std::uint32_t arrivalMs);
    float DesiredDelayMs() const;
    void MarkRebase();
    void AdvancePlayback(std::uint32_t localTimeMs, std::uint32_t targetMs);
    void MoveCursorTo(std::uint32_t timeMs);
    void ForgetCursor();

    std::size_t capacity;
    std::vector<VehicleMotionSample> samples;  ///< oldest first, by sequence
    PlaybackSettings settings;
    Timing timing;
    Playback playback;
    int playbackRebaseCount = 0;
    bool playbackRebasePending = false;
    bool lastEvaluationRebased = false;
    int evaluationCursor = 0;  ///< the sample at or before the last evaluation
    std::optional<std::uint32_t> lastEvaluationTargetMs;
};

}  // namespace QRX::Multiplayer
