/*
 * Sorts a language's name or code into one of four tongues, which then decides the text that a
 * phrase gives and the way capitals are written.
 */
#include "localization/phrase.h"

#include "engine/core/text.h"

namespace QRX::Localization {

// Only the beginning counts, after lowering the case: "Azerbaijan" and "AZ" both start with "az".
Tongue TongueOf(std::string_view language) {
    const std::string name = engine::ToLower(language);
    if (name.starts_with("ru")) return Tongue::Russian;
    if (name.starts_with("tr") || name == "turkish") return Tongue::Turkish;
    if (name.starts_with("az")) return Tongue::Azerbaijani;
    return Tongue::English;
}

std::string Capitals(std::string_view text, Tongue tongue) {
    const bool dotted = tongue == Tongue::Turkish || tongue == Tongue::Azerbaijani;
    std::string capitals;
    capitals.reserve(text.size());
    // Each round capitalizes the words before the next tag, copies the tag and cuts both off the
    // front, until no tag is left.
    while (!text.empty()) {
        const std::size_t tag = text.find('<');
        std::string words(text.substr(0, tag));
        // The dotted and the dotless i are two letters there, each with a capital of its own.
        if (dotted)
            words = engine::ReplaceAll(engine::ReplaceAll(words, "i", "\u0130"), "\u0131", "I");
        capitals += engine::ToUpper(words);
        if (tag == std::string_view::npos) break;
        const std::size_t close = text.find('>', tag);
        // A "<" that is never closed counts as a tag up to the end, so "a<b" gives "A<b".
        const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
        capitals += text.substr(tag, end - tag);
        text.remove_prefix(end);
    }
    return capitals;
}

const std::string& Phrase::Select(std::string_view language) const {
    switch (TongueOf(language)) {
        case Tongue::Russian: return russian;
        case Tongue::Turkish: return turkish;
        case Tongue::Azerbaijani: return azerbaijani;
        case Tongue::English: break;
    }
    return english;
}

}  // namespace QRX::Localization
