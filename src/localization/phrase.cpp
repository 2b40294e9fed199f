#include "localization/phrase.h"

#include "engine/core/text.h"

namespace QRX::Localization {

const std::string& Phrase::Select(std::string_view language) const {
    const std::string name = engine::ToLower(language);
    if (name.starts_with("ru")) return russian;
    if (name.starts_with("tr") || name == "turkish") return turkish;
    if (name.starts_with("az")) return azerbaijani;
    return english;
}

}  // namespace QRX::Localization
