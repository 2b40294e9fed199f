/*
 * Loads the word filter's configuration from sheets: a collection names its groups, and each group
 * is read from its own asset. Plain members are filled through the Fields lists, whereas the enums
 * are read by name afterwards. The accessors at the end correct raw settings, so use them in place
 * of the fields.
 */
#include "player_data/word_filter/censor_collection.h"

#include <algorithm>

#include "engine/core/sheet.h"
#include "engine/core/text.h"

namespace QRX::Tools::Censorship {

using namespace engine;

constexpr auto Fields(std::type_identity<WordGroupSO>) {
    using R = WordGroupSO;
    // A new plain member must be listed here to be read. The enums are absent because Load
    // converts them from names.
    return std::tuple{
        Member("groupId", &R::groupId),
        Member("scopeId", &R::scopeId),
        Member("enabledByDefault", &R::enabledByDefault),
        Member("words", &R::words),
    };
}

constexpr auto Fields(std::type_identity<CensorCollectionSO>) {
    using R = CensorCollectionSO;
    return std::tuple{
        Member("allowListsEnabled", &R::allowListsEnabled),
        Member("maskCharacter", &R::maskCharacter),
        Member("allowMissingDoubleLetters", &R::allowMissingDoubleLetters),
        Member("missingDoubleAllowedConsonants", &R::missingDoubleAllowedConsonants),
        Member("missingDoubleMinimumPatternLength", &R::missingDoubleMinimumPatternLength),
        Member("missingDoubleOnlyVowels", &R::missingDoubleOnlyVowels),
    };
}

std::shared_ptr<WordGroupSO> WordGroupSO::Load(std::string_view asset) {
    const Sheet sheet = Sheet::Load(asset);
    auto group = std::make_shared<WordGroupSO>();
    group->name = asset;
    sheet.ReadFields(*group);
    // An absent enum keeps its default. The names stand in the order of the enumerators, since
    // position is all that ties them together; keep both in step.
    if (sheet.Has("kind")) group->kind = sheet["kind"].OneOf<CensorGroupKind>({"Block", "Allow"});
    if (sheet.Has("boundaryMode")) {
        group->boundaryMode =
            sheet["boundaryMode"].OneOf<CensorBoundaryMode>({"Anywhere", "WholeToken"});
    }
    if (sheet.Has("separatorPolicy")) {
        group->separatorPolicy = sheet["separatorPolicy"].OneOf<CensorSeparatorPolicy>(
            {"Contiguous", "Punctuation", "PunctuationAndWhitespace"});
    }
    return group;
}

CensorBoundaryMode WordGroupSO::BoundaryMode() const {
    // An Allow group set to Anywhere still gives WholeToken, so the field alone can mislead.
    return kind == CensorGroupKind::Allow ? CensorBoundaryMode::WholeToken : boundaryMode;
}

std::shared_ptr<CensorCollectionSO> CensorCollectionSO::Load(std::string_view asset) {
    const Sheet sheet = Sheet::Load(asset);
    auto collection = std::make_shared<CensorCollectionSO>();
    // The groups are loaded in the order listed, which becomes their priority.
    for (const std::string& group : sheet.Require<std::vector<std::string>>("groups")) {
        collection->groups.push_back(WordGroupSO::Load(group));
    }
    sheet.ReadFields(*collection);
    if (sheet.Has("replacementMode")) {
        collection->replacementMode = sheet["replacementMode"].OneOf<CensorReplacementMode>(
            {"PreserveLayout", "CollapseSpan"});
    }
    return collection;
}

char16_t CensorCollectionSO::MaskCharacter() const {
    // The empty case comes first because front needs at least one unit.
    return maskCharacter.empty() ? u'*' : ToUtf16(maskCharacter).front();
}

int CensorCollectionSO::MissingDoubleMinimumPatternLength() const {
    // Raises 0 and negative settings to 1.
    return std::max(1, missingDoubleMinimumPatternLength);
}

}  // namespace QRX::Tools::Censorship
