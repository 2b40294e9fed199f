#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/text_format.h"
#include "localization/phrase.h"

namespace QRX::Localization {

/// Gives every text of the interface in the player's language, and changes that language.
/// The phrases are data: see assets/localization/.
class QrxUiLocalization {
public:
    /// The coin, as a rich-text tag. It follows every amount of money.
    static constexpr const char* CurrencyIcon = R"(<sprite="Currency" name="coin" tint=1>)";
    static constexpr const char* LanguagePreferenceKey = "QRX.Language";

    /// Raised once the labels on screen show the new language.
    static inline engine::Signal<> LanguageChanged;

    /// Start-up, before the first scene: makes the object that keeps the labels translated.
    static void Install();

    /// All phrases in table order. Where two share a text, the later one owns it.
    static std::span<const Phrase> Phrases();

    /// The text of a phrase, whatever the letter case of `key`. An unknown key comes back as it is.
    static std::string Text(std::string_view key);
    /// The text of a phrase with its placeholders, such as "{0}" and "{1:00}", filled.
    template <class... Arguments>
    static std::string Format(std::string_view key, const Arguments&... arguments) {
        return engine::FormatComposite(Text(key), arguments...);
    }

    /// Translates a text that some phrase has in any language. Any other comes back as it is.
    static std::string TranslateKnown(std::string_view source);
    /// The same, but an unknown text gives the phrase `fallbackKey`.
    static std::string TranslateKnown(std::string_view source, std::string_view fallbackKey);
    /// The key of the phrase that owns this text.
    static std::optional<std::string> TryGetPhraseKey(std::string_view source);

    /// The name of the language in force: the player's choice, else the device's language.
    static std::string CurrentLanguage();
    /// Saves and shows "English", "Turkish", "Azerbaijan" or "Russian". A blank name is ignored.
    static void SetLanguage(std::string_view language);
    static void RaiseLanguageChanged() { LanguageChanged.Raise(); }
};

}  // namespace QRX::Localization
