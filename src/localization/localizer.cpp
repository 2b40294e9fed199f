/*
 * Keeps a registry of the live localizers and of the phrase objects below them, and passes
 * language changes on to the binders. A localizer enters the registry when it is created, but the
 * phrases below it can be found only after UpdateTranslations has collected them. Setting the
 * language writes it to the localizers first, then collects the phrases and raises the signals, so
 * that whoever listens reads the new language.
 */
#include "localization/localizer.h"

#include <map>
#include <ranges>

#include "engine/core/text.h"
#include "engine/input/device.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "localization/phrase_object.h"
#include "localization/ui_localization.h"

namespace QRX::Localization {

using namespace engine;

namespace {

struct Registry {
    std::vector<Ref<Localizer>> localizers;
    std::map<std::string, Ref<PhraseObject>, std::less<>> phrases;
    Signal<> translationsUpdated, changed;
};

std::string SavedOrDeviceLanguage() {
    const std::string saved = Prefs().GetString(QrxUiLocalization::LanguagePreferenceKey);
    // A saved name that is not blank wins over the device's language and is returned as it was
    // saved.
    if (!IsBlank(saved)) return saved;
    const std::string& code = Device::Current().language;
    if (code == "tr") return "Turkish";
    return code == "ru" ? "Russian" : "English";
}

}  // namespace

Signal<>& Localizer::TranslationsUpdated() {
    return PerRun<Registry>().translationsUpdated;
}

Signal<>& Localizer::Changed() {
    return PerRun<Registry>().changed;
}

const std::vector<Ref<Localizer>>& Localizer::Instances() {
    return PerRun<Registry>().localizers;
}

Localizer& Localizer::GetOrCreate() {
    for (const Ref<Localizer>& localizer : Instances() | std::views::reverse) {
        if (localizer->ActiveAndEnabled()) return *localizer;
    }
    return Object::Create("Localizer").Add<Localizer>();
}

std::string Localizer::LanguageInForce() {
    return Instances().empty() ? SavedOrDeviceLanguage() : Instances().back()->currentLanguage;
}

void Localizer::SetCurrentLanguageAll(std::string_view language) {
    bool changed = false;
    for (const Ref<Localizer>& localizer : Instances()) {
        changed = changed || localizer->currentLanguage != language;
        localizer->currentLanguage = language;
    }
    // One localizer with another language is enough for a redraw. When all have this one already,
    // or there are none, no signal is raised.
    if (changed) UpdateTranslations();
}

void Localizer::UpdateTranslations() {
    auto& phrases = PerRun<Registry>().phrases;
    phrases.clear();
    for (const Ref<Localizer>& localizer : Instances()) {
        for (auto* phrase : localizer->Owner().GetAllInChildren<PhraseObject>(Inactive::Include)) {
            // A later phrase replaces an earlier one of the same object name, so the newest
            // localizer's wins, just as LanguageInForce takes the newest one's language.
            phrases[phrase->Owner().Name()] = phrase;
        }
    }
    TranslationsUpdated().Raise();
    Changed().Raise();
}

const std::string* Localizer::FindTranslation(std::string_view phraseName) {
    const auto& phrases = PerRun<Registry>().phrases;
    const auto found = phrases.find(phraseName);
    if (found == phrases.end() || !found->second) return nullptr;
    // The language name must match the entry exactly: "turkish" does not find an entry under
    // "Turkish", and the binder then turns to the phrase table, which ignores letter case. The
    // pointer leads into the phrase object's own map.
    return found->second->FindEntry(LanguageInForce());
}

void Localizer::OnCreate() {
    currentLanguage = SavedOrDeviceLanguage();
    PerRun<Registry>().localizers.emplace_back(*this);
}

void Localizer::OnDestroy() {
    std::erase_if(PerRun<Registry>().localizers,
                  [&](const Ref<Localizer>& localizer) { return localizer.Id() == Id(); });
}

}  // namespace QRX::Localization
