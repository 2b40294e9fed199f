/*
 * Runs a car's siren kit, either for the local player or as a replay of another player's. Local
 * toggles and holds set latchedTone and heldTone, from which ApplyLocalTone derives state.Tone; on
 * a remote kit, Receive overwrites the whole state instead. Both paths end in PlayTone, which
 * borrows a clip from SguAudioCache and starts the Maintain routine, and StopTone gives the clip
 * back. Maintain ends the sound when its minimum time is over, when the local car can no longer be
 * used or when samples stop arriving. Ensure has to run first, since it makes the slot and the
 * audio sources.
 */
#include "appearance/siren/vehicle_sgu.h"

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/siren/sgu_audio_cache.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "wire/motion/sgu_catalog.h"

namespace Tarmavion {

using namespace engine;
namespace SguCatalog = QRX::Multiplayer::SguCatalog;

namespace {

/// The click of the kit's buttons, loaded on first use and tried again while it is missing.
AudioClipPtr Click() {
    struct Held {
        AudioClipPtr clip;
    };
    Held& held = PerRun<Held>();
    if (!held.clip) held.clip = Resources::Load<AudioClip>(std::string(SguCatalog::ButtonResource));
    return held.clip;
}

AudioSource& AddSource(Object& parent, const char* name, float volume, float maxDistance) {
    auto& source = parent.AddChild(name).Add<AudioSource>();
    source.spatialBlend = 1.0f;
    source.dopplerLevel = 0.0f;
    source.rolloff = AudioRolloff::Linear;
    source.minDistance = 5.0f;
    source.maxDistance = maxDistance;
    source.SetVolume(volume);
    return source;
}

}  // namespace

VehicleSgu* VehicleSgu::Ensure(CarTuningAnchors* tuning) {
    if (!tuning) return nullptr;
    auto* car = tuning->Owner().GetInParents<Traxvel_CarControllerV3>();
    if (!car) return nullptr;
    VehicleSgu* kit = car->Owner().Get<VehicleSgu>();
    if (!kit) kit = &car->Owner().Add<VehicleSgu>();
    // The anchor marks a finished set-up, so repeated calls do not add a second slot or
    // subscription.
    if (kit->anchor) return kit;

    kit->vehicle = *car;
    Object& slot = tuning->Owner().AddChild("SGU Tuning");
    auto& anchor = slot.Add<TuningAnchor>();
    anchor.partName = PartName;
    anchor.hasDefaultPart = false;
    anchor.partType = TuningPartType::Sgu;
    kit->anchor = anchor;
    for (int preset = 1; preset <= SguCatalog::PresetCount; ++preset) {
        if (!SguCatalog::IsAvailable(preset)) {
            // An unavailable preset still takes an empty place, so that the ones after it keep
            // their numbers: without preset 2, preset 3 is still third.
            anchor.variants.emplace_back();
            continue;
        }
        Object& unit = slot.AddChild(GetPresetTitle(preset));
        unit.SetActive(false);
        anchor.variants.emplace_back(unit);
    }
    tuning->RefreshAnchorsFromChildren();
    kit->slotChanges =
        anchor.VariantChanged.Subscribe([kit](int index) { kit->SetPresetFromSlot(index); });
    anchor.ApplyVariant(0, &tuning->Owner());
    kit->AddSources(kit->Owner());
    return kit;
}

void VehicleSgu::AddSources(Object& kitObject) {
    toneSource = AddSource(kitObject, "SGU Siren", 1.0f, 140.0f);
    buttonSource = AddSource(kitObject, "SGU Buttons", 0.35f, 18.0f);
}

std::string VehicleSgu::GetPresetTitle(int preset) {
    const auto* found = SguCatalog::GetPreset(preset);
    return found && !found->Title.empty() ? found->Title : "СГУ";
}

bool VehicleSgu::SupportsTone(int tone) const {
    return SguCatalog::GetTone(state.Preset, tone) != nullptr;
}

bool VehicleSgu::CanUseLocally() const {
    if (remote || !ActiveAndEnabled() || state.Preset == 0) return false;
    const Traxvel_CarControllerV3* car = vehicle.Get();
    if (!car || !car->ActiveAndEnabled() || car->externalController || !car->canControl) {
        return false;
    }
    return car == TarmavionVehicleRuntime::ActiveVehicle() && Time::Scale() > 0.0f;
}

void VehicleSgu::SetPresetFromSlot(int index) {
    if (remote) return;
    const int preset = SguCatalog::IsAvailable(index) ? index : 0;
    if (preset == state.Preset) return;
    // The latched and held tones belong to the old preset and must not carry over to the new one.
    StopAll();
    state.Preset = static_cast<std::uint8_t>(preset);
    state.LastPressTone = 0;
    Changed.Raise();
}

void VehicleSgu::RecordPress(int tone) {
    state.LastPressTone = static_cast<std::uint8_t>(tone);
    ++state.PressSequence;
    PlayClick();
    PlayTone(tone, true);
}

void VehicleSgu::ToggleTone(int tone) {
    if (!CanUseLocally() || !SupportsTone(tone)) return;
    if (tone == latchedTone) {
        latchedTone = 0;
        PlayClick();  // switching off is not a press
    } else {
        latchedTone = static_cast<std::uint8_t>(tone);
        RecordPress(tone);
    }
    ApplyLocalTone();
}

void VehicleSgu::Press(int tone) {
    if (!CanUseLocally() || !SupportsTone(tone) || tone == heldTone) return;
    heldTone = static_cast<std::uint8_t>(tone);
    RecordPress(tone);
    ApplyLocalTone();
}

// Only the latest hold counts: after Press(1) and Press(3), Release(1) does nothing and tone 3
// sounds until Release(3), when the latched tone returns.
void VehicleSgu::Release(int tone) {
    if (tone != heldTone) return;
    heldTone = 0;
    ApplyLocalTone();
}

void VehicleSgu::EndPress(int tone, bool toggle) {
    if (tone != heldTone) return;
    heldTone = 0;
    // The press was counted when the hold began.
    if (toggle && CanUseLocally()) {
        // With tone 2 latched, a tap on 2 leaves 0 here and the siren falls silent; with 1
        // latched, the same tap leaves 2.
        latchedTone = latchedTone == tone ? 0 : static_cast<std::uint8_t>(tone);
    }
    ApplyLocalTone();
}

void VehicleSgu::ApplyLocalTone() {
    state.Tone = heldTone != 0 ? heldTone : latchedTone;
    PlayTone(state.Tone, false);
    Changed.Raise();
}

void VehicleSgu::StopAll() {
    state.Tone = 0;
    latchedTone = heldTone = 0;
    audibleUntil = 0.0;
    StopTone();
    if (buttonSource) buttonSource->Stop();
    audioLifetime.Stop();
    Changed.Raise();
}

void VehicleSgu::PrepareRemote(bool mute) {
    remote = true;
    StopAll();
    state = {};
    playback.Reset();
    for (const Ref<AudioSource>& source : {toneSource, buttonSource}) {
        if (source) source->mute = mute;
    }
}

void VehicleSgu::Receive(const QRX::Multiplayer::VehicleMotionSample& sample, bool reset) {
    if (!remote) return;
    bool pressed = false;
    // A rejected sample leaves lastRemoteArrival alone, so only accepted ones put off the timeout.
    if (!playback.TryAccept(sample.Sequence, sample.Sgu, reset, pressed)) return;
    if (reset || sample.Sgu.Preset != state.Preset) StopAll();
    state = sample.Sgu;
    lastRemoteArrival = Time::Real();
    if (state.Preset == 0) return StopAll();
    if (pressed) {
        PlayClick();
        // A short tap that ended between two samples is still heard.
        PlayTone(state.Tone != 0 ? state.Tone : state.LastPressTone, true);
    }
    // For a tap already over, with Tone 0 and LastPressTone 3, tone 3 has just started; this call
    // with 0 then returns early, and Maintain stops the sound after MinimumTapSeconds.
    PlayTone(state.Tone, false);
}

void VehicleSgu::PlayTone(int tone, bool restart) {
    if (!toneSource) return;
    if (tone == 0) {
        if (Time::Real() < audibleUntil) return;
        return StopTone();
    }
    const auto* found = SguCatalog::GetTone(state.Preset, tone);
    if (!found) return StopTone();
    if (found->Resource != loadedResource) {
        StopTone();
        loadedResource = found->Resource;
        toneSource->clip = SguAudioCache::Acquire(found->Resource);
    }
    // A missing clip stays recorded in loadedResource, so StopTone still returns its user to the
    // cache.
    if (!toneSource->clip) return;
    toneSource->SetVolume(found->Volume);
    if (restart || !toneSource->IsPlaying()) {
        toneSource->loop = true;
        toneSource->Play();
        // Set only when playback starts, so repeated calls for a tone that goes on do not extend
        // it.
        audibleUntil = Time::Real() + MinimumTapSeconds;
    }
    if (!audioLifetime.Running()) audioLifetime = Run(Maintain());
}

void VehicleSgu::StopTone() {
    if (!toneSource) return;
    toneSource->Stop();
    toneSource->clip = nullptr;
    // The name is cleared in the same step, so a second StopTone does not release the clip twice.
    if (loadedResource) SguAudioCache::Release(*std::exchange(loadedResource, std::nullopt));
}

void VehicleSgu::PlayClick() {
    if (!buttonSource) return;
    if (const AudioClipPtr click = Click()) buttonSource->PlayOneShot(click);
}

// Checks every 0.05 s of real time, which goes on while the game is paused, so a pause also
// silences the local siren through CanUseLocally. The routine ends with the sound, and PlayTone
// starts a new one for the next.
Routine VehicleSgu::Maintain() {
    while (true) {
        co_await RealSeconds(0.05);
        const bool timedOut = remote && Time::Real() - lastRemoteArrival >= RemoteTimeoutSeconds;
        if ((!remote && !CanUseLocally()) || timedOut) {
            // StopTone and not StopAll, which would stop the routine that is running here.
            StopTone();
            // A latch left behind would bring the tone back at the next ApplyLocalTone.
            state.Tone = latchedTone = heldTone = 0;
        } else if (state.Tone == 0 && Time::Real() >= audibleUntil) {
            StopTone();
        }
        if (!toneSource || !toneSource->IsPlaying()) {
            Changed.Raise();
            co_return;
        }
    }
}

void VehicleSgu::OnDisable() {
    StopAll();
    playback.Reset();
}

void VehicleSgu::OnDestroy() {
    // The subscribed lambda holds a bare pointer to this kit, so it must not outlive it.
    slotChanges.Reset();
}

void VehicleSgu::OnApplicationFocus(bool focused) {
    if (!focused) StopAll();
}

void VehicleSgu::OnApplicationPause(bool paused) {
    if (paused) StopAll();
}

}  // namespace Tarmavion
