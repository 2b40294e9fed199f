/*
 * Turns a remote player's on-foot motion samples into a moving avatar. Push drops old batches,
 * copies the walking samples into the timeline and calls Tick, which evaluates the timeline,
 * places the character and hands the pose to Animate. The avatar hangs under a holder object that
 * is switched on and off as the on-foot state changes. Initialize has to come first: without a
 * timeline and a character, Push only tracks the sequence and the on-foot state, and Tick does
 * nothing.
 */
#include "online/session/remote/remote_driver.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr AnimatorParameter SpeedParameter{"Speed"}, MotionSpeed{"MotionSpeed"},
    Grounded{"Grounded"}, Jump{"Jump"}, FreeFall{"FreeFall"}, Crouched{"Crouched"};

/// A walking character's speed travels in the steering field, scaled into its range.
constexpr float SpeedScale = 6.0f;

}  // namespace

void QrxRemoteDriver::Initialize(ConfigPtr config, std::string_view displayName) {
    if (!config) config = QrxMultiplayerConfig::LoadOrCreateDefault();
    motion.reserve(8);
    timeline.emplace(config->TimelineCapacity,
                     PlaybackSettings{.initialDelayMs = 100,
                                      .minimumDelayMs = 50,
                                      .maximumDelayMs = config->MaximumInterpolationDelayMs,
                                      .maximumExtrapolationMs = config->MaximumExtrapolationMs,
                                      .playbackDeadZoneMs = 20,
                                      .maximumPlaybackSpeedAdjustment = 0.1f,
                                      .playbackHardRebaseMs = 1000,
                                      .playbackJitterMultiplier = 2.0f});
    BuildAvatar(config, displayName);
}

void QrxRemoteDriver::BuildAvatar(const ConfigPtr& config, std::string_view displayName) {
    const Tarmavion::VehicleAccessSettings* settings = Tarmavion::VehicleAccessSettings::Load();
    // With no template there is no avatar, yet IsOnFoot still follows the samples.
    if (!settings || !settings->remoteCharacterTemplate) return;
    Object& holder = Owner().AddChild("Remote Driver");
    holder.SetActive(false);
    characterHolder = holder;
    Object& made = settings->remoteCharacterTemplate->Instantiate(&holder);
    character = made;
    animator = made.Get<Animator>();
    // The nameplate measures only meshes that are active in the hierarchy, so the holder is on
    // while it is fitted. Left off, the name would fall back to its default height.
    holder.SetActive(true);
    nameplate = made.Add<QrxRemotePlayerNameplate>();
    const std::vector<Renderer*> renderers = made.GetAllInChildren<Renderer>(Inactive::Include);
    nameplate->Initialize(displayName, config, 0.0f, renderers);
    holder.SetActive(false);
}

void QrxRemoteDriver::Push(std::span<const VehicleMotionSample> samples, std::uint32_t arrivalMs,
                           bool reset) {
    if (samples.empty()) return;
    const VehicleMotionSample& newest = samples.back();
    // Only the newest sample is compared, so a batch that ends at or before the last accepted
    // sequence is dropped whole. A reset skips the test.
    if (!reset && hasSequence &&
        SnapshotTimeline::SequenceDelta(newest.Sequence, lastSequence) <= 0) {
        return;
    }
    const bool wasOnFoot = onFoot;
    lastSequence = newest.Sequence;
    hasSequence = true;
    onFoot = newest.Character.HasValue && newest.Character.IsOnFoot;
    const bool changed = onFoot != wasOnFoot;
    if (changed && characterHolder) characterHolder->SetActive(onFoot);
    if (!character || !timeline) return;
    // Back in the car, the old walk is cleared so that the next one does not play on from where it
    // ended.
    if (!onFoot) {
        crouched = false;
        timeline->Reset();
        return;
    }

    motion.clear();
    for (const VehicleMotionSample& sample : samples) {
        const CharacterMotionState& walker = sample.Character;
        // A batch may span the moment of stepping out; its samples from before that are left out.
        if (!walker.HasValue || !walker.IsOnFoot) continue;
        VehicleMotionSample& avatar = motion.emplace_back();
        avatar.Sequence = sample.Sequence;
        avatar.SenderTimeMs = sample.SenderTimeMs;
        avatar.Position = walker.Position;
        avatar.Rotation = AngleAxis(walker.Yaw, Axis::Up);
        avatar.LinearVelocity = walker.Velocity;
        avatar.IsTeleport = walker.IsTeleport;
        // A speed of 3 is stored as 0.5, and Animate multiplies it back to 3.
        avatar.Steering = walker.Speed / SpeedScale;
        avatar.Throttle = walker.Grounded ? 1.0f : 0.0f;
        avatar.Character = walker;
    }
    // Having just stepped out counts as a reset too.
    timeline->PushBatch(motion, arrivalMs, changed || reset);
    // Poses the avatar at once, so arrivalMs and Tick's nowMs must come from the same clock.
    Tick(arrivalMs);
}

void QrxRemoteDriver::Tick(std::uint32_t nowMs) {
    if (!onFoot || !character || !timeline) return;
    InterpolatedVehiclePose pose;
    if (!timeline->TryEvaluate(nowMs, pose)) return;
    character->SetWorldPose({pose.Position, pose.Rotation});
    if (animator) Animate(pose);
}

void QrxRemoteDriver::Animate(const InterpolatedVehiclePose& pose) {
    Animator& figure = *animator;
    if (pose.CharacterCrouched != crouched) {
        crouched = pose.CharacterCrouched;
        figure.SetBool(Crouched, crouched);
    }
    // The timeline may blend the 0 and 1 that Push stored, so the midpoint decides.
    const bool grounded = pose.Throttle > 0.5f;
    const float rising = pose.LinearVelocity.y;
    figure.SetFloat(SpeedParameter, pose.Steering * SpeedScale);
    figure.SetFloat(MotionSpeed, 1.0f);
    figure.SetBool(Grounded, grounded);
    // In the air, rising at 2 gives Jump and at 0.1 or less FreeFall, never both.
    figure.SetBool(Jump, !grounded && rising > 0.1f);
    figure.SetBool(FreeFall, !grounded && rising <= 0.1f);
}

// Leaves the on-foot state and the avatar as they are; the next batch is accepted whatever its
// sequence.
void QrxRemoteDriver::MarkStale() {
    if (timeline) timeline->ResetForDiscontinuity();
    hasSequence = false;
    motion.clear();
}

void QrxRemoteDriver::Hide() {
    // Cleared so that the next on-foot batch counts as a change and switches the holder on again.
    onFoot = false;
    hasSequence = false;
    crouched = false;
    if (timeline) timeline->Reset();
    if (characterHolder) characterHolder->SetActive(false);
}

void QrxRemoteDriver::SetDisplayName(std::string_view displayName) {
    if (nameplate) nameplate->SetDisplayName(displayName);
}

void QrxRemoteDriver::SetObserverDistanceSquared(float distanceSquared) {
    if (nameplate) nameplate->SetObserverDistanceSquared(distanceSquared);
}

}  // namespace QRX::Multiplayer
