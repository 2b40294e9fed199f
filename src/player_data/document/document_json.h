#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player_data/document/json_writer.h"
#include "player_data/document/user_data_document.h"

namespace QRX::UserData {

std::string WriteDocument(const UserDataDocument& document,
                          JsonLayout layout = JsonLayout::Compact);
/// Compact, and without the "localSettings" key.
std::string WriteDocumentWithoutLocalSettings(const UserDataDocument& document);

struct ParsedDocument {
    UserDataDocument document;  ///< not yet repaired
    bool hasLocalSettings = false;
};

/// None for the text "null". Throws, with the reason, when the text is no document. With
/// `skipped`, a value that does not fit its field leaves the field at its default and adds a line
/// to `skipped`, instead of throwing.
std::optional<ParsedDocument> ParseDocument(std::string_view text,
                                            std::vector<std::string>* skipped = nullptr);

}  // namespace QRX::UserData
