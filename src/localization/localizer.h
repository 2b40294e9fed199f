#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace QRX::Localization {

/// Holds the current language and the phrase objects below it, for the label binders to show.
class Localizer final : public engine::Component {
public:
    /// For the binders: show your phrase again.
    static engine::Signal<>& TranslationsUpdated();
    /// The language or the translations changed, and the binders have followed.
    static engine::Signal<>& Changed();

    /// The ones that are alive, oldest first.
    static const std::vector<engine::Ref<Localizer>>& Instances();
    /// The newest one that is active and enabled, else a new one.
    static Localizer& GetOrCreate();

    /// The newest one's language, else the saved one, else the device's.
    static std::string LanguageInForce();
    static void SetCurrentLanguageAll(std::string_view language);

    /// Collects the phrase objects anew, redraws the binders and raises `Changed`.
    static void UpdateTranslations();
    /// A phrase object's text in the language in force. Null when there is none.
    static const std::string* FindTranslation(std::string_view phraseName);

    const std::string& CurrentLanguage() const { return currentLanguage; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::string currentLanguage;
};

}  // namespace QRX::Localization
