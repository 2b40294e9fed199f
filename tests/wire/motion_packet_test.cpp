/*
 * Encodes vehicle motion samples into text packets and checks the bytes, the choice of version,
 * the rounding and the refusal of damaged input. A packet is the letter M, a version number, a
 * colon and URL-safe Base64 over a three-byte header and fixed-size records. The helpers turn a
 * packet into bytes and back, so that a test can change one byte and decode again. Two tests feed
 * in random mutations, one of them comparing the quick check with the full decoder. The last test
 * covers the siren kit's tones and the tracker that tells a new press from an old one.
 */
#include <gtest/gtest.h>

#include "engine/core/base64.h"
#include "support/mutate.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/motion/sgu_catalog.h"

using namespace engine;
using namespace QRX::Multiplayer;
using Samples = std::vector<VehicleMotionSample>;
using Bytes = std::vector<std::uint8_t>;

namespace {

/// Every field set, each to a value that the wire holds exactly.
VehicleMotionSample FullSample(int sequence = 0x01020304) {
    VehicleMotionSample sample;
    static_cast<VehicleMotion&>(sample) = {
        {1.5f, -2, 300},
        {},
        {10, 0.5f, -20},
        {0.25f, 1, -2},
        true,
        -1,
        1,
        0,
        1,
        3,
        -1,
        4500,
        {37},
        0x0122,
        {true, true, -0.25f, -0.125f, 0.5f, 1, 12.5f, 11, 1, -1, 800.25f, 801, -5, 6}};
    // The four bytes of the default sequence all differ, so their order on the wire can be
    // checked.
    sample.Sequence = sequence;
    sample.SenderTimeMs = 0xF0000001;
    sample.Sgu = {46, 2, 5, 0x0708};
    sample.Character = {true, true, false, true, true, {4, 5, 6}, 0, {1, 0, -1}, 2.5f};
    return sample;
}

Bytes BytesOf(const std::string& packet) {
    // Skips the three characters of a prefix such as "M8:".
    return DecodeBase64(packet.substr(3), Base64::UrlSafe).value();
}

std::optional<Samples> Decode(std::string_view packet) {
    // One sample is put in beforehand, so the check below proves that a refused packet empties the
    // list.
    Samples samples(1);
    bool present = false;
    if (MotionPacketCodec::TryDecode(packet, samples, present)) return samples;
    EXPECT_TRUE(samples.empty());
    return std::nullopt;
}

std::optional<Samples> Decode(int version, const Bytes& bytes) {
    // The prefix is made from version and not from bytes[0], so a test can let the two disagree.
    return Decode("M" + std::to_string(version) + ":" + EncodeBase64(bytes, Base64::UrlSafe));
}

TEST(MotionPacket, EveryFieldSurvivesAndLiesWherePeersExpectIt) {
    const Samples sent{FullSample()};
    const std::string packet = MotionPacketCodec::Encode(sent, true, true);
    EXPECT_EQ(Decode(packet), sent);

    const Bytes bytes = BytesOf(packet);
    ASSERT_EQ(bytes.size(), 3u + 103);
    // Offsets count from the start of the record, so -3 is the header: version, flag and number of
    // samples. Larger numbers lie low byte first: the sequence 0x01020304 reads 4, 3, 2, 1 and the
    // door flags 0x0122 read 0x22, 0x01.
    const std::pair<int, Bytes> places[] = {
        {-3, {8, 1, 1, 4, 3, 2, 1}}, {8, {15, 150, 0, 0, 0}},
        {27, {0xFF, 0x7F}},          {41, {0x81, 255, 0, 255, 3, 0xFF}},
        {49, {37, 0xE2, 0x04}},      {66, {0x22, 0x01, 46, 2, 5, 8, 7, 0x06, 0xFF}},
        {81, {11, 0x90, 0x01}},      {102, {50}},
    };
    for (const auto& [offset, expected] : places) {
        const auto start = bytes.begin() + 3 + offset;
        EXPECT_EQ(Bytes(start, start + expected.size()), expected) << "at " << offset;
    }
}

TEST(MotionPacket, ItTakesTheSmallestVersionAndTheLastEightSamples) {
    EXPECT_EQ(MotionPacketCodec::Encode({}, false, true), "M5:BQAA");
    EXPECT_EQ(MotionPacketCodec::Encode({}, true, true), "M5:BQEA");

    Samples samples;
    for (int i = 1; i <= 12; ++i) samples.push_back(FullSample(i));
    const std::string longest = MotionPacketCodec::Encode(samples, true, true);
    EXPECT_EQ(longest.size(), 3u + MotionPacketCodec::MaxEncodedChars);
    // Twelve samples went in and eight are sent, so the oldest one left is number 5.
    EXPECT_EQ(Decode(longest)->front().Sequence, 5);
    EXPECT_TRUE(MotionPacketCodec::Encode(samples, true, false).starts_with("M6:"));
    // Only samples 5 to 12 lose their character. The first four keep theirs but are not sent, so
    // they must not raise the version to 8.
    for (int i = 4; i < 12; ++i) samples[i].Character = {};
    EXPECT_TRUE(MotionPacketCodec::Encode(samples, true, true).starts_with("M7:"));
}

TEST(MotionPacket, NumbersRoundToEvenAndSaturate) {
    Samples sent{FullSample()};
    // Positions travel in hundredths: 12.5 rounds to the even 12 and 37.5 to the even 38. NaN has
    // no such number and becomes 0.
    sent[0].Position = {0.125f, 0.375f, NAN};
    // Angular velocity travels in thousandths as a signed 16-bit number, so 40000 stops at 32767
    // and minus infinity at -32768.
    sent[0].AngularVelocity = {40, -Infinity, 0};
    sent[0].Rotation = Quat(0, 0, 0, 0);
    sent[0].Steering = -3;
    // Yaw comes back within one positive turn: -90 + 360 = 270.
    sent[0].Character.Yaw = -90;
    const VehicleMotionSample got = Decode(MotionPacketCodec::Encode(sent, true, true))->front();
    EXPECT_EQ(got.Position, Vec3(0.12f, 0.38f, 0));
    EXPECT_EQ(got.AngularVelocity, Vec3(32.767f, -32.768f, 0));
    EXPECT_EQ(got.Rotation, Quat());
    EXPECT_EQ(got.Steering, -1);
    EXPECT_NEAR(got.Character.Yaw, 270, 0.01f);
}

TEST(MotionPacket, OlderVersionsLeaveWhatTheyLackEmpty) {
    const Bytes full = BytesOf(MotionPacketCodec::Encode(Samples{FullSample()}, true, true));
    for (const auto& [version, size] : {std::pair{2, 50}, {3, 66}, {4, 68}}) {
        // An older record is the beginning of a newer one. Cutting the full record after 50, 66 or
        // 68 bytes and changing the version byte therefore gives a well-formed older packet, and
        // the header's count of one still holds.
        Bytes bytes(full.begin(), full.begin() + 3 + size);
        bytes[0] = version;
        const VehicleMotionSample got = Decode(version, bytes).value().front();
        EXPECT_EQ(got.EngineRpm, 4500);
        EXPECT_EQ(got.Wheels.HasValue, version >= 3);
        EXPECT_EQ(got.DoorFlags != 0, version >= 4);
        EXPECT_FALSE(got.Sgu.Preset || got.Wheels.HasSuspension || got.Character.IsCrouched);
    }
}

TEST(MotionPacket, OneBadRecordRefusesTheWhole) {
    const Bytes good =
        BytesOf(MotionPacketCodec::Encode(Samples{FullSample(), FullSample(1)}, true, true));
    constexpr int second = 3 + 103;
    // In order: a version byte that disagrees with the prefix, a count above eight, a count too
    // small for the bytes that follow, a sequence of zero, a siren preset that does not exist, a
    // tone that preset 46 lacks, and two refused values of the character's flag byte.
    const std::pair<int, int> spoilers[] = {{0, 7},
                                            {2, 9},
                                            {2, 1},
                                            {second, 0},
                                            {second + 68, 5},
                                            {second + 69, 6},
                                            {second + 81, 17},
                                            {second + 81, 2}};
    for (const auto& [offset, value] : spoilers) {
        Bytes bytes = good;
        bytes[offset] = value;
        EXPECT_FALSE(Decode(8, bytes)) << "at " << offset;
    }
    for (const char* text : {"", "M5:", "M9:CQAA", "M5:BQAA=", "M5:BQAAA"})
        EXPECT_FALSE(Decode(text)) << text;
    EXPECT_TRUE(Decode("M5:B/8A") == Decode("M5:B_8A") && Decode("M5:Bf8A"));
}

TEST(MotionPacket, MutatedPacketsNeverCrashOrDecodeToNonsense) {
    const std::string packet =
        MotionPacketCodec::Encode(Samples{FullSample(1), FullSample(2)}, true, true);
    Random random(5);
    for (int i = 0; i < 100'000; ++i) {
        for (const auto& sample :
             Decode(support::Mutate(packet, random, "A_-+/9gM:")).value_or(Samples())) {
            // Whatever the decoder does accept must still keep these rules, however the text was
            // damaged.
            ASSERT_TRUE(sample.Sequence != 0 && sample.Sgu.IsValid() && IsFinite(sample.Rotation));
        }
    }
}

// The relay checks packets without decoding them: it must take exactly what a peer would read.
TEST(MotionPacket, TheCheckAgreesWithTheDecoderOnEveryMutation) {
    Samples walking{FullSample(1), FullSample(2)};
    // One sample keeps its siren kit and the other has none, so both kinds go through the
    // comparison.
    walking[1].Sgu = {};
    Samples driving = walking;
    for (VehicleMotionSample& sample : driving) sample.Character = {};
    const auto older = [](int version, int recordBytes) {
        Bytes bytes(3 + recordBytes);
        bytes[0] = static_cast<std::uint8_t>(version);
        bytes[2] = 1;
        // A record with sequence zero is refused, so one byte of the sequence is set.
        bytes[3] = 9;
        return "M" + std::to_string(version) + ":" + EncodeBase64(bytes, Base64::UrlSafe);
    };
    std::vector<std::string> packets{MotionPacketCodec::Encode(walking, true, true),
                                     MotionPacketCodec::Encode(driving, false, true),
                                     MotionPacketCodec::Encode(driving, true, false),
                                     older(2, MotionPacketCodec::LegacySampleBytes),
                                     older(4, MotionPacketCodec::LegacySampleBytesV4),
                                     "M5:BQAA"};
    // A siren kit that does not exist, tones out of range, a character's flags that mean nothing.
    for (const auto& [offset, value] : {std::pair{3 + 68, 5},
                                        {3 + 69, 60},
                                        {3 + 70, 60},
                                        {3 + 81, 2},
                                        {3 + 81, 16},
                                        {3 + 103, 0}}) {
        // Starts afresh from the intact packet, so each variant has one changed byte. Offset 3 +
        // 103 is the low byte of the second sample's sequence, which turns 2 into 0.
        Bytes bytes = BytesOf(packets[0]);
        bytes[offset] = static_cast<std::uint8_t>(value);
        packets.push_back("M8:" + EncodeBase64(bytes, Base64::UrlSafe));
    }
    Random random(11);
    int taken = 0, tried = 0;
    for (const std::string& packet : packets) {
        for (int i = 0; i < 20'000; ++i, ++tried) {
            const std::string mutated =
                i == 0 ? packet : support::Mutate(packet, random, "A_-+/9gM:");
            const bool decoded = Decode(mutated).has_value();
            ASSERT_EQ(MotionPacketCodec::IsSound(mutated), decoded) << mutated;
            taken += decoded;
        }
    }
    // Enough of both kinds to mean something.
    EXPECT_GT(taken, tried / 20);
    EXPECT_LT(taken, tried - tried / 20);
}

TEST(SirenKit, OnlyANewerStateWithANewerPressIsAPress) {
    EXPECT_EQ(SguCatalog::AvailablePresetCount(), 10);
    EXPECT_FALSE(SguCatalog::GetTone(3, 3) || SguCatalog::GetTone(2, 6) ||
                 SguCatalog::GetTone(50, 1));

    // Sequence and press count both wrap: INT32_MIN follows INT32_MAX and 0 follows 65535, so the
    // fourth row is a press. From 0 to 32768 is half the count's range and is not newer. The first
    // state only sets the starting count, and so does a reset, which is why 32769 after 32768 is
    // no press in the last row. Sequence 0 is refused even with a reset.
    const struct {
        std::int32_t sequence;
        std::uint16_t presses;
        bool reset, accepted, pressed;
    } states[] = {
        {INT32_MAX - 1, 65534, false, true, false},
        {INT32_MAX, 65535, false, true, true},
        {INT32_MAX, 0, false, false, false},
        {INT32_MIN, 0, false, true, true},
        {INT32_MIN + 1, 32768, false, true, false},
        {0, 32769, true, false, false},
        {5, 32769, true, true, false},
    };
    SguPlaybackTracker tracker;
    for (const auto& state : states) {
        // Starts as true, so the tracker has to write false itself, also for a state it refuses.
        bool pressed = true;
        EXPECT_EQ(tracker.TryAccept(state.sequence, {1, 0, 4, state.presses}, state.reset, pressed),
                  state.accepted)
            << state.sequence;
        EXPECT_EQ(pressed, state.pressed) << state.sequence;
    }
}

}  // namespace
