/*
 * Plays online with no one at the controls by feeding keys to the input system. `AfterFrame` asks
 * for a room once, then holds the throttle and steering while in a car. `MayStop` is asked between
 * frames once the counted ones are played, and fills `summary`. A filled `summary` is the signal
 * that turns `AfterFrame` from driving to braking and getting out.
 */
#include "game/online_player.h"

#include <fmt/format.h>

#include "engine/core/sheet.h"
#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "game/options.h"
#include "online/relay/multiplayer_config.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_vehicle.h"
#include "online/session/session.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion {

using namespace engine;
using QRX::Multiplayer::MultiplayerSessionState;
using QRX::Multiplayer::QrxMultiplayerConfig;
using QRX::Multiplayer::QrxMultiplayerSession;
using QRX::Multiplayer::QrxRemoteVehicle;

void HeadlessOnlinePlayer::PointAtRelay(const Options& options) {
    // The factory runs later, so it holds its own copies of the relay and certificate. It starts
    // from the settings sheet and overrides three fields; a relay without a final slash gets one.
    Resources::Add<QrxMultiplayerConfig>(
        std::string(QrxMultiplayerConfig::ResourcePath),
        [relay = options.relay, certificate = options.relayCertificate.string()] {
            auto config = std::make_shared<QrxMultiplayerConfig>(
                Sheet::Load("settings/online.json").As<QrxMultiplayerConfig>());
            config->OnlineEnabled = true;
            config->BaseEndpoint = relay.ends_with('/') ? relay : relay + '/';
            config->TrustedCertificate = certificate;
            return config;
        });
}

HeadlessOnlinePlayer::HeadlessOnlinePlayer(const Options& options) : room(options.room) {}

void HeadlessOnlinePlayer::AfterFrame() {
    QrxMultiplayerSession* session = QrxMultiplayerSession::Instance();
    if (!session || Scenes::IsLoading()) return;
    const std::string& scene = Scenes::Active().Name();
    const bool settled =
        scene == session->Config().MenuScene || session->Config().IsGameplayScene(scene);
    if (!asked && settled) {
        asked = true;
        room.empty() ? session->QuickPlay() : session->JoinExact(room, "");
    }
    // An error counts as arriving, or the frame count would never start. The flag stays set if the
    // session later drops.
    if (asked && (session->State() == MultiplayerSessionState::Online ||
                  session->State() == MultiplayerSessionState::Error))
        arrived = true;
    const bool inCar = session->State() == MultiplayerSessionState::Online &&
                       session->CurrentLocalVehicle() != nullptr;
    const bool done = !summary.empty();
    InputFeed::SetKey(Key::W, inCar && !done);
    InputFeed::SetKey(Key::D, inCar && !done);
    if (!done) return;
    // Done: brakes, and gets out once the car is slow enough.
    VehicleAccessController* access = VehicleAccessController::Instance();
    // A missing controller counts as on foot, so `access` is not followed when null below. A
    // transition counts too, which keeps `Interact` from being called again halfway out.
    const bool onFoot = !access || access->IsOnFoot() || access->IsTransitioning();
    InputFeed::SetKey(Key::Space, inCar && !onFoot);
    if (!onFoot && access->CanExit()) access->Interact();
}

bool HeadlessOnlinePlayer::OtherIsDone() {
    for (const QrxRemoteVehicle* remote : Scenes::FindAll<QrxRemoteVehicle>()) {
        if (remote->Driver() && remote->Driver()->IsOnFoot()) return true;
    }
    return false;
}

bool HeadlessOnlinePlayer::MayStop(double realSeconds) {
    // Generous, since a loaded machine may take long to load the city or play its frames; a
    // player that has the room to itself, or whose car cannot be left, stops once these pass.
    constexpr double WaitForOther = 60, StayForOther = 240;
    // `doneAt` serves two waits: first from the first call, then from the summary. First asked at
    // 100 s, with the other player seen at 130 s, the summary is taken at 130 s and the stay ends
    // by 370 s. With nobody seen, both end at 160 s.
    if (doneAt < 0) doneAt = realSeconds;
    const QrxMultiplayerSession* session = QrxMultiplayerSession::Instance();
    const bool together = session && session->State() == MultiplayerSessionState::Online &&
                          session->RemotePlayerCount() > 0;
    if (summary.empty()) {
        if (!together && session && session->State() != MultiplayerSessionState::Error &&
            realSeconds - doneAt < WaitForOther)
            return false;
        summary = Describe();
        doneAt = realSeconds;
    }
    return !together || OtherIsDone() || realSeconds - doneAt >= StayForOther;
}

std::string HeadlessOnlinePlayer::Describe() const {
    const QrxMultiplayerSession* session = QrxMultiplayerSession::Instance();
    // These are bare JSON members with no braces, because `PrintFrameTimes` puts them inside its
    // own object.
    return fmt::format(R"("online":"{}","remote_players":{})",
                       session ? ToString(session->State()) : "Offline",
                       session ? session->RemotePlayerCount() : 0);
}

}  // namespace Tarmavion
