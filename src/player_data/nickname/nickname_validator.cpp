/*
 * Trims a nickname and checks its length, its characters and then the additional rules, returning
 * the first failure found.
 */
#include "player_data/nickname/nickname_validator.h"

#include <algorithm>

#include "engine/core/text.h"

namespace QRX::UserData {

using namespace engine;

NicknameValidationResult DefaultNicknameValidator::Validate(std::string_view nickname) {
    nickname = Trim(nickname);
    // Length is counted in UTF-16 units, not bytes: a character outside the Basic Multilingual
    // Plane counts as two.
    const std::u16string units = ToUtf16(nickname);
    if (units.size() < MinimumLength || units.size() > MaximumLength) {
        return NicknameValidationResult::Invalid("Nickname must be 3–16 characters.");
    }
    const auto allowed = [](char16_t unit) { return IsLetterOrDigit(unit) || unit == u'_'; };
    if (!std::ranges::all_of(units, allowed)) {
        return NicknameValidationResult::Invalid("Use only letters, numbers, and underscores.");
    }
    // Only a rule's refusal is passed on; the text of its valid result is ignored.
    for (const auto& rule : additionalRules) {
        if (NicknameValidationResult result = rule->Validate(nickname); !result.isValid) {
            return result;
        }
    }
    return NicknameValidationResult::Valid(nickname);
}

}  // namespace QRX::UserData
