#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "player_data/nickname/nickname_validator.h"
#include "player_data/word_filter/censor_service.h"

namespace QRX::UserData {

using WordCollection = std::shared_ptr<const Tools::Censorship::CensorCollectionSO>;

/// Refuses a nickname in which the word filter finds a blocked word.
class ProfanityNicknameValidationRule final : public INicknameValidationRule {
public:
    static constexpr std::string_view RejectedMessage = "This nickname is not allowed.";

    /// Throws without a collection.
    explicit ProfanityNicknameValidationRule(const WordCollection& collection)
        : censorService(collection) {}

    NicknameValidationResult Validate(std::string_view normalizedNickname) override;

private:
    Tools::Censorship::CensorService censorService;
    Tools::Censorship::CensorWorkspace workspace{32, 8};
};

/// Adds the word filter to the nickname rules for the rest of the run, before any menu starts.
class NicknameProfanityFilterInstaller final : public engine::Component {
public:
    WordCollection collection;

private:
    int ExecutionOrder() const override { return -1000; }
    void OnCreate() override;
};

}  // namespace QRX::UserData
