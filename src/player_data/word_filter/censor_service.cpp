/*
 * Holds the compiled word lists together with the switches and options that queries use. Rebuild
 * replaces the compiled data, and groupEnabled runs parallel to its groups, so a position means
 * the same group in both. The queries here lend the service's own workspace to the overloads that
 * take one, which is why they are not const.
 */
#include "player_data/word_filter/censor_service.h"

#include <stdexcept>

#include "player_data/word_filter/compiled_data.h"

namespace QRX::Tools::Censorship {

CensorService::CensorService(const std::shared_ptr<const CensorCollectionSO>& collection)
    : collection(collection) {
    if (!collection) throw std::invalid_argument("collection");
    Rebuild();
}

void CensorService::Rebuild() {
    // The lock keeps the collection alive until the rebuild is done.
    const auto source = Collection();
    if (!source) throw std::runtime_error("The censorship collection has been destroyed.");

    auto rebuilt = std::make_shared<const CompiledData>(BuildData(*source));
    std::vector<bool> switches;
    for (const GroupData& group : rebuilt->groups) {
        // Switches are carried over by id, because positions may change: a group turned off in
        // second place stays off when it moves to first. On the first build there is no data yet,
        // so the defaults apply.
        const std::optional<bool> remembered = data ? TryGetGroupEnabled(group.id) : std::nullopt;
        switches.push_back(remembered.value_or(group.enabledByDefault));
    }

    // Replaced only after the loop, which still looks up the old groups and switches.
    data = std::move(rebuilt);
    groupEnabled = std::move(switches);
    allowListsEnabled = source->allowListsEnabled;
    replacementMode = source->replacementMode;
    maskCharacter = source->MaskCharacter();
}

bool CensorService::TrySetGroupEnabled(std::string_view groupId, bool enabled) {
    const auto found = data->groupIndices.find(groupId);
    if (found == data->groupIndices.end()) return false;
    groupEnabled[found->second] = enabled;
    return true;
}

std::optional<bool> CensorService::TryGetGroupEnabled(std::string_view groupId) const {
    const auto found = data->groupIndices.find(groupId);
    if (found == data->groupIndices.end()) return std::nullopt;
    return groupEnabled[found->second];
}

void CensorService::ResetGroupStates() {
    for (std::size_t index = 0; index < groupEnabled.size(); ++index) {
        // Uses the defaults as last compiled, so later edits to the collection count only after
        // Rebuild.
        groupEnabled[index] = data->groups[index].enabledByDefault;
    }
}

std::string CensorService::Censor(std::string text, CensorReport* report) {
    return Censor(std::move(text), ownWorkspace, report);
}

bool CensorService::ContainsBlockedText(std::string_view text) {
    return ContainsBlockedText(text, ownWorkspace);
}

bool CensorService::ContainsDictionaryMatch(std::string_view text) {
    return ContainsDictionaryMatch(text, ownWorkspace);
}

}  // namespace QRX::Tools::Censorship
