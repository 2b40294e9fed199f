/*
 * Loads the phrases from JSON files and indexes them by key and by text. The constructor needs its
 * order: it reads all phrases, indexes them, and adds the aliases last, because they look up their
 * phrase in the finished key index. A later entry replaces an earlier one with the same text, so
 * the order of the files decides who owns a shared text, and an alias overrides them all. Lookups
 * bring their argument into the same form as the indexed entries.
 */
#include "localization/phrase_table.h"

#include "engine/core/assets.h"
#include "engine/core/sheet.h"
#include "engine/core/text.h"

namespace QRX::Localization {

using namespace engine;

namespace {

std::string Normalize(std::string_view text) {
    return ToUpper(ReplaceAll(Trim(text), "  ", " "));
}

Phrase ReadPhrase(const Sheet& row) {
    const auto text = [&](std::string_view column) {
        std::string value = row.Require<std::string>(column);
        // A blank value is reported against its own column, since a phrase must have a key and a
        // text in all four languages.
        if (IsBlank(value)) row[column].Fail("must not be blank");
        return value;
    };
    return {text("key"), text("en"), text("tr"), text("az"), text("ru")};
}

/// The shell's phrases, then each area's own file under phrases/, by name.
std::vector<std::string> PhraseFiles() {
    std::vector<std::string> files{"localization/phrases.json"};
    std::vector<std::string> areas;
    const std::filesystem::path folder = engine::AssetPath("localization/phrases");
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") {
                areas.push_back("localization/phrases/" + entry.path().filename().string());
            }
        }
    }
    // A directory is listed in no particular order. Sorting keeps the owner of a text that two
    // areas share from depending on it.
    std::sort(areas.begin(), areas.end());
    files.insert(files.end(), areas.begin(), areas.end());
    return files;
}

}  // namespace

const PhraseTable& PhraseTable::Shared() {
    // Built by the first call. If the constructor throws, the next call tries again.
    static const PhraseTable table;
    return table;
}

PhraseTable::PhraseTable() {
    for (const std::string& file : PhraseFiles()) {
        for (const Sheet& row : Sheet::Load(file).Items()) phrases.push_back(ReadPhrase(row));
    }
    // The indexes point into the vector, so they are filled only once it has stopped growing: a
    // reallocation would leave the pointers dangling.
    for (const Phrase& phrase : phrases) {
        byKey[ToUpper(phrase.key)] = &phrase;
        AddSource(phrase.english, phrase);
        AddSource(phrase.turkish, phrase);
        AddSource(phrase.azerbaijani, phrase);
        AddSource(phrase.russian, phrase);
    }
    AddAliases();
}

const Phrase* PhraseTable::FindByKey(std::string_view key) const {
    return Find(byKey, ToUpper(key));
}

const Phrase* PhraseTable::FindByText(std::string_view text) const {
    return Find(byText, Normalize(text));
}

void PhraseTable::AddSource(std::string_view source, const Phrase& phrase) {
    // A label that reads one letter is far more likely a gear or a plate than a unit.
    if (Utf16Length(source) == 1 && phrase.key.starts_with("units.")) return;
    byText[Normalize(source)] = &phrase;
}

void PhraseTable::AddAliases() {
    for (const Sheet& alias : Sheet::Load("localization/aliases.json").Items()) {
        // An alias whose key no phrase has is skipped.
        if (const Phrase* phrase = FindByKey(alias.Require<std::string>("key"))) {
            byText[Normalize(alias.Require<std::string>("text"))] = phrase;
        }
    }
}

const Phrase* PhraseTable::Find(const Index& index, const std::string& entry) {
    const auto found = index.find(entry);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace QRX::Localization
