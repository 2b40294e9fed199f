/*
 * Buffers motion samples by sequence and plays them back a little behind the sender, so that there
 * are usually two to blend between. PushBatch stores samples and lets the newest accepted one
 * update the clock offset, jitter and target delay. TryEvaluate turns local time into sender time,
 * advances a playback clock towards the delayed target, moves the cursor to the sample at or
 * before it, then interpolates, extrapolates or holds the first pose. The cursor is an index, so
 * code that removes or shifts samples must forget it.
 */
#include "wire/motion/snapshot_timeline.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

int Elapsed(std::uint32_t later, std::uint32_t earlier) {
    return std::max(0, SnapshotTimeline::Delta(later, earlier));
}

// At least 1, because the result is used as a divisor and two samples may share a time.
int SpanMs(const VehicleMotionSample& from, const VehicleMotionSample& to) {
    return std::max(1, SnapshotTimeline::Delta(to.SenderTimeMs, from.SenderTimeMs));
}

// A negative amount moves the time forward through unsigned wrapping: 1000 minus -250.4 gives
// 1250.
std::uint32_t Minus(std::uint32_t timeMs, double milliseconds) {
    return timeMs - static_cast<std::uint32_t>(ToInt<std::int64_t>(RoundHalfEven(milliseconds)));
}

}  // namespace

SnapshotTimeline::SnapshotTimeline(int capacity, const PlaybackSettings& settings)
    : capacity(Clamp(capacity, 4, 128)) {
    // The parameter hides the member, and only the member is clamped.
    samples.reserve(this->capacity);
    ConfigurePlayback(settings);
}

// The order matters, as each limit rests on the one before: a minimum of 200 with a maximum of 100
// makes the maximum, and so the initial delay, 200. Buffered samples and measured timing are kept,
// so this can be called during playback.
void SnapshotTimeline::ConfigurePlayback(const PlaybackSettings& given) {
    settings.minimumDelayMs = std::max(0, given.minimumDelayMs);
    settings.maximumDelayMs = std::max(given.maximumDelayMs, settings.minimumDelayMs);
    settings.initialDelayMs =
        Clamp(given.initialDelayMs, settings.minimumDelayMs, settings.maximumDelayMs);
    settings.maximumExtrapolationMs = std::max(0, given.maximumExtrapolationMs);
    settings.playbackDeadZoneMs = std::max(0, given.playbackDeadZoneMs);
    settings.playbackHardRebaseMs = std::max(100, given.playbackHardRebaseMs);
    settings.maximumPlaybackSpeedAdjustment = Clamp(given.maximumPlaybackSpeedAdjustment, 0, 0.1f);
    settings.playbackJitterMultiplier = Clamp(given.playbackJitterMultiplier, 0, 4);

    timing.targetDelayMs = timing.timingInitialized ? DesiredDelayMs() : settings.initialDelayMs;
    const float adjustment = settings.maximumPlaybackSpeedAdjustment;
    playback.playbackSpeed = Clamp(playback.playbackSpeed, 1 - adjustment, 1 + adjustment);
}

void SnapshotTimeline::PushBatch(std::span<const VehicleMotionSample> batch,
                                 std::uint32_t arrivalTimeMs, bool reset) {
    if (reset) ResetForDiscontinuity();
    bool rebased = reset;
    const VehicleMotionSample* latest = nullptr;
    for (const VehicleMotionSample& sample : batch) {
        // Samples already inserted from this batch are found here too, so repeats within it are
        // dropped as well.
        if (sample.Sequence == 0 ||
            std::ranges::count(samples, sample.Sequence, &VehicleMotionSample::Sequence))
            continue;
        if (sample.IsTeleport) {
            // Nothing may be blended across a teleport, so earlier samples go, even those from
            // this batch.
            samples.clear();
            ForgetCursor();
            // One batch counts as one rebase at most, whether it holds a reset, several teleports
            // or both.
            if (!std::exchange(rebased, true)) MarkRebase();
        }
        if (Insert(sample) && (!latest || SequenceDelta(sample.Sequence, latest->Sequence) > 0))
            latest = &sample;
    }
    if (latest) UpdateTiming(latest->SenderTimeMs, arrivalTimeMs);
}

// Keeps the samples in sequence order, searching from the end, where new ones normally belong.
// Returns false when the buffer is full and the sample is older than everything in it.
bool SnapshotTimeline::Insert(const VehicleMotionSample& sample) {
    int place = Count();
    while (place > 0 && SequenceDelta(sample.Sequence, samples[place - 1].Sequence) <= 0) --place;

    const bool full = samples.size() == capacity;
    if (full) {
        // Dropping the oldest shifts the place down by one: with 4 held, place 4 becomes 3.
        if (place-- == 0) return false;
        samples.erase(samples.begin());
    }
    samples.insert(samples.begin() + place, sample);
    if (full || place <= evaluationCursor) ForgetCursor();
    return true;
}

void SnapshotTimeline::UpdateTiming(std::uint32_t senderMs, std::uint32_t arrivalMs) {
    // With a stored offset of 100, a packet at 150 moves it to 101, while one at 80 sets it to 80
    // at once.
    const double offset = Delta(arrivalMs, senderMs);
    const auto arrivalSpacing = static_cast<float>(
        Elapsed(arrivalMs, std::exchange(timing.lastPacketArrivalMs, arrivalMs)));
    const auto senderSpacing =
        static_cast<float>(Elapsed(senderMs, std::exchange(timing.lastPacketSenderMs, senderMs)));
    // A first packet has no spacing to measure, but the exchanges above have already stored its
    // times for the next one.
    if (!std::exchange(timing.timingInitialized, true)) {
        timing.clockOffsetMs = offset;
        return;
    }

    // The quickest packet tells the truest offset; slower ones only pull it along with clock drift.
    timing.clockOffsetMs =
        std::min(offset, timing.clockOffsetMs + (offset - timing.clockOffsetMs) * 0.02);
    timing.jitterMs = Lerp(timing.jitterMs, std::abs(arrivalSpacing - senderSpacing), 0.2f);
    const float interval = std::max(arrivalSpacing, senderSpacing);
    timing.packetIntervalMs =
        timing.packetIntervalMs <= 0 ? interval : Lerp(timing.packetIntervalMs, interval, 0.2f);

    const float desired = DesiredDelayMs();
    // The delay grows fast and shrinks slowly: from 100 towards 200 it goes to 150, from 200
    // towards 100 only to 195.
    timing.targetDelayMs =
        Lerp(timing.targetDelayMs, desired, desired > timing.targetDelayMs ? 0.5f : 0.05f);
}

// An interval of 50, a minimum of 100, a multiplier of 2 and a jitter of 12 give 124, if the
// maximum allows it.
float SnapshotTimeline::DesiredDelayMs() const {
    const float base = std::max<float>(timing.packetIntervalMs, settings.minimumDelayMs);
    return Clamp(base + settings.playbackJitterMultiplier * timing.jitterMs,
                 settings.minimumDelayMs, settings.maximumDelayMs);
}

bool SnapshotTimeline::TryEvaluate(std::uint32_t localTimeMs, InterpolatedVehiclePose& pose) {
    // With no samples the pending flag stays set, so the rebase is reported once there is
    // something to show.
    lastEvaluationRebased = !samples.empty() && std::exchange(playbackRebasePending, false);
    if (samples.empty() || !timing.timingInitialized) return TryGetLatest(pose);

    // At local time 5000, an offset of 1000 and a delay of 120 give sender time 4000 and target
    // 3880.
    const std::uint32_t senderNow = Minus(localTimeMs, timing.clockOffsetMs);
    AdvancePlayback(localTimeMs, Minus(senderNow, timing.targetDelayMs));
    const std::uint32_t timeMs = playback.playbackTimeMs;
    playback.actualDelayMs = Elapsed(senderNow, timeMs);
    // Must come before EvaluationProgress01, which reads the cursor and target time set here.
    MoveCursorTo(timeMs);

    const VehicleMotionSample& from = samples[evaluationCursor];
    // The cursor is 0 here as well, so this case has to be tested before the other two.
    if (Delta(timeMs, samples.front().SenderTimeMs) < 0) {
        pose = PoseOf(samples.front());
    } else if (evaluationCursor == Count() - 1) {
        pose =
            Extrapolate(from, Elapsed(timeMs, from.SenderTimeMs), settings.maximumExtrapolationMs);
    } else {
        const VehicleMotionSample& to = samples[evaluationCursor + 1];
        pose = Interpolate(from, to, EvaluationProgress01(), SpanMs(from, to) / 1000.0f);
    }
    return true;
}

void SnapshotTimeline::AdvancePlayback(std::uint32_t localTimeMs, std::uint32_t targetMs) {
    const int elapsed =
        Elapsed(localTimeMs, std::exchange(playback.lastEvaluationLocalTimeMs, localTimeMs));
    const Playback onTarget{true, targetMs, 0.0, localTimeMs};
    if (!playback.playbackInitialized) {
        playback = onTarget;
        return;
    }

    // The fraction is carried over: 16 ms at speed 1.05 is 16.8, of which 16 is played now and 0.8
    // next time.
    const double advance =
        playback.playbackFractionMs + static_cast<double>(elapsed) * playback.playbackSpeed;
    playback.playbackTimeMs += static_cast<std::uint32_t>(advance);
    playback.playbackFractionMs = advance - std::floor(advance);

    // Widened to 64 bits so that std::abs cannot overflow on the lowest 32-bit value.
    const std::int64_t error = Delta(targetMs, playback.playbackTimeMs);
    if (std::abs(error) > settings.playbackHardRebaseMs) {
        playback = onTarget;
        ++playbackRebaseCount;
        lastEvaluationRebased = true;
        ForgetCursor();
        return;
    }
    // Small errors are steered out by speed alone, so the playback time does not jump.
    const float lean = std::abs(error) > settings.playbackDeadZoneMs ? Sign(error) : 0.0f;
    const float wanted = 1.0f + lean * settings.maximumPlaybackSpeedAdjustment;
    playback.playbackSpeed =
        Lerp(playback.playbackSpeed, wanted, 1.0f - std::exp(elapsed / -100.0f));
}

// Needs at least one sample. Resumes from the old cursor while time moves on, and searches from
// the start when it went back or was forgotten.
void SnapshotTimeline::MoveCursorTo(std::uint32_t timeMs) {
    const auto isAhead = [&](int index) { return Delta(samples[index].SenderTimeMs, timeMs) > 0; };
    const bool movingOn = lastEvaluationTargetMs && Delta(timeMs, *lastEvaluationTargetMs) >= 0;
    int cursor = movingOn ? std::min(evaluationCursor, Count() - 1) : 0;
    while (cursor > 0 && isAhead(cursor)) --cursor;
    while (cursor + 1 < Count() && !isAhead(cursor + 1)) ++cursor;
    evaluationCursor = cursor;
    lastEvaluationTargetMs = timeMs;
}

void SnapshotTimeline::ForgetCursor() {
    evaluationCursor = 0;
    lastEvaluationTargetMs.reset();
}

bool SnapshotTimeline::TryGetLatest(InterpolatedVehiclePose& pose) const {
    pose = samples.empty() ? InterpolatedVehiclePose() : PoseOf(samples.back());
    return !samples.empty();
}

void SnapshotTimeline::Reset() {
    samples.clear();
    ForgetCursor();
    // Fields not named return to their defaults, so the next packet sets the clock offset afresh.
    timing = {.targetDelayMs = static_cast<float>(settings.initialDelayMs)};
    playback = {};
    playbackRebaseCount = 0;
    playbackRebasePending = lastEvaluationRebased = false;
}

// Reset clears the rebase count, so it is saved and put back before this rebase is added.
void SnapshotTimeline::ResetForDiscontinuity() {
    const int rebases = playbackRebaseCount;
    Reset();
    playbackRebaseCount = rebases;
    MarkRebase();
}

void SnapshotTimeline::MarkRebase() {
    // Makes the next AdvancePlayback start directly on its target instead of steering towards it.
    playback = {};
    ++playbackRebaseCount;
    playbackRebasePending = true;
}

int SnapshotTimeline::BufferedAheadMs() const {
    // A stored target implies a sample to read, as the buffer is never cleared without forgetting
    // the cursor.
    return lastEvaluationTargetMs ? Elapsed(samples.back().SenderTimeMs, *lastEvaluationTargetMs)
                                  : 0;
}

int SnapshotTimeline::BufferedAheadSampleCount() const {
    if (!lastEvaluationTargetMs) return 0;
    return static_cast<int>(std::ranges::count_if(samples, [&](const VehicleMotionSample& sample) {
        return Delta(sample.SenderTimeMs, *lastEvaluationTargetMs) > 0;
    }));
}

float SnapshotTimeline::EvaluationProgress01() const {
    if (!lastEvaluationTargetMs || Count() < 2) return 0.0f;
    if (evaluationCursor == Count() - 1) return 1.0f;
    const VehicleMotionSample& from = samples[evaluationCursor];
    // Between samples at 1000 and 1050, a target of 1020 gives 0.4; a target before the first
    // sample is clamped to 0.
    const auto passed = static_cast<float>(Delta(*lastEvaluationTargetMs, from.SenderTimeMs));
    return Clamp01(passed / SpanMs(from, samples[evaluationCursor + 1]));
}

}  // namespace QRX::Multiplayer
