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
    /// The text of a phrase with its placeholders, such as "{0}" and "{1:00}", filled; numbers
    /// are written as the language in force writes them.
    template <class... Arguments>
    static std::string Format(std::string_view key, const Arguments&... arguments) {
        const std::initializer_list<engine::FormatArgument> list{
            engine::FormatArgument(arguments)...};
        return engine::FormatCompositeList(Text(key), {list.begin(), list.size()}, Numbers());
    }

    /// How a language groups digits and marks decimals: "12,500.5" in English, "12.500,5" in
    /// Turkish and Azerbaijani, and in Russian "12 500,5" with a narrow no-break space.
    static engine::NumberMarks NumbersOf(std::string_view language);
    /// The same for the language in force.
    static engine::NumberMarks Numbers() { return NumbersOf(CurrentLanguage()); }
    /// A number as the language in force writes it, by a pattern of `engine::FormatNumber`.
    static std::string Number(engine::FormattedNumber number, std::string_view pattern = {}) {
        return engine::FormatNumber(number, pattern, Numbers());
    }
    /// A text in capitals as the language in force writes them (see `Localization::Capitals`).
    static std::string Capitals(std::string_view text);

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
