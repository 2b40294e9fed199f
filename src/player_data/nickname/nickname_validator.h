#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QRX::UserData {

/// The verdict on a nickname.
struct NicknameValidationResult {
    bool isValid = false;
    std::string normalizedNickname;  ///< trimmed; empty unless valid
    std::string errorMessage;        ///< in English, a known text of the phrase table

    static NicknameValidationResult Valid(std::string_view nickname) {
        return {true, std::string(nickname), {}};
    }
    static NicknameValidationResult Invalid(std::string_view message) {
        return {false, {}, std::string(message)};
    }
};

/// Judges a nickname as the player typed it.
class INicknameValidator {
public:
    virtual ~INicknameValidator() = default;
    virtual NicknameValidationResult Validate(std::string_view nickname) = 0;
};

/// A further demand on a nickname that is trimmed and has passed the basic rules.
class INicknameValidationRule {
public:
    virtual ~INicknameValidationRule() = default;
    virtual NicknameValidationResult Validate(std::string_view normalizedNickname) = 0;
};

/// Checks a nickname's length and characters, and then any further rules in order.
class DefaultNicknameValidator final : public INicknameValidator {
public:
    static constexpr std::size_t MinimumLength = 3;   ///< UTF-16 units
    static constexpr std::size_t MaximumLength = 16;  ///< UTF-16 units

    using Rules = std::vector<std::unique_ptr<INicknameValidationRule>>;

    explicit DefaultNicknameValidator(Rules additionalRules = {})
        : additionalRules(std::move(additionalRules)) {}

    NicknameValidationResult Validate(std::string_view nickname) override;

private:
    Rules additionalRules;
};

}  // namespace QRX::UserData
