#pragma once

#include <filesystem>
#include <string>

namespace QRX::Relay {

/// How often something may happen: `burst` times at once, and `perSecond` from then on.
struct Rate {
    float perSecond;
    float burst;
};

/// The relay's modules and limits. docs/relay.md explains the file that changes them.
struct Settings {
    /// Throws `std::runtime_error`, naming the file and the key, for anything wrong in it.
    static Settings Load(const std::filesystem::path& file);

    std::string game = "tarmavion";

    bool webSocket = true;
    bool chat = true;
    bool roomState = true;
    bool playerProfiles = true;
    bool connectionQuality = true;

    int threads = 0;  ///< event loops, and workers that hash passwords; 0 for one a core

    int tickMs = 200;
    int ticksPerSend = 2;
    int offlineAfter = 10;            ///< seconds; the game accepts no other value
    int sessionTtl = 30 * 24 * 3600;  ///< seconds since a token was last presented
    int handshakeSeconds = 10;        ///< for TLS and the first request
    int idleSeconds = 30;

    int maxPlayers = 15;
    int maxRooms = 500;
    int maxUsers = 200'000;
    int maxConnections = 8000;
    int maxConnectionsPerAddress = 128;
    int maxRequestBytes = 32'768;
    int maxMessageBytes = 512;
    int maxOnlineDataBytes = 8192;
    int maxProfileBytes = 4096;
    int maxSendQueueBytes = 512 * 1024;

    // For each address. They leave room for a full room behind one router.
    Rate anonymousRequests{40, 200};
    Rate newUsers{0.2f, 60};
    Rate wrongPasswordsPerAddress{0.2f, 30};
    Rate passwordHashes{1, 30};  ///< right or wrong, each holds up every login while it runs
    Rate connectionOpenings{5, 60};
    // For each user.
    Rate requests{20, 60};
    Rate uploads{15, 20};
    Rate joins{1, 15};
    Rate chatLines{1, 8};
    Rate wrongPasswords{0.1f, 5};
};

/// How many event loops and hashing workers the relay runs.
int ThreadCount(const Settings& settings);

}  // namespace QRX::Relay
