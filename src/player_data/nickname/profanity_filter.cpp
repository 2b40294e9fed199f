/*
 * Connects the word filter to nickname validation: the installer wraps its collection in a rule
 * and gives PlayerProfileService a default validator that holds it.
 */
#include "player_data/nickname/profanity_filter.h"

#include "engine/core/log.h"
#include "player_data/nickname/player_profile_service.h"

namespace QRX::UserData {

NicknameValidationResult ProfanityNicknameValidationRule::Validate(
    std::string_view normalizedNickname) {
    return censorService.ContainsBlockedText(normalizedNickname, workspace)
               ? NicknameValidationResult::Invalid(RejectedMessage)
               : NicknameValidationResult::Valid(normalizedNickname);
}

void NicknameProfanityFilterInstaller::OnCreate() {
    // The rule cannot be built without a collection, so the validator already in place stays in
    // use.
    if (!collection) {
        engine::LogError("Nickname profanity filter is missing its censorship collection.");
        return;
    }
    DefaultNicknameValidator::Rules rules;
    rules.push_back(std::make_unique<ProfanityNicknameValidationRule>(collection));
    PlayerProfileService::SetNicknameValidator(
        std::make_unique<DefaultNicknameValidator>(std::move(rules)));
}

}  // namespace QRX::UserData
