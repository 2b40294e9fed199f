/*
 * Compiles small word lists into a `CensorService` and checks what it masks, spares and reports.
 * The fixture puts one block group and one allow group in a collection; tests edit them through
 * shared pointers, and an edit counts only once a filter is built from the collection or rebuilt.
 * Further tests cover switches that survive a rebuild, the message for each bad list, and the chat
 * and nickname lists loaded from assets.
 */
#include "player_data/word_filter/censor_service.h"

#include <gmock/gmock.h>

#include <functional>

namespace QRX::Tools::Censorship {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

/// A collection of one block group and one allow group, to be edited before it is compiled.
class WordFilter : public testing::Test {
protected:
    // The members below are initialised before this body runs, so both groups and the collection
    // already exist here.
    WordFilter() { collection->groups = {block, allow}; }

    // Compiles a new filter on each call, so edits made since the last call take effect.
    // `ContainsBlockedText` must be true exactly when the expected text differs from the input.
    void ExpectCensored(std::initializer_list<std::pair<std::string, std::string>> cases) {
        CensorService filter(collection);
        for (const auto& [text, expected] : cases) {
            EXPECT_EQ(filter.Censor(text), expected);
            EXPECT_EQ(filter.ContainsBlockedText(text), text != expected) << text;
        }
    }

    std::shared_ptr<WordGroupSO> block =
        std::make_shared<WordGroupSO>(WordGroupSO{.name = "Rude", .words = {"boo"}});
    std::shared_ptr<WordGroupSO> allow = std::make_shared<WordGroupSO>(
        WordGroupSO{.groupId = "allow.default", .kind = CensorGroupKind::Allow});
    std::shared_ptr<CensorCollectionSO> collection = std::make_shared<CensorCollectionSO>();
};

TEST_F(WordFilter, MasksAWholeWordThroughItsDisguises) {
    // Separators inside a match stay, so `b.o.o` gives `*.*.*`, while a stretched `booo` gets four
    // marks for a three-letter entry. `bo` lacks the double, and `booth` and `taboo` run on past
    // the entry, so they stay.
    ExpectCensored({{"", ""},
                    {" .! ", " .! "},
                    {"Boo, hi", "***, hi"},
                    {"b.o.o", "*.*.*"},
                    {"b o o", "* * *"},
                    {"booo", "****"},
                    {"ой b0о ＢＯＯ 😀", "ой *** *** 😀"},
                    {"bo", "bo"},
                    {"booth taboo", "booth taboo"}});
}

TEST_F(WordFilter, ToleratesOnlyTheSeparatorsOfThePolicy) {
    block->separatorPolicy = CensorSeparatorPolicy::Punctuation;
    ExpectCensored({{"b.o.o", "*.*.*"}, {"b oo", "b oo"}, {"bo o", "bo o"}});
    block->separatorPolicy = CensorSeparatorPolicy::Contiguous;
    ExpectCensored({{"a boo", "a ***"}, {"b.oo", "b.oo"}, {"bo.o", "bo.o"}});
}

TEST_F(WordFilter, CollapsesAMatchToTheLengthOfItsEntry) {
    block->words.push_back("balloons");
    collection->replacementMode = CensorReplacementMode::CollapseSpan;
    // Only the first character becomes the mask; the x appears in no expected output.
    collection->maskCharacter = "•x";
    // The entry sets the number of marks: five units of `b.o.o` and seven of `boooooo` both become
    // three. `ballons` lacks only an o, but the entry doubles an l too, and it stays while the
    // vowel switch is on.
    ExpectCensored({{"b.o.o! boooooo?", "•••! •••?"}, {"a ballons", "a ballons"}});
    collection->missingDoubleOnlyVowels = false;
    ExpectCensored({{"a balons", "a ••••••••"}});
}

TEST_F(WordFilter, ForgivesAMissingDoubleOnlyInLongWordsWithListedLetters) {
    block->words = {"spoons", "bigger", "hammer", "moon"};
    // `biger` is caught although g is no vowel, while `hamer` is not. `mon` stays because `moon`
    // is too short to be forgiven a letter.
    ExpectCensored({{"spons biger hamer mon", "***** ***** hamer mon"}});
    collection->allowMissingDoubleLetters = false;
    ExpectCensored({{"spons", "spons"}});
}

TEST_F(WordFilter, TheLeftmostAndThenLongestMatchWins) {
    block->boundaryMode = CensorBoundaryMode::Anywhere;
    block->words = {"bcd", "ab", "abc", "c-d"};
    // `ab` and `abc` both start at 0 and the longer wins; `bcd` starts later and overlaps it, so
    // the d stays.
    ExpectCensored({{"abcd", "***d"}});
    // A spared match does not shield one that overlaps it.
    allow->words = {"xabc"};
    // `ab` and `abc` lie within the allowed `xabc` and are spared. `bcd` also matches, as `bc d`,
    // and reaches past the allowed word to unit 5, so units 2, 3 and 5 are masked.
    ExpectCensored({{"xabc d", "xa** *"}});
}

TEST_F(WordFilter, AnAllowedWordSparesOnlyOtherWordsOfItsScope) {
    block->boundaryMode = CensorBoundaryMode::Anywhere;
    block->words = {"boo", "bigger"};
    allow->words = {"booth", "boo", "biger"};
    // An allowed `boo` does not cancel the blocked `boo`. Allowed words must stand whole and keep
    // their spelling even when blocked ones match anywhere, so `booths` and `bootth` are still
    // masked.
    ExpectCensored({{"booth boo, booth", "booth ***, booth"},
                    {"booths", "***ths"},
                    {"bootth", "***tth"},
                    {"biger bigger", "biger ******"}});
    allow->scopeId = "other";
    ExpectCensored({{"booth", "***th"}});
}

TEST_F(WordFilter, ReportsHitsInUtf16Units) {
    block->boundaryMode = CensorBoundaryMode::Anywhere;
    allow->words = {"Booth"};
    CensorService filter(collection);
    CensorReport report;
    filter.Censor("😀 booth b.oo", &report);
    // The emoji takes two units, so `booth` starts at 3 and `b.oo` at 9, with a length of 4 that
    // includes the dot.
    EXPECT_THAT(report.BlockedHits(),
                ElementsAre(CensorHit{9, 4, "boo", "block.default", "global"}));
    EXPECT_THAT(report.AllowedHits(),
                ElementsAre(CensorAllowHit{3, 3, "boo", "block.default", "Booth", "allow.default",
                                           "global"}));
    // A reused report is emptied even when there is no text to search.
    filter.Censor("", &report);
    EXPECT_TRUE(report.BlockedHits().empty() && report.AllowedHits().empty());

    // A dictionary match counts even where the allow list spares the word.
    EXPECT_TRUE(filter.ContainsDictionaryMatch("booth"));
    filter.allowListsEnabled = false;
    EXPECT_TRUE(filter.ContainsBlockedText("booth"));
}

TEST_F(WordFilter, ARebuildKeepsTheSwitchesAndAFailedOneKeepsEverything) {
    CensorService filter(collection);
    EXPECT_FALSE(filter.TrySetGroupEnabled("unknown", false));
    ASSERT_TRUE(filter.TrySetGroupEnabled("block.default", false));
    filter.maskCharacter = u'#';
    // Swapping the groups shows that the disabled state follows the group ID and not the index.
    collection->groups = {allow, block};
    block->words = {"bah"};
    filter.Rebuild();
    EXPECT_EQ(filter.Censor("boo bah"), "boo bah");
    filter.ResetGroupStates();
    EXPECT_EQ(filter.Censor("boo bah"), "boo ***");

    filter.maskCharacter = u'#';
    block->words = {"boo", ""};
    EXPECT_THROW(filter.Rebuild(), std::runtime_error);
    // This drops the last owner, so the filter must not keep the collection alive itself.
    collection.reset();
    EXPECT_THAT(
        [&] { filter.Rebuild(); },
        ThrowsMessage<std::runtime_error>(StrEq("The censorship collection has been destroyed.")));
    // Both failed rebuilds left the old list and mask in force: `bah` is still blocked, `boo` is
    // not, and the mark is `#`.
    EXPECT_EQ(filter.Censor("boo bah"), "boo ###");
}

TEST_F(WordFilter, NamesEachFaultOfItsLists) {
    const std::pair<std::function<void()>, const char*> faults[] = {
        {[&] { collection->groups[1] = nullptr; }, "Censorship group at index 1 is missing."},
        {[&] { block->scopeId = ""; }, "Censorship scope ID is missing on 'Rude'."},
        {[&] { block->groupId = "Rude"; },
         "Censorship group ID 'Rude' on 'Rude' must use lowercase ASCII letters, digits, '.', '_' "
         "or '-'."},
        {[&] { block->groupId = allow->groupId; },
         "Duplicate censorship group ID 'allow.default'."},
        {[&] {
             block->words = {"a", " "};
         },
         "Group 'block.default' contains an empty word at index 1."},
        {[&] { block->words = {"a b"}; },
         "Group 'block.default' contains unsupported whitespace in 'a b'."},
        {[&] { block->words = {"!!!"}; }, "Censorship entry '!!!' has no matchable characters."},
        {[&] {
             // `Hello` and `helo` may stand together because the double l tells them apart;
             // `HELL0` folds to the same letters as `Hello`.
             block->words = {"Hello", "helo", "HELL0"};
         },
         "Group 'block.default' contains duplicate normalized entry 'HELL0'."},
        {[&] { collection->maskCharacter = "😀"; },
         "The censorship mask character must be one visible UTF-16 character."},
    };
    // The collection's copy holds only pointers to the groups, so the block group needs a copy of
    // its own to be restored.
    const WordGroupSO soundGroup = *block;
    const CensorCollectionSO soundCollection = *collection;
    for (const auto& [spoil, message] : faults) {
        *block = soundGroup;
        *collection = soundCollection;
        spoil();
        EXPECT_THAT([&] { CensorService{collection}; },
                    ThrowsMessage<std::runtime_error>(StrEq(message)));
    }
    EXPECT_THROW(CensorService{nullptr}, std::invalid_argument);
}

TEST(WordLists, BlockAbuseInEveryLanguageAndSpareInnocentWords) {
    for (const char* asset : {CensorCollectionSO::ChatAsset, CensorCollectionSO::NicknameAsset}) {
        CensorService filter(CensorCollectionSO::Load(asset));
        for (const char* text : {"xXFuuckXx", "5h1t_99", "f u c k", "s.h.i.t", "bullshit", "СУКА",
                                 "Orospu_7", "qəhbə"}) {
            EXPECT_TRUE(filter.ContainsBlockedText(text)) << text;
        }
        // Many of these come close to a blocked word once folded or joined: `455` reads as
        // letters, and `this hit` hides one across the space.
        for (const char* text :
             {"Əli_7", "Scunthorpe", "a bit chilly", "this hit", "Nigeria", "Crash_It", "Yoshi_7",
              "455 hp", "cockpit", "не психуй", "оскорблять", "eksiktir"}) {
            EXPECT_FALSE(filter.ContainsBlockedText(text)) << text;
        }
    }
}

}  // namespace
}  // namespace QRX::Tools::Censorship
