#include "game/online_player.h"

#include <fmt/format.h>

#include "engine/core/sheet.h"
#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "game/options.h"
#include "online/relay/multiplayer_config.h"
#include "online/session/session.h"

namespace Tarmavion {

using namespace engine;
using QRX::Multiplayer::MultiplayerSessionState;
using QRX::Multiplayer::QrxMultiplayerConfig;
using QRX::Multiplayer::QrxMultiplayerSession;

void HeadlessOnlinePlayer::PointAtRelay(const Options& options) {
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
    if (asked && (session->State() == MultiplayerSessionState::Online ||
                  session->State() == MultiplayerSessionState::Error))
        arrived = true;
    const bool driving = session->State() == MultiplayerSessionState::Online &&
                         session->CurrentLocalVehicle() != nullptr;
    InputFeed::SetKey(Key::W, driving);
    InputFeed::SetKey(Key::D, driving);
}

std::string HeadlessOnlinePlayer::Summary() const {
    const QrxMultiplayerSession* session = QrxMultiplayerSession::Instance();
    return fmt::format(R"("online":"{}","remote_players":{})",
                       session ? ToString(session->State()) : "Offline",
                       session ? session->RemotePlayerCount() : 0);
}

}  // namespace Tarmavion
