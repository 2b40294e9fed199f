#pragma once

#include <string>
#include <string_view>

namespace QRX::Localization {

/// The languages of the interface.
enum class Tongue { English, Turkish, Azerbaijani, Russian };

/// Takes a language's name or its code, in any letter case. An unknown one gives English.
Tongue TongueOf(std::string_view language);

/// A text in capitals as the language writes them: a Turkish or Azerbaijani "i" keeps its dot
/// ("İ") and its "ı" becomes "I". Tags such as <color=#FFFFFF> are left as they are.
std::string Capitals(std::string_view text, Tongue tongue);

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
