/*
 * Checks text handling from bytes upwards: UTF-8 repair, UTF-16 lengths, case and trimming, number
 * parsing and formatting, Base64 and UUIDs. Most tests set literal input against literal output.
 * Malformed input is refused with false or an empty optional, or is repaired, and does not throw.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/core/base64.h"
#include "engine/core/text_format.h"
#include "engine/core/uuid.h"

namespace engine {
namespace {

TEST(Text, MalformedUtf8IsRefusedAndRepairedByteByByte) {
    EXPECT_TRUE(IsValidUtf8("Əli Иван 🚗"));
    // In turn: a continuation byte on its own, an overlong form, an encoded surrogate, a value
    // above U+10FFFF and a sequence cut short.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82"}) {
        EXPECT_FALSE(IsValidUtf8(bad));
        EXPECT_TRUE(IsValidUtf8(RepairUtf8(bad)));
    }
    EXPECT_EQ(RepairUtf8("a\xFFz"), "a\uFFFDz");
}

TEST(Text, Utf16CountsAPairAsTwoAndNeverCutsOne) {
    EXPECT_EQ(ToUtf16("Я🚗"), u"Я🚗");
    EXPECT_EQ(ToUtf8(u"Я🚗"), "Я🚗");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'a'}), "\uFFFDa");
    EXPECT_EQ(Utf16Length("Я🚗a"), 4u);
    // The car takes two units, after one for the letter. A limit of 2 would split the pair, so the
    // text stops at 1 unit; a limit of 3 takes it whole.
    EXPECT_EQ(TruncateUtf16("Я🚗a", 2), "Я");
    EXPECT_EQ(TruncateUtf16("Я🚗a", 3), "Я🚗");
}

TEST(Text, TrimsAndMapsCaseInEveryScript) {
    EXPECT_EQ(Trim("\u00A0\t à b\u3000\u0085\n"), "à b");
    EXPECT_TRUE(IsBlank(" \u2009"));
    // Case maps one character to one character, so ß, whose capital form is two letters, stays as
    // it is.
    EXPECT_EQ(ToUpper("əliß дрифт"), "ƏLIß ДРИФТ");
    EXPECT_EQ(ToLower("ŞİƏЁ"), "şiəё");
    EXPECT_TRUE(EqualsIgnoreCase("Игрок", "иГРОК"));
    EXPECT_FALSE(EqualsIgnoreCase("Player", "Players"));
    EXPECT_TRUE(IsLetter(U'ə') && IsDigit(U'٣') && IsMark(0x301) && IsControl(0x9F));
    EXPECT_FALSE(IsLetterOrDigit(0xD83D) || IsDigit(U'²'));
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    // The last one is a single step above the largest int and must be refused, not wrapped or
    // clamped.
    for (const char* bad : {"", "+", "+-1", "12a", "1.0", "2147483648"}) {
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseFloat("-2.5e1"), -25.0f);
    EXPECT_EQ(ParseFloat("nan"), std::nullopt);
}

TEST(TextFormat, NumbersRoundAsAReaderExpects) {
    // Halves round away from zero, so 2.5 gives 3. Floats round by their short decimal form:
    // 1.005f is stored slightly below 1.005 and still gives 1.01, and 123456.79f keeps seven
    // digits, 123456.8. A negative number that rounds to zero loses its sign.
    const struct {
        FormattedNumber number;
        const char* pattern;
        const char* text;
    } cases[] = {
        {7, "00", "07"},
        {0, "#,0", "0"},
        {-1234567, "N0", "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {999.5f, "N0", "1,000"},
        {2.5f, "F0", "3"},
        {0.5f, "0", "1"},
        {1.005f, "0.##", "1.01"},
        {123456.79f, "0.##", "123456.8"},
        {12.0f, "0.###", "12"},
        {0.05, "0.0", "0.1"},
        {0.0004f, "0.00", "0.00"},
        {-0.004f, "0.##", "0"},
        {0.1f, "", "0.1"},
        {1e20f, "0.#", "100000000000000000000"},
        {3, "F", "3.00"},
        {std::nanf(""), "0.0", "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.number, c.pattern), c.text);
    EXPECT_EQ(FormatNumber(40000, "#,0", "\u2009"), "40\u2009000");
}

TEST(TextFormat, CompositeFillsWhatItCanAndLeavesTheRest) {
    // Inserted text is not scanned again, so the argument "{0}" comes out as it is.
    EXPECT_EQ(FormatComposite("{1}h {0:00}m {2}", 5, 2u, std::string("{0}")), "2h 05m {0}");
    // Doubled braces become single ones around the filled {0}. An index without an argument, a
    // name and a lone brace are left standing.
    EXPECT_EQ(FormatComposite("{{{0}}} {1} {x} {", "a"), "{a} {1} {x} {");
}

TEST(Base64, MatchesTheStandardsVectorsInBothAlphabets) {
    // The last pair encodes to both characters in which the two alphabets differ.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64Text(text), bytes);
    }
    EXPECT_EQ(EncodeBase64("\xFB\xFF", Base64::UrlSafe), "-_8");
    EXPECT_EQ(DecodeBase64Text("-_8", Base64::UrlSafe), "\xFB\xFF");
    EXPECT_EQ(DecodeBase64Text("+_8", Base64::UrlLenient), "\xFB\xFF");
}

TEST(Base64, RefusesWhatIsMalformedOrTooLong) {
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm 9", "-_8="}) {
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
    }
    // The URL alphabet takes neither padding nor + and /. Five characters are impossible in either
    // alphabet, since the fifth brings 6 bits and a byte needs 8.
    for (const char* bad : {"Zg==", "+/8", "Zm9vY"}) {
        EXPECT_FALSE(DecodeBase64(bad, Base64::UrlSafe)) << bad;
    }
    std::uint8_t buffer[2];
    // Two bytes fill the buffer exactly; three are refused and not cut to fit.
    EXPECT_EQ(DecodeBase64Into("Zm8=", buffer), 2u);
    EXPECT_FALSE(DecodeBase64Into("Zm9v", buffer));
}

TEST(Uuid, IsRandomAndOfVersionFour) {
    // Of the 32 digits, the 13th is the version, 4, and the 17th holds the variant, which limits
    // it to 8, 9, a or b.
    EXPECT_THAT(Uuid::Generate().ToHex(),
                testing::MatchesRegex("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}"));
    EXPECT_NE(Uuid::Generate(), Uuid::Generate());
}

}  // namespace
}  // namespace engine
