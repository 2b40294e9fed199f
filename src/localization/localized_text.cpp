/*
 * Writes a phrase's text into a label and remembers exactly what it wrote, so that it can later
 * tell whether other code has changed the label. Each update signal from the localizer runs
 * through Follow to Show, which gets the text from Translation. A phrase guessed from the label's
 * text is dropped once the label no longer holds what was written, while a named one is written
 * again regardless.
 */
#include "localization/localized_text.h"

#include "engine/scene/object.h"
#include "engine/ui/text/label.h"
#include "localization/localizer.h"
#include "localization/phrase_table.h"

namespace QRX::Localization {

using namespace engine;

LocalizedText& LocalizedText::Bind(ui::Label& label, std::string_view phraseName) {
    auto& binder = label.Owner().GetOrAdd<LocalizedText>();
    binder.SetPhraseName(phraseName);
    return binder;
}

void LocalizedText::Recognize(ui::Label& label) {
    LocalizedText* binder = label.Owner().Get<LocalizedText>();
    // Phrases share texts, so reading back what a binder wrote could move it to another phrase.
    if (binder && binder->Enabled() && binder->StillShown()) return binder->Show();

    const Phrase* phrase = PhraseTable::Shared().FindByText(label.Text());
    if (!phrase) return;
    if (!binder) {
        binder = &label.Owner().Add<LocalizedText>();
        binder->fallbackText = label.Text();
        binder->guessed = true;
    }
    binder->phraseName = phrase->key;
    binder->Show();
    // Show writes nothing through a disabled binder, so the label is translated directly, this
    // once.
    if (!binder->Enabled()) label.SetText(phrase->Select(Localizer::LanguageInForce()));
}

void LocalizedText::SetPhraseName(std::string_view name) {
    phraseName = name;
    guessed = false;
    Show();
}

void LocalizedText::OnEnable() {
    // Signals raised while the binder was disabled were missed, so it catches up as soon as it has
    // subscribed.
    onUpdate = Localizer::TranslationsUpdated().Subscribe([this] { Follow(); });
    Follow();
}

void LocalizedText::Follow() {
    if (guessed && !StillShown()) phraseName.clear();
    Show();
}

void LocalizedText::Show() {
    // Forgotten before the early return, so that StillShown is then false: an empty optional
    // equals no text, not even an empty one.
    shownText.reset();
    auto* label = Owner().Get<ui::Label>();
    if (!label || !Enabled() || phraseName.empty()) return;
    shownText =
        capitals ? Capitals(Translation(), TongueOf(Localizer::LanguageInForce())) : Translation();
    label->SetText(*shownText);
}

bool LocalizedText::StillShown() const {
    const auto* label = Owner().Get<ui::Label>();
    return label && shownText == label->Text();
}

std::string LocalizedText::Translation() const {
    if (const std::string* text = Localizer::FindTranslation(phraseName)) return *text;
    // The first scene wakes before the table is registered, and must not flash a fallback.
    const Phrase* phrase = PhraseTable::Shared().FindByKey(phraseName);
    return phrase ? phrase->Select(Localizer::LanguageInForce()) : fallbackText;
}

}  // namespace QRX::Localization
