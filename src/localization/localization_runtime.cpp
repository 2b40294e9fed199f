/*
 * Keeps labels in the chosen language as scenes load and the language changes. A scene load
 * schedules several passes over the labels, and a language change makes one at once. A pass first
 * makes sure that the phrases hang under the current `Localizer`, then hands every label without
 * an owner to `LocalizedText`.
 */
#include "localization/localization_runtime.h"

#include "engine/scene/scenes.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/label.h"
#include "localization/localization_owner.h"
#include "localization/localized_text.h"
#include "localization/localizer.h"
#include "localization/phrase_object.h"
#include "localization/ui_localization.h"

namespace QRX::Localization {

using namespace engine;

namespace {

bool IsOwned(const ui::Label& label) {
    // Of an input field's labels only the one it types into is owned; another, such as a hint, is
    // still translated.
    const auto* field = label.Owner().GetInParents<ui::InputField>();
    return (field && field->label == &label) || label.Owner().GetInParents<IQrxLocalizationOwner>();
}

/// Azerbaijani goes by two names: a phrase that has one of them gets the other.
void AddLanguageAliases(const Localizer& localizer) {
    for (auto* phrase : localizer.Owner().GetAllInChildren<PhraseObject>(Inactive::Include)) {
        if (const auto* text = phrase->FindEntry("Azerbaijan"))
            phrase->AddEntry("Azerbaijani", *text);
        if (const auto* text = phrase->FindEntry("Azerbaijani"))
            phrase->AddEntry("Azerbaijan", *text);
    }
}

Object& CreatePhraseRoot(const Localizer& localizer) {
    Object& root = localizer.Owner().AddChild("QRX UI Runtime Phrases");
    for (const Phrase& phrase : QrxUiLocalization::Phrases()) {
        auto& entries = root.AddChild(phrase.key).Add<PhraseObject>();
        // Both Azerbaijani names are listed because `AddLanguageAliases` has already run when this
        // root is made.
        for (const char* language :
             {"English", "Turkish", "Azerbaijan", "Azerbaijani", "Russian"}) {
            entries.AddEntry(language, phrase.Select(language));
        }
    }
    return root;
}

}  // namespace

void QrxUiLocalizationRuntime::RefreshAllTexts() {
    for (ui::Label* label : Scenes::FindAll<ui::Label>(Inactive::Include)) {
        if (!IsOwned(*label)) LocalizedText::Recognize(*label);
    }
}

void QrxUiLocalizationRuntime::OnEnable() {
    subscriptions += Scenes::OnLoaded().Subscribe([this](Scene&) { ScheduleRefresh(); });
    subscriptions += Localizer::Changed().Subscribe([this] { HandleLanguageChanged(); });
    ScheduleRefresh();
}

void QrxUiLocalizationRuntime::ScheduleRefresh() {
    // Stopping the last routine keeps scene loads in quick succession from piling up passes.
    refreshRoutine.Stop();
    refreshRoutine = Run(RefreshAfterSceneLoad());
}

Routine QrxUiLocalizationRuntime::RefreshAfterSceneLoad() {
    // Passes come on the next frame, then about 0.5 s and 2 s later, to catch labels made after
    // the load. Real time keeps them coming when game time stands still.
    co_await NextFrame();
    EnsurePhrasesRegistered();
    RefreshAllTexts();
    co_await RealSeconds(0.5);
    EnsurePhrasesRegistered();
    RefreshAllTexts();
    co_await RealSeconds(1.5);
    RefreshAllTexts();
}

void QrxUiLocalizationRuntime::HandleLanguageChanged() {
    // Going on would call `GetOrCreate`, which could make a new localizer during shutdown.
    if (quitting) return;
    EnsurePhrasesRegistered();
    RefreshAllTexts();
    QrxUiLocalization::RaiseLanguageChanged();
}

void QrxUiLocalizationRuntime::EnsurePhrasesRegistered() {
    Localizer& localizer = Localizer::GetOrCreate();
    // A replaced localizer or a lost phrase root means registering again.
    if (registeredLocalization == &localizer && phraseRoot) return;

    localizer.Owner().KeepAcrossScenes();
    // This and `phraseRoot` must be set before `UpdateTranslations`, or the nested call would
    // register again without end.
    registeredLocalization = localizer;
    AddLanguageAliases(localizer);
    phraseRoot = CreatePhraseRoot(localizer);
    // This comes back here through the change notice, and finds the table registered.
    Localizer::UpdateTranslations();
}

}  // namespace QRX::Localization
