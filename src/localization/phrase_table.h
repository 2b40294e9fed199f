#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localization/phrase.h"

namespace QRX::Localization {

/// The phrases of assets/localization/, found by key or by any of their texts.
class PhraseTable {
public:
    /// Read at the first use, and never changed. Throws AssetError.
    static const PhraseTable& Shared();

    std::span<const Phrase> Phrases() const { return phrases; }
    /// Whatever the letter case. Null when there is none.
    const Phrase* FindByKey(std::string_view key) const;
    /// Whatever the letter case, the white space around it and its double spaces. A text belongs to
    /// its alias's phrase, else to the last phrase that has it. Null when there is none.
    const Phrase* FindByText(std::string_view text) const;

private:
    using Index = std::unordered_map<std::string, const Phrase*>;

    PhraseTable();
    void AddSource(std::string_view source, const Phrase& phrase);
    void AddAliases();
    static const Phrase* Find(const Index& index, const std::string& entry);

    std::vector<Phrase> phrases;
    Index byKey;
    Index byText;
};

}  // namespace QRX::Localization
