/*
 * Reacts to each loaded scene once Install has subscribed the handler. The configured menu scene
 * is checked for its online menu, and a gameplay scene loaded with a current room gets the online
 * HUD if it has none. Install, ResetStatics, SetSceneProbes and the handler share one per-run
 * Installation. The handler reads the probes at every load, so they may be set before or after
 * Install.
 */
#include "engine/core/log.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "online/session/session.h"

namespace QRX::Multiplayer::QrxMultiplayerBootstrap {
namespace {

using namespace engine;

constexpr std::string_view HudResource = "UI/QrxMultiplayerHud";

struct Installation {
    bool installed = false;
    Subscription sceneLoaded;
    SceneProbes probes;
};

Installation& Current() {
    return PerRun<Installation>();
}

void AddHud() {
    const std::shared_ptr<Template> hud = Resources::Load<Template>(HudResource);
    if (!hud) {
        LogError("The online HUD resource '{}' is missing.", HudResource);
        return;
    }
    hud->Instantiate().SetName("QRX Multiplayer HUD");
}

void HandleSceneLoaded(Scene& scene) {
    QrxMultiplayerSession& session = QrxMultiplayerSession::EnsureExists();
    const QrxMultiplayerConfig& config = session.Config();
    const SceneProbes& probes = Current().probes;
    // Without the probes the screens are not part of this build, and there is nothing to add.
    if (scene.Name() == config.MenuScene) {
        if (config.OnlineEnabled && probes.hasOnlineMenu && !probes.hasOnlineMenu(scene)) {
            LogError(
                "The online menu is missing from the configured menu scene. Add the "
                "scene-owned QRX Online Menu UI.");
        }
        return;
    }
    if (config.IsGameplayScene(scene.Name()) && !session.CurrentRoom().empty() &&
        probes.hasOnlineHud && !probes.hasOnlineHud(scene)) {
        AddHud();
    }
}

}  // namespace

// Leaves the probes in place, so a later Install can subscribe again without setting them anew.
void ResetStatics() {
    Current().sceneLoaded.Reset();
    Current().installed = false;
}

void Install() {
    QrxMultiplayerSession::EnsureExists();
    Installation& installation = Current();
    // A repeated call stops here, so one scene load does not run the handler twice.
    if (installation.installed) return;
    installation.installed = true;
    installation.sceneLoaded.Reset();
    installation.sceneLoaded = Scenes::OnLoaded().Subscribe(HandleSceneLoaded);
}

void SetSceneProbes(SceneProbes probes) {
    Current().probes = std::move(probes);
}

}  // namespace QRX::Multiplayer::QrxMultiplayerBootstrap
