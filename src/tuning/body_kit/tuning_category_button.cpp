/*
 * Keeps a category button's picture, caption and outline in step with its slot, and a label in
 * step with the current language. Bind fills a button from a slot, and SetSelected then marks or
 * unmarks it. The label listens for language changes while it is enabled and looks its phrase up
 * again on each one.
 */
#include "tuning/body_kit/tuning_category_button.h"

#include "appearance/body_kit/tuning_anchor.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/tuning_ui_theme.h"
#include "tuning/icons/tuning_category_icon.h"

namespace Tarmavion {

using namespace engine;

void TuningCategoryButton::Bind(const TuningAnchor& slot, std::string_view caption) {
    if (icon) icon->SetPart(slot.partType, slot.partName);
    SetCaption(caption);
}

void TuningCategoryButton::SetCaption(std::string_view text) {
    if (label && label->Text() != text) label->SetText(text);
}

void TuningCategoryButton::SetSelected(bool selected) {
    if (selectionOutline && selectionOutline->Enabled() != selected) {
        selectionOutline->SetEnabled(selected);
    }
    if (icon) icon->color = selected ? TuningUiTheme::Accent : TuningUiTheme::Text;
}

void TuningDockLabel::OnEnable() {
    languages =
        QRX::Localization::QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
    // A language change made while the label was disabled went unheard, so catch up now.
    Refresh();
}

void TuningDockLabel::Refresh() {
    if (!label || phraseKey.empty()) return;
    const std::string text = QRX::Localization::QrxUiLocalization::Text(phraseKey);
    if (label->Text() != text) label->SetText(text);
}

}  // namespace Tarmavion
