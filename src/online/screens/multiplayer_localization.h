#pragma once

#include <span>
#include <string>
#include <string_view>

#include "online/session/session.h"

namespace QRX::Multiplayer {

/// The online screens' own small phrase table, kept apart from the game's main table but shown
/// through the same localizer, so that the player's language choice reaches it too.
class QrxMultiplayerLocalization {
public:
    struct Phrase {
        std::string_view Key, English, Turkish, Azerbaijan, Russian;
    };

    static std::span<const Phrase> Phrases();

    /// Puts the table under the localizer in force, once per localizer.
    static void EnsureRegistered();
    /// The phrase in the current language; its English text, or the key, when it has none.
    static std::string Text(std::string_view key);
    /// The status line of a session state.
    static std::string State(MultiplayerSessionState state);
    /// The key `State` shows.
    static std::string_view StateKey(MultiplayerSessionState state);
};

}  // namespace QRX::Multiplayer
