#pragma once

#include <string>
#include <string_view>

namespace QRX::Localization {

/// One text of the interface in every language of the game.
struct Phrase {
    std::string key;
    std::string english;
    std::string turkish;
    std::string azerbaijani;
    std::string russian;

    /// Takes a language's name or its code, in any letter case. An unknown one gives English.
    const std::string& Select(std::string_view language) const;
};

}  // namespace QRX::Localization
