#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace QRX::Localization {

/// A phrase's text by language name. The Localizer above it knows it by the name of its object.
class PhraseObject final : public engine::Component {
public:
    /// A language that has an entry keeps it.
    void AddEntry(std::string language, std::string text) {
        entries.emplace(std::move(language), std::move(text));
    }
    /// Null when the language has none.
    const std::string* FindEntry(std::string_view language) const {
        const auto found = entries.find(language);
        return found == entries.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, std::string, std::less<>> entries;
};

}  // namespace QRX::Localization
