/*
 * Keeps the nickname in step between a preference, the user data document and a copy in memory.
 * EnsureNickname reads the preference first and the document second, updates whichever differs,
 * and falls back to a generated suggestion. TrySetNickname validates a name and writes both
 * stores, while HandleUserDataChanged updates the copy in memory and raises NicknameChanged when
 * the document reports a new name. EnsureInitialized makes that subscription, so the methods that
 * read or set the nickname call it first.
 */
#include "player_data/nickname/player_profile_service.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "player_data/nickname/profanity_filter.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;

namespace {

constexpr std::array<std::string_view, 8> SuggestedNamePrefixes{
    "Pelk", "Murta", "Racer", "Car", "Driver", "Drifter", "Turbo", "Rider"};

struct NicknameState {
    std::unique_ptr<INicknameValidator> nicknameValidator =
        std::make_unique<DefaultNicknameValidator>();
    std::string lastKnownNickname;  ///< a suggestion lives only here
    Subscription documentChanged;
    Signal<const std::string&> nicknameChanged;
};

NicknameState& State() {
    return PerRun<NicknameState>();
}

/// The document's default name stands for "none chosen".
bool IsSavedNickname(std::string_view nickname) {
    return !IsBlank(nickname) && !EqualsIgnoreCase(nickname, UserDataConstants::DefaultDisplayName);
}

std::string GetSavedNickname() {
    const std::string preferred = Prefs().GetString(PlayerProfileService::NicknamePreferenceKey);
    // The document's name may still be the default one, so callers test the result with
    // IsSavedNickname again.
    return IsSavedNickname(preferred) ? preferred : UserDataService::GetDisplayName();
}

std::string GenerateSuggestedNickname() {
    const std::string_view prefix = Rng().Pick(SuggestedNamePrefixes);
    // Gives names such as "Turbo_4821". The longest prefix has 7 letters and the number at most 5
    // digits, so a suggestion stays within 13 characters and meets the default rules.
    return fmt::format("{}_{}", prefix, Rng().Int(1, 10'000));
}

void HandleUserDataChanged(const UserDataDocument& document) {
    const std::string name = document.publicProfile.displayName;
    // The document also changes for other reasons; comparing with the last known name keeps those
    // from being announced as a new nickname.
    if (!IsSavedNickname(name) || name == State().lastKnownNickname) return;
    State().lastKnownNickname = name;
    PlayerProfileService::NicknameChanged().Raise(name);
}

void StoreInPreference(const std::string& nickname) {
    // Nickname() comes through here on each call once a name is saved, so an unchanged value must
    // not cost a write and a flush.
    if (Prefs().GetString(PlayerProfileService::NicknamePreferenceKey) == nickname) return;
    Prefs().SetString(PlayerProfileService::NicknamePreferenceKey, nickname);
    Prefs().Flush();
}

void StoreInDocument(const std::string& nickname) {
    UserDataService::SetDisplayName(nickname, true);
    UserDataService::SaveNow();
}

}  // namespace

Signal<const std::string&>& PlayerProfileService::NicknameChanged() {
    return State().nicknameChanged;
}

void PlayerProfileService::EnsureInitialized() {
    // The subscription doubles as the "already initialized" flag. The name is read before
    // subscribing, so the one already in the document is not treated as a change.
    if (State().documentChanged) return;
    State().lastKnownNickname = UserDataService::GetDisplayName();
    State().documentChanged = UserDataService::Changed.Subscribe(HandleUserDataChanged);
}

std::string PlayerProfileService::EnsureNickname() {
    EnsureInitialized();
    std::string& lastKnown = State().lastKnownNickname;
    if (const std::string saved = GetSavedNickname(); IsSavedNickname(saved)) {
        StoreInPreference(saved);
        if (UserDataService::GetDisplayName() != saved) StoreInDocument(saved);
        lastKnown = saved;
    } else if (!IsSavedNickname(lastKnown)) {
        lastKnown = GenerateSuggestedNickname();
    }
    return lastKnown;
}

bool PlayerProfileService::HasSavedNickname() {
    EnsureInitialized();
    return IsSavedNickname(GetSavedNickname());
}

bool PlayerProfileService::HasConfirmedNickname() {
    EnsureInitialized();
    return UserDataService::HasConfirmedDisplayName();
}

NicknameValidationResult PlayerProfileService::TrySetNickname(std::string_view nickname) {
    EnsureInitialized();
    const NicknameValidationResult result = State().nicknameValidator->Validate(nickname);
    if (!result.isValid) return result;
    // The default display name would read back as "none chosen" even after being stored, so it is
    // refused whatever the validator says.
    if (!IsSavedNickname(result.normalizedNickname)) {
        return NicknameValidationResult::Invalid(ProfanityNicknameValidationRule::RejectedMessage);
    }

    // The preference wins where the two differ, so it comes first: a listener that asked for the
    // nickname in between would otherwise bring the old one back.
    StoreInPreference(result.normalizedNickname);
    StoreInDocument(result.normalizedNickname);
    return result;
}

void PlayerProfileService::SetNicknameValidator(std::unique_ptr<INicknameValidator> validator) {
    State().nicknameValidator =
        validator ? std::move(validator) : std::make_unique<DefaultNicknameValidator>();
}

}  // namespace QRX::UserData
