#pragma once

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "online/relay/relay_replies.h"
#include "online/session/session.h"
#include "player_data/word_filter/censor_service.h"
#include "player_data/word_filter/censor_workspace.h"

namespace QRX::Multiplayer {

/// What the session keeps beside its public face: the fields of each of its topics.
struct QrxMultiplayerSession::Internals {
    static constexpr double Never = std::numeric_limits<double>::infinity();
    static constexpr double Long = -std::numeric_limits<double>::infinity();  ///< long ago

    std::unique_ptr<Tools::Censorship::CensorService> contentCensorService;
    Tools::Censorship::CensorWorkspace chatCensorWorkspace{512, 32};
    Tools::Censorship::CensorWorkspace roomNameCensorWorkspace{32, 8};
    engine::Subscriptions subscriptions;

    std::optional<RelayConfigResponse> serverConfig;
    std::optional<RoomJoinOptions> lastJoinOptions;
    std::string stableLogin;
    bool serviceReady = false;
    bool shuttingDown = false;
    bool applicationPaused = false;
    bool recoveringSession = false;
    double lastExecutionAt = std::numeric_limits<double>::quiet_NaN();
    FixedNetworkClock fixedNetworkClock;
    std::vector<RoomSummary> rooms;
};

}  // namespace QRX::Multiplayer
