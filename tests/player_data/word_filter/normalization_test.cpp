/*
 * Checks the steps beneath the word filter: folding text to plain letters while remembering where
 * they stood, preparing list entries the same way, growing the shared workspace, and finding many
 * patterns in one pass.
 */
#include "player_data/word_filter/normalization.h"

#include <gmock/gmock.h>

#include <limits>

namespace QRX::Tools::Censorship {
namespace {

using testing::ElementsAre;

TEST(CensorNormalization, FoldsLookAlikesAndCase) {
    const std::pair<const char*, std::u16string> cases[] = {
        {"ＨＥＬＬ０", u"helo"}, {"$501|34@7", u"soieat"},  {"ЁАТКОРСУХ", u"eatkopcyx"},
        {"БƏ2689", u"бə2689"},   {" .,!\u3000\u200B", u""}, {"a😀", u"a😀"},
    };
    // One workspace, starting at the smallest capacity, serves every case, so it must grow and
    // must drop the letters of the text before.
    CensorWorkspace workspace(1, 0);
    for (const auto& [text, letters] : cases) {
        // Neighbours that fold to the same letter merge: `$5` gives one s and `4@` one a. An emoji
        // counts as two units.
        EXPECT_EQ(NormalizeInput(text, workspace), std::ssize(letters)) << text;
        EXPECT_TRUE(workspace.normalized == letters) << text;
    }
}

TEST(CensorNormalization, RemembersWhereEachRunAndGapWas) {
    using enum CensorGapKind;
    CensorWorkspace workspace(4, 0);
    NormalizeInput("..He.l. l0!", workspace);
    // The l run spans units 5 to 8. A dot precedes it, and the gap inside it holds a dot and a
    // space, which is recorded as whitespace. Separators at either end of the text leave no trace.
    EXPECT_THAT(
        workspace.runs,
        ElementsAre(CensorRun{2, 2, 1, None, None}, CensorRun{3, 3, 1, None, None},
                    CensorRun{5, 8, 2, Punctuation, Whitespace}, CensorRun{9, 9, 1, None, None}));
}

TEST(CensorNormalization, ASeparatorBreaksTheRunOfAnEntry) {
    const PatternNormalization forms = NormalizePattern("CoooP4$$-s");
    EXPECT_TRUE(forms.collapsed == u"copass");
    // Three o's are cut to two, while the s after the hyphen starts a run of its own. The
    // canonical length counts all nine letters but not the hyphen.
    EXPECT_TRUE(forms.strict == u"coopasss");
    EXPECT_TRUE(forms.requiredDoubles == u"os");
    EXPECT_EQ(forms.canonicalLength, 9);

    EXPECT_TRUE(StrictRangeEquals(u"classs", u"class"));
    EXPECT_FALSE(StrictRangeEquals(u"clas", u"class"));
    EXPECT_FALSE(StrictRangeEquals(u"class-s", u"class"));
}

TEST(CensorWorkspace, DoublesWithoutOverflowingAndRefusesBadCapacities) {
    constexpr int most = std::numeric_limits<int>::max();
    EXPECT_EQ(CensorWorkspace::GrowCapacity(0, 1), 4);
    EXPECT_EQ(CensorWorkspace::GrowCapacity(4, 9), 16);
    // Doubling from 4 would pass the largest int, so the request itself is returned.
    EXPECT_EQ(CensorWorkspace::GrowCapacity(4, most), most);
    EXPECT_THROW(CensorWorkspace(0, 1), std::out_of_range);
    EXPECT_THROW(CensorWorkspace(1, -1), std::out_of_range);
}

TEST(AhoCorasickAutomaton, ReportsOverlappingMatchesLongestFirst) {
    const std::u16string patterns[] = {u"he", u"she", u"his", u"hers", u"he"};
    std::vector<ACMatch> matches;
    AhoCorasickAutomaton(patterns).FindMatches(u"ushers", matches);
    // Matches come in order of their last unit, then longest first. A pattern listed twice is
    // reported under both indices.
    EXPECT_THAT(matches, ElementsAre(ACMatch{1, 3, 1}, ACMatch{2, 3, 0}, ACMatch{2, 3, 4},
                                     ACMatch{2, 5, 3}));

    // An automaton without patterns must still clear the earlier results.
    AhoCorasickAutomaton().FindMatches(u"ushers", matches);
    EXPECT_TRUE(matches.empty());
}

}  // namespace
}  // namespace QRX::Tools::Censorship
