#include "player_data/document/document_json.h"

#include "player_data/document/record_reader.h"
#include "player_data/document/record_writer.h"

namespace QRX::UserData {
namespace {

constexpr std::string_view LocalSettingsKey = "localSettings";

/// The parts of a document that mean the same on every device.
template <typename Document>
struct PortableParts {
    Document& document;
};

template <typename Document>
void Members(const PortableParts<Document>& parts, auto& member) {
    member("meta", parts.document.meta);
    member("publicProfile", parts.document.publicProfile);
    member("privateData", parts.document.privateData);
}

}  // namespace

template <RecordOf<UserDataDocument> Document>
void Members(Document& document, auto& member) {
    Members(PortableParts<Document>{document}, member);
    member(LocalSettingsKey, document.localSettings);
}

std::string WriteDocument(const UserDataDocument& document, JsonLayout layout,
                          const engine::Json* readFrom) {
    return RecordWriter::ToText(document, layout, readFrom);
}

std::string WriteDocumentWithoutLocalSettings(const UserDataDocument& document) {
    return RecordWriter::ToText(PortableParts<const UserDataDocument>{document});
}

std::optional<ParsedDocument> ParseDocument(std::string_view text,
                                            std::vector<std::string>* skipped) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text, &error);
    if (!json) throw std::runtime_error(error);
    if (json->is_null()) return std::nullopt;

    ParsedDocument parsed;
    RecordReader::Fill(parsed.document, *json, RecordReader::NonFinite::Accept, skipped);
    const auto settings = json->find(LocalSettingsKey);
    parsed.hasLocalSettings = settings != json->end() && settings->is_object();
    if (parsed.document.meta.schemaVersion > UserDataConstants::SchemaVersion) {
        parsed.newer = std::make_shared<const engine::Json>(std::move(*json));
    }
    return parsed;
}

}  // namespace QRX::UserData
