/*
 * Holds one avatar's playback state: the timeline, the last accepted sequence and references to
 * the objects built for it. Initialize comes first, Push takes batches as they arrive, and Tick
 * moves the avatar in between.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "online/relay/multiplayer_config.h"
#include "wire/motion/snapshot_timeline.h"

namespace engine {
class Animator;
}

namespace QRX::Multiplayer {

class QrxRemotePlayerNameplate;

/// Shows a remote player who has left their car as a walking avatar beside it, played back from
/// a timeline of its own.
class QrxRemoteDriver final : public engine::Component {
public:
    using ConfigPtr = std::shared_ptr<const QrxMultiplayerConfig>;

    void Initialize(ConfigPtr config, std::string_view displayName);
    // Samples run from oldest to newest, as the last one decides the sequence and whether the
    // player is on foot.
    void Push(std::span<const VehicleMotionSample> samples, std::uint32_t arrivalMs, bool reset);
    void Tick(std::uint32_t nowMs);
    void MarkStale();
    void Hide();
    void SetDisplayName(std::string_view displayName);
    void SetObserverDistanceSquared(float distanceSquared);

    bool IsOnFoot() const { return onFoot; }
    bool IsCrouched() const { return crouched; }
    engine::Object* Character() const { return character.Get(); }
    engine::Object* Holder() const { return characterHolder.Get(); }
    QrxRemotePlayerNameplate* Nameplate() const { return nameplate.Get(); }
    // Null until Initialize; the pointer leads into this component, so it must not outlive it.
    const SnapshotTimeline* Timeline() const { return timeline ? &*timeline : nullptr; }

private:
    void BuildAvatar(const ConfigPtr& config, std::string_view displayName);
    void Animate(const InterpolatedVehiclePose& pose);

    std::optional<SnapshotTimeline> timeline;
    // Scratch for Push, kept as a member so that its storage is reused.
    std::vector<VehicleMotionSample> motion;
    engine::Ref<engine::Object> characterHolder;
    engine::Ref<engine::Object> character;
    engine::Ref<engine::Animator> animator;
    engine::Ref<QrxRemotePlayerNameplate> nameplate;
    bool onFoot = false;
    bool crouched = false;
    // While false, lastSequence means nothing and the next batch is accepted.
    bool hasSequence = false;
    std::int32_t lastSequence = 0;
};

}  // namespace QRX::Multiplayer
