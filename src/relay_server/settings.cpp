#include "relay_server/settings.h"

#include <fmt/format.h>

#include <set>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/sheet.h"
#include "online/sync/room/validator.h"

namespace QRX::Relay {

using engine::Sheet;

void ReadSheet(const Sheet& sheet, Rate& rate) {
    sheet.Read("perSecond", rate.perSecond);
    sheet.Read("burst", rate.burst);
    if (rate.perSecond <= 0 || rate.burst < 1)
        sheet.Fail("needs a perSecond above 0 and a burst of at least 1");
}

int ThreadCount(const Settings& settings) {
    return settings.threads ? settings.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

Settings Settings::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::ReadFile(file);
    if (!text) throw std::runtime_error(fmt::format("{}: the file cannot be read.", file.string()));
    const Sheet sheet = Sheet::Parse(*text, file.string());

    std::set<std::string> known;
    const auto read = [&](const char* key, auto& field) {
        known.insert(key);
        sheet.Read(key, field);
    };
    const auto number = [&](const char* key, int& field, int lowest, int highest = 1'000'000'000) {
        read(key, field);
        if (field < lowest || field > highest)
            sheet[key].Fail(fmt::format("must be from {} to {}", lowest, highest));
    };

    Settings settings;
    read("game", settings.game);
    if (Multiplayer::QrxMultiplayerValidator::SanitizeId(settings.game, false, 32, "?") !=
        settings.game) {
        sheet["game"].Fail("must be up to 32 letters, digits, dots, dashes or underscores");
    }
    read("webSocket", settings.webSocket);
    read("chat", settings.chat);
    read("roomState", settings.roomState);
    read("playerProfiles", settings.playerProfiles);
    read("connectionQuality", settings.connectionQuality);

    number("threads", settings.threads, 0, 256);
    number("tickMs", settings.tickMs, 100, 1000);
    number("ticksPerSend", settings.ticksPerSend, 1, 8);
    number("offlineAfter", settings.offlineAfter, 1, 3600);
    number("sessionTtl", settings.sessionTtl, 1);
    number("handshakeSeconds", settings.handshakeSeconds, 1, 600);
    number("idleSeconds", settings.idleSeconds, 5, 3600);
    number("maxPlayers", settings.maxPlayers, 2, 15);
    number("maxRooms", settings.maxRooms, 1, 10'000);
    number("maxUsers", settings.maxUsers, 1);
    number("maxConnections", settings.maxConnections, 1);
    number("maxConnectionsPerAddress", settings.maxConnectionsPerAddress, 1);
    number("maxRequestBytes", settings.maxRequestBytes, 16'384, 1 << 20);
    number("maxMessageBytes", settings.maxMessageBytes, 1, 8192);
    number("maxOnlineDataBytes", settings.maxOnlineDataBytes, 8192, 16'384);
    number("maxProfileBytes", settings.maxProfileBytes, 1, 8192);
    number("maxSendQueueBytes", settings.maxSendQueueBytes, 65'536);

    read("anonymousRequests", settings.anonymousRequests);
    read("newUsers", settings.newUsers);
    read("wrongPasswordsPerAddress", settings.wrongPasswordsPerAddress);
    read("passwordHashes", settings.passwordHashes);
    read("connectionOpenings", settings.connectionOpenings);
    read("requests", settings.requests);
    read("uploads", settings.uploads);
    read("joins", settings.joins);
    read("chatLines", settings.chatLines);
    read("wrongPasswords", settings.wrongPasswords);

    for (const auto& [key, value] : sheet.Members()) {
        if (!known.contains(key)) value.Fail("is not a setting of the relay");
    }
    return settings;
}

}  // namespace QRX::Relay
