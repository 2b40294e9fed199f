#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player_data/word_filter/censor_collection.h"
#include "player_data/word_filter/censor_report.h"
#include "player_data/word_filter/censor_workspace.h"

namespace QRX::Tools::Censorship {

struct CompiledData;

/// Finds and masks listed words in what players write, through look-alike letters, repeated
/// letters and separators. Texts are UTF-8. A query without a workspace uses the service's own.
class CensorService {
public:
    /// Compiles the collection, which it does not keep alive: only `Rebuild` needs it again.
    /// Throws std::invalid_argument without one, and std::runtime_error for a fault in its lists.
    explicit CensorService(const std::shared_ptr<const CensorCollectionSO>& collection);

    /// Compiles the collection again, keeping the group switches and resetting the options.
    /// When it throws, the service stays as it was.
    void Rebuild();
    std::shared_ptr<const CensorCollectionSO> Collection() const { return collection.lock(); }

    /// False when there is no such group.
    bool TrySetGroupEnabled(std::string_view groupId, bool enabled);
    std::optional<bool> TryGetGroupEnabled(std::string_view groupId) const;
    void ResetGroupStates();

    /// The text with its blocked words masked. One that has none is handed back untouched.
    std::string Censor(std::string text, CensorReport* report = nullptr);
    std::string Censor(std::string text, CensorWorkspace& workspace,
                       CensorReport* report = nullptr) const;

    /// Whether the text holds a blocked word that no allow entry spares.
    bool ContainsBlockedText(std::string_view text);
    bool ContainsBlockedText(std::string_view text, CensorWorkspace& workspace) const;

    /// Whether the text holds a blocked word, spared or not.
    bool ContainsDictionaryMatch(std::string_view text);
    bool ContainsDictionaryMatch(std::string_view text, CensorWorkspace& workspace) const;

    /// These start as the collection has them, and take effect with the next query.
    bool allowListsEnabled = true;
    CensorReplacementMode replacementMode = CensorReplacementMode::PreserveLayout;
    char16_t maskCharacter = u'*';

private:
    void BuildCandidates(CensorWorkspace& workspace) const;
    void BuildAllowCandidates(CensorWorkspace& workspace) const;
    void AcceptCandidates(CensorWorkspace& workspace, CensorReport* report) const;
    void BuildLayoutPreservingOutput(CensorWorkspace& workspace) const;
    void BuildCollapsedOutput(CensorWorkspace& workspace) const;

    std::weak_ptr<const CensorCollectionSO> collection;
    std::shared_ptr<const CompiledData> data;
    std::vector<bool> groupEnabled;
    CensorWorkspace ownWorkspace{256, 32};
};

}  // namespace QRX::Tools::Censorship
