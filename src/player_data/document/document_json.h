#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "player_data/document/json_writer.h"
#include "player_data/document/user_data_document.h"

namespace QRX::UserData {

/// With `readFrom`, the JSON that the document was read from, the members that this version does
/// not know are written back too.
std::string WriteDocument(const UserDataDocument& document, JsonLayout layout = JsonLayout::Compact,
                          const engine::Json* readFrom = nullptr);
/// Compact, and without the "localSettings" key.
std::string WriteDocumentWithoutLocalSettings(const UserDataDocument& document);

struct ParsedDocument {
    UserDataDocument document;  ///< not yet repaired
    bool hasLocalSettings = false;
    /// The JSON of a document of a later schema than this version's, which may hold members that
    /// this version does not know; null for any other.
    std::shared_ptr<const engine::Json> newer;
};

/// None for the text "null". Throws, with the reason, when the text is no document. With
/// `skipped`, a value that does not fit its field leaves the field at its default and adds a line
/// to `skipped`, instead of throwing.
std::optional<ParsedDocument> ParseDocument(std::string_view text,
                                            std::vector<std::string>* skipped = nullptr);

}  // namespace QRX::UserData
