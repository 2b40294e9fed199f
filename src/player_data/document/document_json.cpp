/*
 * Turns the whole save document into JSON text and back. The top-level table comes in two parts,
 * so that one way of writing can leave out what belongs to a device. Parsing first checks the
 * text, then fills the document, and last decides whether the JSON itself has to be kept.
 */
#include "player_data/document/document_json.h"

#include "player_data/document/record_reader.h"
#include "player_data/document/record_writer.h"

namespace QRX::UserData {
namespace {

constexpr std::string_view LocalSettingsKey = "localSettings";

/// The parts of a document that mean the same on every device.
constexpr auto PortableFields() {
    using R = UserDataDocument;
    using engine::Member;
    return std::tuple{
        Member("meta", &R::meta),
        Member("publicProfile", &R::publicProfile),
        Member("privateData", &R::privateData),
    };
}

}  // namespace

constexpr auto Fields(std::type_identity<UserDataDocument>) {
    return std::tuple_cat(
        PortableFields(),
        std::tuple{engine::Member(LocalSettingsKey, &UserDataDocument::localSettings)});
}

std::string WriteDocument(const UserDataDocument& document, JsonLayout layout,
                          const engine::Json* readFrom) {
    return RecordWriter::ToText(document, layout, readFrom);
}

std::string WriteDocumentWithoutLocalSettings(const UserDataDocument& document) {
    return RecordWriter::ToText(document, PortableFields());
}

std::optional<ParsedDocument> ParseDocument(std::string_view text,
                                            std::vector<std::string>* skipped) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text, &error);
    // Thrown even when `skipped` is given, which covers values that do not fit their field and not
    // broken text.
    if (!json) throw std::runtime_error(error);
    if (json->is_null()) return std::nullopt;

    ParsedDocument parsed;
    RecordReader::Fill(parsed.document, *json, RecordReader::NonFinite::Accept, skipped);
    const auto settings = json->find(LocalSettingsKey);
    // A "localSettings" that is null or a list counts as absent.
    parsed.hasLocalSettings = settings != json->end() && settings->is_object();
    // Comes last, because the move empties `json`, which `Fill` and the lookup still need. With a
    // schema number of 3 here, a document of 4 would keep its JSON and one of 3 would not.
    if (parsed.document.meta.schemaVersion > UserDataConstants::SchemaVersion) {
        parsed.newer = std::make_shared<const engine::Json>(std::move(*json));
    }
    return parsed;
}

}  // namespace QRX::UserData
