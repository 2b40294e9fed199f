/*
 * Holds four on/off choices, each read from storage when first needed and remembered for the run.
 * A setter stores the value, passes it on to the part of the game it governs, if that is done
 * here, and raises the signal last, so listeners find the change in effect. For the post effects
 * it also keeps a list of cameras and their layers, filled as cameras appear.
 */
#include "shell/preferences/switch_preferences.h"

#include <optional>
#include <unordered_map>

#include "engine/render/camera.h"
#include "engine/render/post_layer.h"
#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/touch/mobile_buttons.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

/// A saved choice, read once and then remembered.
class StoredSwitch {
public:
    StoredSwitch(const char* key, bool fallback) : key(key), fallback(fallback) {}

    bool Get() {
        // Storage is asked once a run. A value written under the same key by other means goes
        // unnoticed after that.
        if (!cached) cached = UserDataService::GetLocalBool(key, fallback);
        return *cached;
    }
    /// Saves, and tells whether that is news to whoever has read it.
    bool Store(bool value) {
        // An empty cache differs from both true and false. So if nobody has called Get,
        // Store(true) reports a change even when true was already saved.
        const bool changed = std::exchange(cached, value) != value;
        UserDataService::SetLocalBool(key, value, true);
        UserDataService::SaveNow();
        return changed;
    }
    /// The same, but it saves only a change.
    bool Change(bool value) { return value != Get() && Store(value); }

private:
    const char* key;
    bool fallback;
    std::optional<bool> cached;
};

// The second argument is the value used when nothing is saved: pedals start off, the other three
// on.
struct Switches {
    StoredSwitch gradualPedals{GradualPedalsPreference::PreferenceKey, false};
    StoredSwitch driverBody{DriverBodyVisibility::PreferenceKey, true};
    StoredSwitch scratches{PaintScratchesPreference::PreferenceKey, true};
    StoredSwitch postEffects{PostEffectsPreference::PreferenceKey, true};
    Signal<bool> gradualPedalsChanged, scratchesChanged, postEffectsChanged;
};

/// The post layers of all cameras seen so far.
class PostLayers {
public:
    // Cameras are found in two ways. A loaded scene is searched at once, inactive cameras
    // included; one created later is caught just before it first renders.
    void FollowCameras() {
        subscriptions +=
            Camera::PreCull().Subscribe([this](Camera& camera) { BindCamera(camera); });
        subscriptions += Scenes::OnLoaded().Subscribe([this](Scene&) {
            for (Camera* camera : Scenes::FindAll<Camera>(Inactive::Include)) BindCamera(*camera);
        });
    }

    void ApplyToAll() const {
        for (const auto& [camera, layer] : cameras) Apply(layer);
    }

private:
    void BindCamera(Camera& camera) {
        // A camera must be bound only once. With the effects switched off, Apply turns its layer
        // off; a second look would take that for the scene's own setting, record no layer, and the
        // effects could not be switched on again for it.
        if (cameras.contains(camera)) return;
        // Entries of destroyed cameras are cleared out when a new one arrives, so the map does not
        // grow from scene to scene.
        std::erase_if(cameras, [](const auto& entry) { return !entry.first; });
        PostLayer* layer = camera.Owner().Get<PostLayer>();
        // An empty reference is recorded too, for a missing layer or one that is off, so that the
        // camera counts as seen and Apply passes it over.
        Apply(cameras[camera] = layer && layer->Enabled() ? layer : nullptr);
    }

    static void Apply(const Ref<PostLayer>& layer) {
        if (layer) layer->SetEnabled(PostEffectsPreference::Enabled());
    }

    /// A camera's layer is here only if it was on when the camera was first seen.
    std::unordered_map<Ref<Camera>, Ref<PostLayer>> cameras;
    Subscriptions subscriptions;
};

}  // namespace

bool GradualPedalsPreference::Enabled() {
    return PerRun<Switches>().gradualPedals.Get();
}

Signal<bool>& GradualPedalsPreference::Changed() {
    return PerRun<Switches>().gradualPedalsChanged;
}

void GradualPedalsPreference::Set(bool value) {
    // Change reads the stored value before comparing, so setting what is already in force stops
    // here, unlike in DriverBodyVisibility.
    if (!PerRun<Switches>().gradualPedals.Change(value)) return;
    Traxvel_MobileButtons::SetPositionPedals(value);
    Changed().Raise(value);
}

void GradualPedalsPreference::ApplySavedBeforeSceneLoad() {
    // Hands the saved value to the touch buttons without raising Changed, as nothing has changed.
    Traxvel_MobileButtons::SetPositionPedals(Enabled());
}

bool DriverBodyVisibility::Visible() {
    return PerRun<Switches>().driverBody.Get();
}

void DriverBodyVisibility::Set(bool value) {
    if (PerRun<Switches>().driverBody.Store(value)) Changed.Raise(value);
}

bool PaintScratchesPreference::Enabled() {
    return PerRun<Switches>().scratches.Get();
}

Signal<bool>& PaintScratchesPreference::Changed() {
    return PerRun<Switches>().scratchesChanged;
}

void PaintScratchesPreference::Set(bool value) {
    if (PerRun<Switches>().scratches.Change(value)) Changed().Raise(value);
}

bool PostEffectsPreference::Enabled() {
    return PerRun<Switches>().postEffects.Get();
}

Signal<bool>& PostEffectsPreference::Changed() {
    return PerRun<Switches>().postEffectsChanged;
}

void PostEffectsPreference::Set(bool value) {
    if (!PerRun<Switches>().postEffects.Change(value)) return;
    // Layers are switched before the signal, so a listener sees the cameras in their new state.
    PerRun<PostLayers>().ApplyToAll();
    Changed().Raise(value);
}

void PostEffectsPreference::Install() {
    PerRun<PostLayers>().FollowCameras();
}

}  // namespace Tarmavion
