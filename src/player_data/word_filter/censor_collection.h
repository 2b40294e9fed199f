#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QRX::Tools::Censorship {

enum class CensorGroupKind { Block, Allow };

enum class CensorBoundaryMode {
    Anywhere,    ///< a match may sit inside a longer word
    WholeToken,  ///< a match must lie between separators or the ends of the text
};

/// What may stand between the letters of a match.
enum class CensorSeparatorPolicy { Contiguous, Punctuation, PunctuationAndWhitespace };

enum class CensorReplacementMode {
    PreserveLayout,  ///< each letter is masked where it stands
    CollapseSpan,    ///< the whole match becomes as many masks as the entry has letters
};

/// A list of words to block, or of innocent words that spare the blocked ones inside them.
struct WordGroupSO {
    std::string name = "CensorWordGroup";  ///< of the asset, for error messages
    std::string groupId = "block.default";
    std::string scopeId = "global";  ///< an allow entry spares only block entries of its scope
    CensorGroupKind kind = CensorGroupKind::Block;
    bool enabledByDefault = true;
    CensorBoundaryMode boundaryMode = CensorBoundaryMode::WholeToken;
    CensorSeparatorPolicy separatorPolicy = CensorSeparatorPolicy::PunctuationAndWhitespace;
    std::vector<std::string> words{};

    /// Reads an asset such as "word_filter/groups/block_en.json". Throws AssetError.
    static std::shared_ptr<WordGroupSO> Load(std::string_view asset);

    /// Allowed words are always whole tokens.
    CensorBoundaryMode BoundaryMode() const;
};

/// One configuration of the word filter: its word groups, and how it masks.
struct CensorCollectionSO {
    static constexpr const char* NicknameAsset = "word_filter/nicknames.json";
    static constexpr const char* ChatAsset = "word_filter/chat.json";

    std::vector<std::shared_ptr<WordGroupSO>> groups{};  ///< in order of priority
    bool allowListsEnabled = true;
    CensorReplacementMode replacementMode = CensorReplacementMode::PreserveLayout;
    std::string maskCharacter = "*";  ///< only its first UTF-16 unit is used

    /// Whether a text may write an entry's doubled letter once and still match.
    bool allowMissingDoubleLetters = true;
    std::string missingDoubleAllowedConsonants = "g";
    int missingDoubleMinimumPatternLength = 5;  ///< letters, a run counting as one
    bool missingDoubleOnlyVowels = true;        ///< and the consonants above

    /// Reads an asset such as `ChatAsset`, with the groups it names. Throws AssetError.
    static std::shared_ptr<CensorCollectionSO> Load(std::string_view asset);

    char16_t MaskCharacter() const;
    int MissingDoubleMinimumPatternLength() const;
};

}  // namespace QRX::Tools::Censorship
