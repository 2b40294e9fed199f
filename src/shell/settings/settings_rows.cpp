/*
 * Keeps rows of choice buttons in step with the settings they stand for. A click goes to the
 * subclass's Select, which writes to a preference, a drop-down or the language and repaints
 * nothing itself. The repaint comes through the source's change signal or LanguageChanged, both of
 * which lead to Refresh, so changes made elsewhere show here too. Subclasses add their
 * subscriptions to the base's list, which is cleared on disable.
 */
#include "shell/settings/settings_rows.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/preferences/render_scale_preference.h"
#include "shell/settings/settings_panel.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace Tarmavion {
namespace {

struct Language {
    std::string_view name;
    const char* caption;
    void (*choose)();
};

// The position in this table is the button's index, so the buttons must stand in the same order.
// Each name must equal the string its function passes to SetLanguage, because Chosen compares it
// with the current language: "Azerbaijan", not "Azerbaijani".
constexpr Language languages[LanguageButtons::Count] = {
    {"English", "English", SettingsPanelActions::SetEnglish},
    {"Russian", "Русский", SettingsPanelActions::SetRussian},
    {"Turkish", "Türkçe", SettingsPanelActions::SetTurkish},
    {"Azerbaijan", "Azərbaycanca", SettingsPanelActions::SetAzerbaijani},
};

}  // namespace

void ChoiceRow::OnEnable() {
    for (int i = 0; i < std::ssize(buttons); ++i)
        subscriptions += buttons[i]->clicked.Subscribe([this, i] { Select(i); });
    subscriptions += QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

// Every button must be set, but labels may be null or fewer than the buttons; a button without one
// is still painted and enabled.
void ChoiceRow::Refresh() {
    for (int i = 0; i < std::ssize(buttons); ++i) {
        ui::Label* label = i < std::ssize(labels) ? labels[i].Get() : nullptr;
        if (label) label->SetText(Caption(i));
        buttons[i]->interactable = Usable(i);
        PaintChoice(buttons[i].Get(), label, i == Chosen());
    }
}

void RenderScaleButtons::OnEnable() {
    subscriptions += RenderScalePreference::Changed().Subscribe([this](int) { Refresh(); });
    ChoiceRow::OnEnable();
}

void RenderScaleButtons::Select(int index) {
    RenderScalePreference::Set(index);
}

int RenderScaleButtons::Chosen() const {
    return RenderScalePreference::Index();
}

std::string RenderScaleButtons::Caption(int index) const {
    return std::string(index < RenderScalePreference::Count ? RenderScalePreference::Caption(index)
                                                            : "");
}

void SettingsChoiceButtons::OnCreate() {
    if (source) source->SetEnabled(false);
}

void SettingsChoiceButtons::OnEnable() {
    if (source) subscriptions += source->changed.Subscribe([this](int) { Refresh(); });
    ChoiceRow::OnEnable();
}

void SettingsChoiceButtons::Select(int index) {
    if (Usable(index)) source->SetValue(index);
}

int SettingsChoiceButtons::Chosen() const {
    // No button has index -1, so without a drop-down none is painted as chosen.
    return source ? source->Value() : -1;
}

std::string SettingsChoiceButtons::Caption(int index) const {
    // The row may have more buttons than the drop-down has options. With three options, button 3
    // gets an empty caption here and Usable makes it not interactable.
    return source && index < std::ssize(source->Options())
               ? QrxUiLocalization::TranslateKnown(source->Options()[index])
               : "";
}

bool SettingsChoiceButtons::Usable(int index) const {
    return source && source->interactable && index >= 0 && index < std::ssize(source->Options());
}

void LanguageButtons::Select(int index) {
    languages[index].choose();
}

int LanguageButtons::Chosen() const {
    // The distance from the start of the table is the button's index: 2 for Turkish. A language
    // that is not in the table gives 4, which matches none of the four buttons.
    return static_cast<int>(
        std::ranges::find(languages, QrxUiLocalization::CurrentLanguage(), &Language::name) -
        languages);
}

std::string LanguageButtons::Caption(int index) const {
    return languages[index].caption;
}

}  // namespace Tarmavion
