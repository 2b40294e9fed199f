/*
 * Looks up texts in the shared phrase table in the language that Localizer reports, and picks
 * number marks and capitals by that same language. The language is not cached here but asked for
 * in each call, so a change shows in the next one. SetLanguage saves the choice, then redraws
 * through the localizers if there are any, else through the runtime.
 */
#include "localization/ui_localization.h"

#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "localization/localization_runtime.h"
#include "localization/localizer.h"
#include "localization/phrase_table.h"

namespace QRX::Localization {

using namespace engine;

void QrxUiLocalization::Install() {
    PhraseTable::Shared();  // a broken table ends the game now, not at some screen
    // A repeated call finds the runtime and does not add a second one.
    if (Scenes::Find<QrxUiLocalizationRuntime>()) return;
    Object& host = Object::Create("QRX UI Localization Runtime");
    host.KeepAcrossScenes();
    host.Add<QrxUiLocalizationRuntime>();
}

std::span<const Phrase> QrxUiLocalization::Phrases() {
    return PhraseTable::Shared().Phrases();
}

std::string QrxUiLocalization::Text(std::string_view key) {
    const Phrase* phrase = PhraseTable::Shared().FindByKey(key);
    return phrase ? phrase->Select(CurrentLanguage()) : std::string(key);
}

std::string QrxUiLocalization::TranslateKnown(std::string_view source) {
    const Phrase* phrase = PhraseTable::Shared().FindByText(source);
    return phrase ? phrase->Select(CurrentLanguage()) : std::string(source);
}

std::string QrxUiLocalization::TranslateKnown(std::string_view source,
                                              std::string_view fallbackKey) {
    // If the fallback key is unknown too, Text returns that key itself.
    return Text(TryGetPhraseKey(source).value_or(std::string(fallbackKey)));
}

std::optional<std::string> QrxUiLocalization::TryGetPhraseKey(std::string_view source) {
    const Phrase* phrase = PhraseTable::Shared().FindByText(source);
    return phrase ? std::optional(phrase->key) : std::nullopt;
}

engine::NumberMarks QrxUiLocalization::NumbersOf(std::string_view language) {
    switch (TongueOf(language)) {
        case Tongue::Turkish:
        case Tongue::Azerbaijani: return {.group = ".", .decimal = ","};
        case Tongue::Russian: return {.group = "\u202F", .decimal = ","};
        case Tongue::English: break;
    }
    // The default marks serve English, and with it any language that TongueOf does not recognize.
    return {};
}

std::string QrxUiLocalization::Capitals(std::string_view text) {
    return Localization::Capitals(text, TongueOf(CurrentLanguage()));
}

std::string QrxUiLocalization::CurrentLanguage() {
    return Localizer::LanguageInForce();
}

void QrxUiLocalization::SetLanguage(std::string_view language) {
    if (IsBlank(language)) return;
    // Saved before the redraw, because without a localizer LanguageInForce reads the language back
    // from this preference.
    Prefs().SetString(LanguagePreferenceKey, std::string(language));
    Prefs().Flush();

    if (!Localizer::Instances().empty()) {
        Localizer::SetCurrentLanguageAll(language);
        return;
    }
    // With no localizer to raise its signals, the labels are refreshed and the change is announced
    // directly, in that order, so that listeners find the labels done.
    QrxUiLocalizationRuntime::RefreshAllTexts();
    RaiseLanguageChanged();
}

}  // namespace QRX::Localization
