/*
 * Reads the relay's settings from a sheet file and refuses a file with anything wrong in it. The
 * Fields tables tie each key to its member and range; Load fills a default Settings through them,
 * then checks the game name, the ranges and finally for keys that no table entry claims. Rates
 * have no range in the table, as ReadSheet checks them while they are read.
 */
#include "relay_server/settings.h"

#include <fmt/format.h>

#include <thread>

#include "engine/core/files.h"
#include "engine/core/sheet.h"
#include "wire/room/validator.h"

namespace QRX::Relay {

using engine::Sheet;

// An upper bound for limits that need none in practice; it still fits a 32-bit int.
constexpr int Unbounded = 1'000'000'000;

constexpr auto Fields(std::type_identity<Rate>) {
    using engine::Member;
    return std::tuple{Member("perSecond", &Rate::perSecond), Member("burst", &Rate::burst)};
}

// A new setting needs an entry here as well as a member, or its key in the file is refused as
// unknown. Within includes both ends, so a default may sit on one, as maxOnlineDataBytes does at
// 8192.
constexpr auto Fields(std::type_identity<Settings>) {
    using engine::Member;
    using R = Settings;
    return std::tuple{
        Member("game", &R::game),
        Member("webSocket", &R::webSocket),
        Member("chat", &R::chat),
        Member("roomState", &R::roomState),
        Member("playerProfiles", &R::playerProfiles),
        Member("connectionQuality", &R::connectionQuality),
        Member("threads", &R::threads).Within(0, 256),
        Member("tickMs", &R::tickMs).Within(100, 1000),
        Member("ticksPerSend", &R::ticksPerSend).Within(1, 8),
        Member("offlineAfter", &R::offlineAfter).Within(1, 3600),
        Member("sessionTtl", &R::sessionTtl).Within(1, Unbounded),
        Member("handshakeSeconds", &R::handshakeSeconds).Within(1, 600),
        Member("idleSeconds", &R::idleSeconds).Within(5, 3600),
        Member("maxPlayers", &R::maxPlayers).Within(2, 15),
        Member("maxRooms", &R::maxRooms).Within(1, 10'000),
        Member("maxUsers", &R::maxUsers).Within(1, Unbounded),
        Member("maxConnections", &R::maxConnections).Within(1, Unbounded),
        Member("maxConnectionsPerAddress", &R::maxConnectionsPerAddress).Within(1, Unbounded),
        Member("maxRequestBytes", &R::maxRequestBytes).Within(16'384, 1 << 20),
        Member("maxMessageBytes", &R::maxMessageBytes).Within(1, 8192),
        Member("maxOnlineDataBytes", &R::maxOnlineDataBytes).Within(8192, 16'384),
        Member("maxProfileBytes", &R::maxProfileBytes).Within(1, 8192),
        Member("maxSendQueueBytes", &R::maxSendQueueBytes).Within(65'536, Unbounded),
        Member("anonymousRequests", &R::anonymousRequests),
        Member("newUsers", &R::newUsers),
        Member("wrongPasswordsPerAddress", &R::wrongPasswordsPerAddress),
        Member("passwordHashes", &R::passwordHashes),
        Member("connectionOpenings", &R::connectionOpenings),
        Member("requests", &R::requests),
        Member("uploads", &R::uploads),
        Member("joins", &R::joins),
        Member("chatLines", &R::chatLines),
        Member("wrongPasswords", &R::wrongPasswords),
    };
}

void ReadSheet(const Sheet& sheet, Rate& rate) {
    sheet.ReadFields(rate);
    // A burst below 1 would never let a single event through, and without a positive perSecond a
    // spent allowance would never refill. Fractions are fine: 0.2 per second is one every five
    // seconds.
    if (rate.perSecond <= 0 || rate.burst < 1)
        sheet.Fail("needs a perSecond above 0 and a burst of at least 1");
}

int ThreadCount(const Settings& settings) {
    // hardware_concurrency may return 0 when the number of cores is unknown, so at least one
    // thread is ensured.
    return settings.threads ? settings.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

Settings Settings::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::ReadFile(file);
    if (!text) throw std::runtime_error(fmt::format("{}: the file cannot be read.", file.string()));
    const Sheet sheet = Sheet::Parse(*text, file.string());

    // Starts from the defaults, so the file need only name what it changes.
    Settings settings;
    sheet.ReadFields(settings);
    // The name must come through the cleaning unchanged. One that would be altered is refused, so
    // the relay never runs under a name other than the one written in the file.
    if (Multiplayer::QrxMultiplayerValidator::SanitizeId(settings.game, false, 32, "?") !=
        settings.game) {
        sheet["game"].Fail("must be up to 32 letters, digits, dots, dashes or underscores");
    }
    sheet.CheckRanges(settings);
    sheet.RefuseOtherKeys<Settings>("is not a setting of the relay");
    return settings;
}

}  // namespace QRX::Relay
