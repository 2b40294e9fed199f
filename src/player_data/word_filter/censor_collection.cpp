#include "player_data/word_filter/censor_collection.h"

#include <algorithm>

#include "engine/core/sheet.h"
#include "engine/core/text.h"

namespace QRX::Tools::Censorship {

using namespace engine;

std::shared_ptr<WordGroupSO> WordGroupSO::Load(std::string_view asset) {
    const Sheet sheet = Sheet::Load(asset);
    auto group = std::make_shared<WordGroupSO>();
    group->name = asset;
    sheet.Read("groupId", group->groupId);
    sheet.Read("scopeId", group->scopeId);
    sheet.Read("enabledByDefault", group->enabledByDefault);
    sheet.Read("words", group->words);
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
    return kind == CensorGroupKind::Allow ? CensorBoundaryMode::WholeToken : boundaryMode;
}

std::shared_ptr<CensorCollectionSO> CensorCollectionSO::Load(std::string_view asset) {
    const Sheet sheet = Sheet::Load(asset);
    auto collection = std::make_shared<CensorCollectionSO>();
    for (const std::string& group : sheet.Require<std::vector<std::string>>("groups")) {
        collection->groups.push_back(WordGroupSO::Load(group));
    }
    sheet.Read("allowListsEnabled", collection->allowListsEnabled);
    if (sheet.Has("replacementMode")) {
        collection->replacementMode = sheet["replacementMode"].OneOf<CensorReplacementMode>(
            {"PreserveLayout", "CollapseSpan"});
    }
    sheet.Read("maskCharacter", collection->maskCharacter);
    sheet.Read("allowMissingDoubleLetters", collection->allowMissingDoubleLetters);
    sheet.Read("missingDoubleAllowedConsonants", collection->missingDoubleAllowedConsonants);
    sheet.Read("missingDoubleMinimumPatternLength", collection->missingDoubleMinimumPatternLength);
    sheet.Read("missingDoubleOnlyVowels", collection->missingDoubleOnlyVowels);
    return collection;
}

char16_t CensorCollectionSO::MaskCharacter() const {
    return maskCharacter.empty() ? u'*' : ToUtf16(maskCharacter).front();
}

int CensorCollectionSO::MissingDoubleMinimumPatternLength() const {
    return std::max(1, missingDoubleMinimumPatternLength);
}

}  // namespace QRX::Tools::Censorship
