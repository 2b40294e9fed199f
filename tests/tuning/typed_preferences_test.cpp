/*
 * Checks the typed preference layer both by reading values back and by comparing the exact stored
 * form, so a change of format that still round-trips is caught. Bools and longs end up as plain
 * integers, while colours, vectors and arrays become one base64 string. Damaged input is written
 * straight into the preferences, past the typed setters, and must read as empty with an error that
 * names the key.
 */
#include <gmock/gmock.h>

#include "engine/core/base64.h"
#include "support/world_test.h"
#include "tuning/prefs/traxvel_prefs_x.h"

namespace Tarmavion {
namespace {

using namespace testing;
using engine::Color;
using X = Traxvel_PrefsX;

class TypedPreferences : public support::WorldTest {
protected:
    // Returns the raw string under the key, so that a test can compare the stored format without
    // going through the typed getters.
    std::string Stored(std::string_view key) { return preferences.GetString(key); }
    static std::string Text(std::vector<std::uint8_t> bytes) { return engine::EncodeBase64(bytes); }
};

TEST_F(TypedPreferences, BoolsAndLongsUseThePlainInts) {
    X::SetBool("on", true);
    EXPECT_TRUE(X::GetBool("on"));
    preferences.SetInt("two", 2);
    // Only a stored 1 counts as true here; another non-zero integer such as 2 does not.
    EXPECT_FALSE(X::GetBool("two"));
    EXPECT_TRUE(X::GetBool("absent", true));

    X::AssignLong("minus", -1);
    EXPECT_EQ(preferences.GetInt("minus_lowBits"), -1);
    EXPECT_EQ(preferences.GetInt("minus_highBits"), -1);
    EXPECT_EQ(X::GetLong("minus"), -1);
    // A value just past 32 bits shows which half goes where: the low half is 0 and the high half
    // 1.
    X::AssignLong("big", std::int64_t{1} << 32);
    EXPECT_EQ(preferences.GetInt("big_lowBits"), 0);
    EXPECT_EQ(preferences.GetInt("big_highBits"), 1);
    EXPECT_EQ(X::GetLong("big"), std::int64_t{1} << 32);
    // The fallback needs more than 32 bits, so cutting it down to an int would show.
    EXPECT_EQ(X::GetLong("absent", 0x1234567890), 0x1234567890);
}

TEST_F(TypedPreferences, AColourIsAFloatBlockAndReadsBack) {
    X::SetColor("paint", {1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(Stored("paint"), Text({0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F}));
    const Color read = X::GetColor("paint");
    EXPECT_EQ(std::tuple(read.r, read.g, read.b, read.a), std::tuple(1.0f, 0.5f, 0.0f, 1.0f));

    X::AssignVector3("short", {1, 2, 3});
    // Three floats are too few for a colour, so the getter returns its fallback, which has zero
    // alpha; the quaternion getter falls back to the identity, with w at 1.
    const Color fromThree = X::GetColor("short");
    EXPECT_EQ(std::tuple(fromThree.r, fromThree.a), std::tuple(0.0f, 0.0f));
    EXPECT_EQ(X::GetQuaternion("short").w, 1.0f);
}

TEST_F(TypedPreferences, ArraysOfEveryKindRoundTrip) {
    X::SetIntArray("ints", {1, -2, 300000});
    EXPECT_THAT(X::GetIntArray("ints"), ElementsAre(1, -2, 300000));
    X::AssignVector2Array("v2", {{1, 2}, {3, 4}});
    EXPECT_THAT(X::FetchVector2Array("v2"), ElementsAre(engine::Vec2(1, 2), engine::Vec2(3, 4)));
    // The empty text must survive between its neighbours, and the last one takes more bytes in
    // UTF-8 than it has letters, so lengths and text must be counted in the same unit.
    X::AssignStringArray("texts", {"ab", "", "Übung"});
    EXPECT_THAT(X::FetchStringArray("texts"), ElementsAre("ab", "", "Übung"));
    EXPECT_THAT(X::FetchFloatArray("absent", 0.5f, 2), ElementsAre(0.5f, 0.5f));
    EXPECT_THAT(X::FetchFloatArray("absent"), IsEmpty());
}

TEST_F(TypedPreferences, BoolArraysPackBitsAfterTheCount) {
    std::vector<bool> ten(10, false);
    // Ten flags need two bytes, lowest bit first: flag 0 sets 0x01 in the first, flags 8 and 9 set
    // 0x03 in the second. The count is stored because the spare bits could not be told from false
    // flags.
    ten[0] = ten[8] = ten[9] = true;
    X::AssignBoolArray("bits", ten);
    EXPECT_EQ(Stored("bits"), Text({0x02, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x03}));
    EXPECT_EQ(X::FetchBoolArray("bits"), ten);
}

TEST_F(TypedPreferences, AStringArrayKeepsItsLengthsInTheBlock) {
    X::AssignStringArray("pair", {"ab", ""});
    EXPECT_EQ(Stored("pair"), Text({0x03, 0x02, 0x00}) + "|ab");

    // Each length has one byte, so 300 does not fit. The whole write is refused and no key is
    // created.
    EXPECT_FALSE(X::AssignStringArray("long", {std::string(300, 'x')}));
    EXPECT_FALSE(preferences.Has("long"));
    support::ExpectError("Strings cannot be longer than 255 characters when setting long");
}

TEST_F(TypedPreferences, DamagedBlocksReadAsEmptyAndSayWhy) {
    X::AssignFloatArray("three", {1, 2, 3});
    // Three floats are as long as one Vector3, so the size alone cannot reveal the mismatch; the
    // stored kind has to be compared.
    EXPECT_THAT(X::FetchVector3Array("three"), IsEmpty());
    support::ExpectError("three is not a Vector3 array");

    struct Case {
        const char* key;
        std::string text;
        std::function<bool()> readsEmpty;
    };
    // The counts are tested as well as the encoding: one block claims -1 flags, one claims 64 with
    // a single byte of bits behind it, and one gives a text length of 9 with only three characters
    // after the bar.
    const std::vector<Case> cases{
        {"odd", Text(std::vector<std::uint8_t>(14, 5)),
         [] { return X::FetchVector3Array("odd").empty(); }},
        {"empty", "", [] { return X::FetchFloatArray("empty").empty(); }},
        {"garbage", "not*base64!", [] { return X::GetIntArray("garbage").empty(); }},
        {"negative", Text({0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         [] { return X::FetchBoolArray("negative").empty(); }},
        {"beyond", Text({0x02, 0x40, 0x00, 0x00, 0x00, 0x01}),
         [] { return X::FetchBoolArray("beyond").empty(); }},
        {"cut", Text({0x03, 0x09}) + "|abc", [] { return X::FetchStringArray("cut").empty(); }},
        {"nobar", "ab|", [] { return X::FetchStringArray("nobar").empty(); }},
    };
    for (const Case& c : cases) {
        preferences.SetString(c.key, c.text);
        // The read comes before the error check because it is the getter that reports the damage.
        EXPECT_TRUE(c.readsEmpty()) << c.key;
        support::ExpectError(std::string("Corrupt preference file for ") + c.key);
    }
}

}  // namespace
}  // namespace Tarmavion
