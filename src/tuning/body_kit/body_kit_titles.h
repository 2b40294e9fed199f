#pragma once

#include <string>
#include <string_view>

#include "appearance/body_kit/tuning_part_type.h"

namespace Tarmavion {

class TuningAnchor;

/// The body-kit screen's own titles of slots and variants, in the four languages.
namespace BodyKitTitles {

enum class Language { English, Turkish, Azerbaijani, Russian };

/// "Russian", "Turkish", "Azerbaijan" or "Azerbaijani"; anything else is English.
Language LanguageOf(std::string_view languageName);

std::string PartTitle(const TuningAnchor& slot, Language language);
std::string VariantTitle(std::string_view partName, int index, bool hasDefaultPart,
                         Language language);

}  // namespace BodyKitTitles

}  // namespace Tarmavion
