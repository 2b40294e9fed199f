/*
 * Draws the scene at a share of the screen's resolution. Before a full-screen camera renders, it
 * is given a smaller texture as its target; afterwards the texture is taken back and stretched
 * over the screen. The chosen index, the texture and the change signal live in one object for each
 * run. Set changes the index, and the next camera to render picks up the new scale by itself.
 */
#include "shell/preferences/render_scale_preference.h"

#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/render_texture.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

using Preference = RenderScalePreference;

constexpr Rect FullViewport{0.0f, 0.0f, 1.0f, 1.0f};

/// Whether the camera paints the whole screen, as an overlay or a mirror does not.
bool IsScreenBaseCamera(const Camera& camera) {
    return !camera.target && camera.viewport == FullViewport &&
           (camera.clearMode == ClearMode::Sky || camera.clearMode == ClearMode::SolidColor);
}

// Storage holds the percentage, not the index, so a saved choice keeps its meaning if the list is
// reordered. 70 gives index 1; 60 is not in the list, so the search ends at 4, which is cut to 3,
// the full resolution.
int StoredIndex() {
    const int percent = UserDataService::GetLocalInt(Preference::PreferenceKey, 100);
    const auto found = std::ranges::find(Preference::Percents, percent);
    return std::min(static_cast<int>(found - Preference::Percents.begin()),
                    Preference::DefaultIndex);
}

/// Lends a screen camera a smaller target while it draws, and stretches that over the screen.
class ScaledRendering {
public:
    int index = StoredIndex();
    Signal<int> changed;

    void FollowCameras() {
        subscriptions +=
            Camera::PreCull().Subscribe([this](Camera& it) { BeforeCameraRender(it); });
        subscriptions +=
            Camera::PostRender().Subscribe([this](Camera& it) { AfterCameraRender(it); });
        subscriptions += World::Current().afterQuit.Subscribe([this] { ReleaseTarget(); });
    }

    void ReleaseTarget() {
        // The camera may have been destroyed since it was redirected, hence the check.
        if (redirectedCamera) redirectedCamera->target = nullptr;
        redirectedCamera = nullptr;
        target = nullptr;
    }

private:
    void BeforeCameraRender(Camera& camera) {
        const float scale = Preference::Scale();
        // There is a single texture, so one camera at a time can borrow it; another that starts
        // before the first has finished draws as usual.
        if (scale >= 1.0f || redirectedCamera || !IsScreenBaseCamera(camera)) return;

        const auto scaled = [scale](int pixels) {
            // At 70%, 1920 by 1080 becomes 1344 by 756. The lower bound keeps a very small window
            // from asking for a texture with no pixels.
            return std::max(RoundToInt(scale * static_cast<float>(pixels)), 1);
        };
        const int width = scaled(camera.PixelWidth()), height = scaled(camera.PixelHeight());
        const int wanted = Quality::Current().samples;
        const int samples = camera.allowMultisampling && wanted >= 2 ? wanted : 1;
        // The texture is used again from frame to frame and replaced only when its size or sample
        // count no longer fits.
        if (!target || target->Width() != width || target->Height() != height ||
            target->Samples() != samples) {
            target = std::make_shared<RenderTexture>(width, height, samples);
            target->name = "Scaled Camera Target";
        }
        redirectedCamera = camera;
        camera.target = target;
    }

    void AfterCameraRender(Camera& camera) {
        // The signal comes for all cameras, including those that were never redirected.
        if (redirectedCamera != &camera) return;
        redirectedCamera = nullptr;
        // The camera must get the screen back: with a target still set, IsScreenBaseCamera would
        // turn it down in the next frame.
        camera.target = nullptr;
        Blit(*target, nullptr);
    }

    RenderTexturePtr target;
    Ref<Camera> redirectedCamera;
    Subscriptions subscriptions;
};

}  // namespace

Signal<int>& RenderScalePreference::Changed() {
    return PerRun<ScaledRendering>().changed;
}

int RenderScalePreference::Index() {
    return PerRun<ScaledRendering>().index;
}

void RenderScalePreference::Set(int option) {
    option = Clamp(option, 0, Count - 1);
    ScaledRendering& rendering = PerRun<ScaledRendering>();
    // The index is stored before the signal is raised, so a listener that calls Index or Scale
    // gets the new value. Choosing the same option again saves and announces nothing.
    if (std::exchange(rendering.index, option) == option) return;
    UserDataService::SetLocalInt(PreferenceKey, Percents[option], true);
    UserDataService::SaveNow();
    // At full resolution no camera is redirected any more, so the texture would only take up
    // memory.
    if (Scale() >= 1.0f) rendering.ReleaseTarget();
    Changed().Raise(option);
}

void RenderScalePreference::Install() {
    PerRun<ScaledRendering>().FollowCameras();
}

}  // namespace Tarmavion
