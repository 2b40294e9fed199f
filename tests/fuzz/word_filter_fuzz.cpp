// The word filter on any text, with the game's own chat list and with words that the input gives.
// The first byte picks the rules, the lines up to an empty one are words to block, the rest is the
// text.

#include <memory>
#include <string>

#include <span>

#include "fuzz_driver.h"
#include "player_data/word_filter/censor_service.h"
#include "quiet_log.h"

namespace {

using namespace QRX::Tools::Censorship;

std::shared_ptr<CensorCollectionSO> InputCollection(std::uint8_t rules, std::string_view words) {
    auto block = std::make_shared<WordGroupSO>();
    block->boundaryMode = static_cast<CensorBoundaryMode>(rules & 1);
    block->separatorPolicy = static_cast<CensorSeparatorPolicy>((rules >> 1) % 3);
    for (std::size_t start = 0; start < words.size();) {
        const std::size_t end = std::min(words.find('\n', start), words.size());
        block->words.emplace_back(words.substr(start, end - start));
        start = end + 1;
    }
    auto allow = std::make_shared<WordGroupSO>(*block);
    allow->groupId = "allow";
    allow->kind = CensorGroupKind::Allow;
    allow->words.resize(allow->words.size() / 2);
    auto collection = std::make_shared<CensorCollectionSO>();
    collection->groups = {block, allow};
    collection->replacementMode = static_cast<CensorReplacementMode>((rules >> 3) & 1);
    collection->allowMissingDoubleLetters = (rules >> 4) & 1;
    collection->missingDoubleOnlyVowels = (rules >> 5) & 1;
    return collection;
}

void Filter(CensorService& filter, std::string_view text) {
    CensorReport report;
    (void)filter.Censor(std::string(text), &report);
    (void)filter.ContainsBlockedText(text);
    (void)filter.ContainsDictionaryMatch(text);
}

void Run(std::span<const std::uint8_t> input) {
    fuzz::QuietLog();
    // The game's list is compiled once, as the game does.
    static const std::shared_ptr<const CensorCollectionSO> chat =
        CensorCollectionSO::Load(CensorCollectionSO::ChatAsset);
    static CensorService chatFilter(chat);
    if (input.empty()) return;
    const std::string_view rest(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
    const std::size_t split = rest.find("\n\n");
    const std::string_view words = rest.substr(0, std::min(split, rest.size()));
    const std::string_view text = split == rest.npos ? rest : rest.substr(split + 2);
    Filter(chatFilter, rest);
    try {
        const auto collection = InputCollection(input[0], words);
        CensorService own(collection);
        Filter(own, text);
    } catch (const std::runtime_error&) {
        // A word list that the filter cannot compile is refused as a faulty asset would be.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run({data, size});
    return 0;
}
