/*
 * Checks the text form of scratch marks: one leading byte, then 36 bytes a mark, all in Base64.
 * Those 36 are 4 for the panel and 2 for each of the 16 matrix elements. Encode leaves out invalid
 * marks and stops at 24, whereas TryDecode refuses a whole text for a single fault and sets the
 * count to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appearance/scratches/scratch_snapshot_codec.h"
#include "engine/core/base64.h"
#include "engine/core/half.h"

namespace QRX::Multiplayer {
namespace {

using Codec = ScratchSnapshotCodec;
using Mark = Codec::Mark;

Mark MarkOn(std::uint32_t panel, float opacity = 0.5f) {
    // The identity is changed off its diagonal, so a mix-up of rows and columns would show.
    Mark mark{panel, engine::Mat4(1.0f)};
    mark.Projection[1][0] = 2.5f;     // row 0, column 1
    mark.Projection[3][2] = -0.125f;  // row 2, column 3
    mark.Projection[3][3] = opacity;
    return mark;
}

TEST(ScratchSnapshot, MarksTravelWithHalfPrecisionAndTheirPanelExactly) {
    Mark mark = MarkOn(0xDEADBEEF);
    mark.Projection[0][1] = 0.1f;
    const std::optional<std::string> text = Codec::Encode(std::vector{mark});
    ASSERT_TRUE(text);
    // 1 + 36 = 37 bytes, and Base64 turns each started group of three into four characters: 13 x 4
    // = 52.
    EXPECT_EQ(text->size(), 52u);
    const std::vector<std::uint8_t> bytes = *engine::DecodeBase64(*text);
    ASSERT_EQ(bytes.size(), 37u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0xEF);  // little-endian
    // m01 is the fifth element, in column order.
    EXPECT_EQ(bytes[5 + 8] | bytes[5 + 9] << 8, engine::FloatToHalf(2.5f));

    std::array<Mark, 24> decoded;
    int count = -1;
    ASSERT_TRUE(Codec::TryDecode(*text, decoded, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(decoded[0].Panel, 0xDEADBEEF);
    EXPECT_FLOAT_EQ(decoded[0].Projection[1][0], 2.5f);
    EXPECT_FLOAT_EQ(decoded[0].Projection[3][2], -0.125f);
    EXPECT_NEAR(decoded[0].Projection[0][1], 0.1f, 0.0001f);
    // 0.1 has no exact half form and returns slightly off, while 2.5 and -0.125 are exact.
    EXPECT_NE(decoded[0].Projection[0][1], 0.1f);
}

TEST(ScratchSnapshot, InvalidMarksAreDroppedAndAt24TheSnapshotIsFull) {
    const float nan = std::nanf(""), inf = INFINITY;
    EXPECT_FALSE(Codec::Encode({}));
    // Opacity must be finite, above 0 and at most 1. With its only mark invalid, a snapshot has
    // nothing to hold and no text is made.
    for (const float bad : {0.0f, -0.5f, 1.01f, nan, inf}) {
        EXPECT_FALSE(Codec::Encode(std::vector{MarkOn(1, bad)})) << bad;
    }
    Mark huge = MarkOn(2);
    // The largest finite half is 65504, so this element would not fit.
    huge.Projection[2][2] = 70000.0f;
    EXPECT_FALSE(Codec::Encode(std::vector{huge}));

    std::vector<Mark> many(25, MarkOn(3));
    // Mark 25 gets a panel of its own, so it would be noticed if it pushed out one of the first
    // 24.
    many[24].Panel = 99;
    const std::string text = *Codec::Encode(many);
    EXPECT_EQ(text.size(), 1156u);
    std::array<Mark, 24> decoded;
    int count = 0;
    ASSERT_TRUE(Codec::TryDecode(text, decoded, count));
    EXPECT_EQ(count, 24);
    EXPECT_EQ(decoded[23].Panel, 3u);
}

TEST(ScratchSnapshot, CapacityFollowsTheBudget) {
    for (const auto& [budget, capacity] :
         {std::pair{-5, 0}, {0, 0}, {51, 0}, {52, 1}, {99, 1}, {100, 2}, {1156, 24}, {2000, 24}}) {
        EXPECT_EQ(Codec::CapacityFor(budget), capacity) << budget;
    }
}

TEST(ScratchSnapshot, AMalformedTextIsRejectedWhole) {
    const std::string three = *Codec::Encode(std::vector(3, MarkOn(7)));
    std::array<Mark, 24> room;
    std::array<Mark, 2> small;
    int count = 5;
    const auto rejects = [&](std::string_view text, std::span<Mark> marks) {
        // Set to 5 before each call, so that a count of 0 afterwards must come from TryDecode.
        count = 5;
        return !Codec::TryDecode(text, marks, count) && count == 0;
    };
    // Three marks do not fit in two places, and the text is refused rather than cut short.
    EXPECT_TRUE(rejects(three, small));
    EXPECT_TRUE(rejects("", room));
    EXPECT_TRUE(rejects(std::string(1157, 'A'), room));
    EXPECT_TRUE(rejects("not base64!", room));

    std::vector<std::uint8_t> bytes = *engine::DecodeBase64(three);
    bytes[0] = 2;
    EXPECT_TRUE(rejects(engine::EncodeBase64(bytes), room));
    // The leading byte is valid again, so only the length is wrong: one mark ends at 37 bytes, and
    // 38 leaves one over.
    bytes[0] = 1;
    bytes.resize(38);
    EXPECT_TRUE(rejects(engine::EncodeBase64(bytes), room));

    bytes = *engine::DecodeBase64(three);
    const std::uint16_t zero = engine::FloatToHalf(0.0f);  // the last mark's opacity
    // Opacity is the last element of a mark, so it fills the final two bytes, low byte first. The
    // two intact marks before it do not save the text.
    bytes[bytes.size() - 2] = zero & 0xFF;
    bytes[bytes.size() - 1] = zero >> 8;
    EXPECT_TRUE(rejects(engine::EncodeBase64(bytes), room));
}

}  // namespace
}  // namespace QRX::Multiplayer
