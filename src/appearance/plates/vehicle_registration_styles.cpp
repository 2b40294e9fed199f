/*
 * Places the labels of a plate and shapes the two texts that they show. A plate looks up its style
 * with Get, lays out its labels with LabelLayout::Apply, and takes their texts from FormatText.
 * Numbers are cut by characters and not by bytes, since a Cyrillic letter takes two bytes in
 * UTF-8.
 */
#include "appearance/plates/vehicle_registration_styles.h"

#include "engine/core/text.h"
#include "engine/ui/text/label.h"

namespace Tarmavion {

using namespace engine;
using Country = VehicleRegistrationCountry;

namespace {

/// The first `count` characters of a UTF-8 text, and the rest.
std::pair<std::string_view, std::string_view> SplitAfter(std::string_view text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) NextCodePoint(text, at);
    return {text.substr(0, at), text.substr(at)};
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
    return count;
}

}  // namespace

void VehicleRegistrationStyles::LabelLayout::Apply(ui::Label& label, ui::FontFace font) const {
    label.font = font;
    label.material = nullptr;
    Object& object = label.Owner();
    // Only the depth is set here; x and y go through the box's anchored position below.
    object.SetLocalPosition({object.LocalPosition().x, object.LocalPosition().y, position.z});
    ui::Box& box = label.GetBox();
    box.SetAnchoredPosition({position.x, position.y});
    box.SetSize(size);
    object.SetLocalScale(scale);
    label.fontSize = fontSize;
    // FormatText puts a size tag into Kazakh numbers, which would otherwise show as plain text.
    label.richText = true;
}

const VehicleRegistrationStyles::Style* VehicleRegistrationStyles::Get(Country country) const {
    const int index = static_cast<int>(country);
    return index >= 0 && index < std::ssize(styles) ? &styles[index] : nullptr;
}

void VehicleRegistrationStyles::FormatText(Country country, std::string_view number,
                                           std::string_view area, std::string& mainText,
                                           std::string& areaText) {
    mainText = number;
    areaText = area;
    if (CharacterCount(number) < 5) return;
    switch (country) {
        case Country::Azerbaijan:
        case Country::Armenia: {
            const auto [letters, digits] = SplitAfter(number, 2);
            // AB123 with region 10 becomes "10 AB 123". The region is now part of the main text,
            // so its own label is emptied lest it show twice.
            mainText = std::string(area) + " " + std::string(letters) + " " + std::string(digits);
            areaText.clear();
            break;
        }
        case Country::Kazakhstan: {
            const auto [digits, letters] = SplitAfter(number, 3);
            // 123ABC becomes 123 followed by a smaller ABC, while the region stays in its own
            // label.
            mainText = std::string(digits) + " <size=74%>" + std::string(letters) + "</size>";
            break;
        }
        default: break;
    }
}

}  // namespace Tarmavion
