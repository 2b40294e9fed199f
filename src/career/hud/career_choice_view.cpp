/*
 * Fills and shows one row of a choice list in one of two looks: a text with an arrow, or a picture
 * with an optional description. Whether a picture was passed picks the look, and the selected flag
 * then sets the colours and marks. Show switches the parts of both looks on or off on each call,
 * so a row can change from one look to the other without a reset.
 */
#include "career/hud/career_choice_view.h"

#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color SelectedBackground{1.0f, 0.64f, 0.035f, 1.0f};
constexpr Color Background{0.12f, 0.13f, 0.15f, 0.98f};
constexpr Color SelectedText{0.08f, 0.09f, 0.11f, 1.0f};
constexpr Color Text{0.94f, 0.96f, 0.98f, 1.0f};
constexpr Color SelectedDetail{0.22f, 0.18f, 0.1f, 1.0f};
constexpr Color Detail{0.66f, 0.69f, 0.73f, 1.0f};

void Switch(Object* object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

}  // namespace

void CareerChoiceView::Show(std::string_view text, ui::SpritePtr picture, bool selected,
                            std::string_view description) {
    Switch(&Owner(), true);
    const bool withPicture = picture != nullptr;
    const Color textColor = selected ? SelectedText : Text;
    if (ui::Label* caption = label.Get()) {
        caption->SetText(QrxUiLocalization::TranslateKnown(text));
        caption->color = textColor;
        Switch(&caption->Owner(), !withPicture);
        ui::Box& box = ui::Box::Of(caption->Owner());
        box.SetAnchors({0.055f, 0.02f}, {0.87f, 0.98f});
        box.SetOffsets(Vec2(0.0f), Vec2(0.0f));
        caption->align = {0.0f, 0.5f};
    }
    if (ui::Image* image = thumbnail.Get()) {
        Switch(&image->Owner(), withPicture);
        // Without a picture the old sprite stays assigned, unseen because its object was just
        // switched off.
        if (withPicture) image->sprite = picture;
    }
    if (ui::Image* plate = background.Get())
        plate->color = selected ? SelectedBackground : Background;
    if (ui::Label* line = detail.Get()) {
        // A description passed with a text row is ignored, and a picture row without one hides the
        // line.
        const bool shown = withPicture && !description.empty();
        Switch(&line->Owner(), shown);
        if (shown) line->SetText(QrxUiLocalization::TranslateKnown(description));
        line->color = selected ? SelectedDetail : Detail;
    }
    // A selected text row shows its state through colours and the accent; the mark is for picture
    // rows.
    Switch(selectionMark.Get(), selected && withPicture);
    Switch(leadingAccent.Get(), selected);
    if (ui::Image* arrow = chevron.Get()) {
        Switch(&arrow->Owner(), !withPicture);
        arrow->color = textColor;
    }
}

void CareerChoiceView::Hide() {
    Switch(&Owner(), false);
}

}  // namespace Tarmavion::Career
