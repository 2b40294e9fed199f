#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "wire/motion/motion_sample.h"
#include "wire/motion/sgu_state.h"

namespace Tarmavion {

class CarTuningAnchors;
class TuningAnchor;
class Traxvel_CarControllerV3;

/// A car's siren and loudspeaker kit: the installed preset, the tone that sounds, and the presses
/// that other players replay. The preset is chosen through a body-kit slot of its own, whose
/// variant index is the preset number. Another player's kit replays what its samples carry.
class VehicleSgu final : public engine::Component {
public:
    using State = QRX::Multiplayer::SguNetworkState;

    static constexpr const char* PartName = "SGU";
    static constexpr float MinimumTapSeconds = 0.16f;    ///< real time a started tone sounds
    static constexpr float RemoteTimeoutSeconds = 1.5f;  ///< real time without samples

    /// Raised when the preset or the sounding tone changes.
    engine::Signal<> Changed;

    /// Gives the car of `tuning` its kit and slot, once. Null without anchors or a car.
    static VehicleSgu* Ensure(CarTuningAnchors* tuning);
    /// "СГУ" for a preset that does not exist.
    static std::string GetPresetTitle(int preset);

    int Preset() const { return state.Preset; }
    int Tone() const { return state.Tone; }
    bool Installed() const { return state.Preset != 0; }
    State NetworkState() const { return state; }
    bool IsRemote() const { return remote; }
    TuningAnchor* Anchor() const { return anchor.Get(); }
    engine::AudioSource* ToneSource() const { return toneSource.Get(); }

    bool SupportsTone(int tone) const;
    /// Whether the player may sound it now: the local, active, controllable player's car, with a
    /// kit installed, while the game runs.
    bool CanUseLocally() const;

    /// A tap: latches the tone, or unlatches it.
    void ToggleTone(int tone);
    /// A hold sounds in preference to the latched tone.
    void Press(int tone);
    void Release(int tone);
    /// Ends a hold, which a short tap turns into a toggle.
    void EndPress(int tone, bool toggle);
    /// Silences it; the preset and the count of presses stay.
    void StopAll();

    /// From then on it only replays received states.
    void PrepareRemote(bool mute);
    void Receive(const QRX::Multiplayer::VehicleMotionSample& sample, bool reset);

private:
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void SetPresetFromSlot(int index);
    void RecordPress(int tone);
    void ApplyLocalTone();
    void PlayTone(int tone, bool restart);
    void StopTone();
    void PlayClick();
    void AddSources(engine::Object& kitObject);
    engine::Routine Maintain();

    engine::Ref<Traxvel_CarControllerV3> vehicle;
    engine::Ref<TuningAnchor> anchor;
    engine::Ref<engine::AudioSource> toneSource, buttonSource;
    State state;
    QRX::Multiplayer::SguPlaybackTracker playback;
    bool remote = false;
    std::uint8_t latchedTone = 0;
    std::uint8_t heldTone = 0;
    double audibleUntil = 0.0;
    double lastRemoteArrival = 0.0;
    engine::RoutineHandle audioLifetime;
    std::optional<std::string> loadedResource;
    engine::Subscription slotChanges;
};

}  // namespace Tarmavion
