/*
 * Checks the shared phrase table both as data and as a lookup. Two tests walk its phrases,
 * comparing their texts with each other and with what a search by key or text returns. The others
 * try the alias file and hand-written label texts through OwnerOf, which turns a miss into an
 * empty key.
 */
#include "localization/phrase_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/sheet.h"
#include "engine/core/text.h"

namespace QRX::Localization {
namespace {

std::array<std::string, 4> TextsOf(const Phrase& phrase) {
    return {phrase.english, phrase.turkish, phrase.azerbaijani, phrase.russian};
}

// Keeps the braces and the format, so "{0:N0} m" gives "{0:N0}" and differs from a plain "{0}".
// Being a set, it lets a translation reorder or repeat its placeholders.
std::set<std::string> PlaceholdersOf(const std::string& text) {
    std::set<std::string> found;
    for (auto open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        found.insert(text.substr(open, text.find('}', open) - open));
    }
    return found;
}

bool HasCyrillic(const std::string& text) {
    // The high byte 0x04 covers U+0400 to U+04FF, so one such letter is enough: "В" is U+0412.
    return std::ranges::any_of(engine::ToUtf16(text), [](char16_t c) { return c >> 8 == 0x04; });
}

std::string OwnerOf(std::string_view text) {
    const Phrase* phrase = PhraseTable::Shared().FindByText(text);
    return phrase ? phrase->key : "";
}

TEST(PhraseTable, EveryPhraseHasItsOwnKeyAndFourMatchingTexts) {
    const PhraseTable& table = PhraseTable::Shared();
    for (const Phrase& phrase : table.Phrases()) {
        SCOPED_TRACE(phrase.key);
        // Compares addresses, so two keys that differ at most in case fail here: one search cannot
        // return both phrases.
        EXPECT_EQ(table.FindByKey(engine::ToLower(phrase.key)), &phrase);
        for (const std::string& text : TextsOf(phrase)) {
            EXPECT_EQ(PlaceholdersOf(text), PlaceholdersOf(phrase.english));
        }
        EXPECT_FALSE(HasCyrillic(phrase.english + phrase.turkish + phrase.azerbaijani));
        const bool hasNoWords = phrase.key == "upgrades.coins";
        EXPECT_TRUE(hasNoWords || HasCyrillic(phrase.russian));
    }
}

// A screen that shows a phrase by its text would otherwise be translated as another phrase.
TEST(PhraseTable, NoPhraseLosesATextToAnotherUnawares) {
    const std::set<std::string> known = {
        "tuning.category.paint",  "upgrades.stage",          "units.seconds",         "drag.racing",
        "parking.training.retry", "parking.training.resume", "parking.training.menu",
    };
    const PhraseTable& table = PhraseTable::Shared();
    for (const Phrase& phrase : table.Phrases()) {
        if (known.contains(phrase.key)) continue;
        for (const std::string& text : TextsOf(phrase)) {
            const Phrase* owner = table.FindByText(text);
            ASSERT_NE(owner, nullptr) << phrase.key;
            // Compares texts, not addresses: a phrase may be found as its twin if all four texts
            // agree, since the label then reads the same in each language.
            EXPECT_EQ(TextsOf(*owner), TextsOf(phrase)) << owner->key << " takes " << phrase.key;
        }
    }
}

TEST(PhraseTable, EveryAliasLeadsToItsPhrase) {
    for (const engine::Sheet& alias : engine::Sheet::Load("localization/aliases.json").Items()) {
        EXPECT_EQ(OwnerOf(alias.Require<std::string>("text")), alias.Require<std::string>("key"));
    }
}

TEST(PhraseTable, FindsATextHoweverALabelWritesIt) {
    // Case and outer blanks do not matter, in Cyrillic either. Two spaces inside a text still
    // match, three do not.
    const std::pair<const char*, const char*> cases[] = {
        {"  exit\n", "Exit"},
        {"выход", "Exit"},
        {"ФИНИШ 1", "drag.finish_one"},
        {"gear up", "play.gear_up"},
        {"QUICK  PLAY", "QuickPlay"},
        {"QUICK   PLAY", ""},
        {"Stage {0}", "parking.training.stage"},  // the later of two
        {"Paint", "PaintBody"},                   // an alias beats a phrase's own text
        {"s", ""},
        {"sn", "units.seconds"},
        {" ", ""},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(OwnerOf(text), key) << text;
}

}  // namespace
}  // namespace QRX::Localization
