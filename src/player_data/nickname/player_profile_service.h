#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "player_data/nickname/nickname_validator.h"

namespace QRX::UserData {

/// The player's nickname. A confirmed one is kept both in the document and in a preference of its
/// own, so that it outlives the loss of either.
class PlayerProfileService {
public:
    static constexpr std::string_view NicknamePreferenceKey = "QRX.Nickname.v1";

    static engine::Signal<const std::string&>& NicknameChanged();

    /// Start-up: loads the document and begins to follow its display name.
    static void EnsureInitialized();

    /// The saved nickname, restored to whichever place lacks it. Without one it is a suggestion,
    /// which stays the same all run and is not stored.
    static std::string EnsureNickname();
    static std::string Nickname() { return EnsureNickname(); }
    static bool HasSavedNickname();
    static bool HasConfirmedNickname();

    /// Stores and saves the nickname when it is valid.
    static NicknameValidationResult TrySetNickname(std::string_view nickname);
    /// Null restores the rules on length and characters alone.
    static void SetNicknameValidator(std::unique_ptr<INicknameValidator> validator);
};

}  // namespace QRX::UserData
