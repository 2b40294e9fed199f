/*
 * Checks the text protocols of a room: snapshots, room state, player profiles, chat, presence and
 * the texts that players type. A snapshot is split into fields, rows and columns by separator
 * characters, so the parser tests break one place at a time and the validator strips those
 * characters from display names. The profile cache, chat history and presence tracker keep state
 * between calls, and their tests are sequences in which each step builds on the one before. Failed
 * calls are checked too, for the message they give or for outputs left empty.
 */
#include <gmock/gmock.h>

#include "engine/core/base64.h"
#include "engine/core/text.h"
#include "support/mutate.h"
#include "wire/room/online_data.h"
#include "wire/room/player_profiles.h"
#include "wire/room/room_chat.h"
#include "wire/room/room_presence.h"
#include "wire/room/snapshot_packet.h"
#include "wire/room/validator.h"

using namespace QRX::Multiplayer;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Seven fields separated by ^, with rows inside a field separated by # and columns by %. Empty
// player rows, as in ## and at both ends, are skipped. A player's last column runs to the end of
// the row, so "map|B%x" keeps its percent sign.
constexpr const char* snapshot =
    "map|A^#7%%M5:BQAA##8%p%m%map|B%x#^12^cfg^3|9#-0|10^7%5%e30#8%0%^s|12|F|40|g1|A|0";

TEST(Snapshot, AllItsFieldsAreRead) {
    RelaySnapshotPacket packet;
    std::string error;
    ASSERT_TRUE(SnapshotPacketParser::TryParseRuntime(snapshot, true, 10, packet, error)) << error;
    ASSERT_EQ(packet.Players.size(), 2u);
    EXPECT_EQ(packet.Players[0].Motion, "M5:BQAA");
    EXPECT_EQ(packet.Players[1].RoomState, "map|B%x");
    EXPECT_EQ(packet.Removed.at(1).UserId, 10);
    EXPECT_EQ(packet.Profiles.at(0).EncodedPayload, "e30");
    EXPECT_EQ(std::tie(packet.MessageCounter, packet.AcceptedSequence, packet.RoomRevision,
                       packet.Generation),
              std::tuple(12, 12, 40, "g1"));
    EXPECT_TRUE(packet.IsFull && packet.UpdateAccepted && !packet.ResetRequired);

    // The packet is reused and still holds two players, counter 12 and revision 40, so parsing has
    // to overwrite them all. A counter that is not a number, 12x, reads as 0 and does not fail the
    // parse.
    ASSERT_TRUE(SnapshotPacketParser::TryParseJoin("^^12x^^", false, -3, "g", "s", false, 0, packet,
                                                   error));
    EXPECT_TRUE(packet.Players.empty() && packet.MessageCounter == 0 && packet.RoomRevision == 0);
}

TEST(Snapshot, EachFaultIsNamed) {
    // Each text to replace occurs once in the snapshot, so a row breaks one place. An empty
    // tombstone row is refused, unlike an empty player row. The id 99999999999 does not fit 32
    // bits, and the 16-character payload stands for 12 bytes, over the limit of 10 passed below.
    const std::array<const char*, 3> faults[] = {
        {"^cfg", "", "seven fields"},
        {"7%%M", "7%M", "invalid player row"},
        {"#8%p", "#99999999999%p", "invalid player row"},
        {"-0|10", "", "tombstone"},
        {"3|9", "+3|9", "tombstone"},
        {"e30", "e30=", "invalid player profile row"},
        {"e30", "e30e30e30e30e30e", "invalid player profile row"},
        {"8%0%", "8%0", "invalid player profile row"},
        {"8%0%", "7%0%", "duplicate"},
        {"|F|", "|full|", "flags"},
        {"|g1|", "||", "identifiers"},
        {"|A|0", "|A", "acknowledgement must"},
    };
    for (const auto& [from, to, message] : faults) {
        RelaySnapshotPacket packet;
        std::string error;
        EXPECT_FALSE(SnapshotPacketParser::TryParseRuntime(engine::ReplaceAll(snapshot, from, to),
                                                           true, 10, packet, error));
        EXPECT_THAT(error, HasSubstr(message)) << from;
    }
}

TEST(Snapshot, MutatedTextsNeverCrashAndAlwaysSayWhy) {
    engine::Random random(3);
    RelaySnapshotPacket packet;
    std::string error, map;
    for (int i = 0; i < 100'000; ++i) {
        const bool parsed = SnapshotPacketParser::TryParseRuntime(
            support::Mutate(snapshot, random, "^#%|&-09"), true, 10, packet, error);
        // The same error string serves all rounds, so a successful parse must also clear what an
        // earlier failure left in it.
        ASSERT_EQ(parsed, error.empty());
        RoomStateProtocol::TryGetMapId(packet.RoomState, map);
    }
}

TEST(RoomState, TheLastWellFormedMapWins) {
    // A null expectation means the text is refused, while an empty one means it is taken and names
    // no map. Unknown parts and a trailing & are passed over, but a leading & or an empty map id
    // spoils the whole text, even after a good map.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"map|A-1&x|y|z&", "A-1"},
                                                         {"map|B&map|C", "C"},
                                                         {"map|B&map|", nullptr},
                                                         {"&map|B", nullptr},
                                                         {"map|a b", nullptr},
                                                         {"x", nullptr}};
    for (const auto& [text, expected] : cases) {
        // Starts with an old value to show that a refusal clears it.
        std::string map = "old";
        EXPECT_EQ(RoomStateProtocol::TryGetMapId(text, map), expected != nullptr) << text;
        EXPECT_EQ(map, expected ? expected : "");
    }
}

TEST(Profiles, TheCacheIgnoresReplaysAndRefusesAReusedRevision) {
    PlayerProfileCache cache(0);
    const struct {
        int revision;
        const char* payload;
        bool taken, changed;
        const char* text;
    } rows[] = {
        {5, "YQ", true, true, "a"},  {4, "Yg", true, false, "a"}, {5, "Yg", false, false, ""},
        {6, "_w", false, false, ""}, {5, "YQ", true, false, "a"}, {6, "Yg", true, true, "b"},
    };
    for (const auto& row : rows) {
        std::string text, error;
        bool changed = false;
        EXPECT_EQ(cache.TryApply({7, row.revision, row.payload}, 10, text, changed, error),
                  row.taken);
        EXPECT_EQ(changed, row.changed);
        EXPECT_EQ(text, row.text);
    }
}

TEST(Profiles, APayloadIsBoundedUrlSafeBase64OfUtf8) {
    const struct {
        std::string_view text;
        int most;
        bool taken;
    } cases[] = {
        {"plain ascii", 20, true},      {"caf\u00e9 \u00fcber", 20, true},
        {"ascii then \xff", 20, false}, {"ascii then \xc3", 20, false},
        {"\xe2\x82", 20, false},        {"eleven byte", 10, false},
    };
    for (const auto& [text, most, taken] : cases) {
        std::string encoded = engine::EncodeBase64(text, engine::Base64::UrlSafe), decoded;
        int bytes = 0;
        EXPECT_EQ(PlayerProfileProtocol::TryDecodeUtf8(encoded, most, decoded, bytes), taken)
            << text;
        EXPECT_EQ(decoded, taken ? text : "");
    }
    // Refused are characters outside the URL-safe alphabet, padding, a space, and a length of
    // five, since a single character left over after a group of four cannot hold a byte.
    for (std::string_view encoded : {"YWJj.Q", "YWJj+Q", "YWJj/Q", "YWJjZ", "YWJj=", "YW Jj"}) {
        std::string decoded;
        int bytes = 0;
        EXPECT_FALSE(PlayerProfileProtocol::TryDecodeUtf8(encoded, 20, decoded, bytes)) << encoded;
    }
}

TEST(Chat, ItMirrorsTheRelaysWindowAndKeepsItsOwnLines) {
    RoomChatHistory history;
    const auto ids = [&] {
        std::vector<int> all;
        for (const RoomChatMessage& line : history.Snapshot()) all.push_back(line.Id);
        return all;
    };
    std::vector<RoomChatMessage> window{{3}, {1}, {2}, {0}};
    EXPECT_TRUE(history.MergeServerMessages(window));
    // The result says whether anything changed, so merging the same window again gives false.
    EXPECT_FALSE(history.MergeServerMessages(window));
    history.AddPresence({5, "Ann", true});
    window = {{2, 0, "", "edited"}, {3}, {4}};
    EXPECT_TRUE(history.MergeServerMessages(window));
    // Message 1 has left the window and is dropped, 2 is edited in place, and 4 comes after the
    // presence line, which has id 0 and keeps its position behind 3. The id 0 of the first window
    // has left no line.
    EXPECT_THAT(ids(), ElementsAre(2, 3, 0, 4));
    EXPECT_EQ(history.Snapshot()[0].Message, "edited");
    EXPECT_TRUE(history.MergeServerMessages({}));
    // An empty window removes the relay's messages but not the presence line, which does not count
    // as a player's message.
    EXPECT_THAT(ids(), ElementsAre(0));
    EXPECT_FALSE(history.LatestPlayerMessage());
}

TEST(Chat, OfTwoCopiesOfTheNewestIdTheFirstIsTheLatestAndIsShown) {
    RoomChatHistory history;
    const std::vector<RoomChatMessage> window{
        {4, 0, "", "old"}, {5, 0, "", "first"}, {5, 0, "", "second"}};
    EXPECT_TRUE(history.MergeServerMessages(window));
    EXPECT_EQ(history.LatestPlayerMessage()->Message, "first");
    EXPECT_EQ(history.Snapshot().back().Message, "first");
    // The two copies of id 5 make one line.
    EXPECT_EQ(history.Count(), 2);
}

TEST(Presence, OnlyChangesAfterTheFirstSnapshotAreAnnounced) {
    RoomPresenceTracker tracker;
    const auto see = [&](std::vector<std::pair<int, const char*>> players, bool full) {
        tracker.BeginSnapshot();
        for (const auto& [id, name] : players) tracker.Observe(id, name);
        tracker.EndSnapshot(full);
        // Copied, so that the result does not depend on what the tracker does in the next
        // snapshot.
        return std::vector(tracker.Changes().begin(), tracker.Changes().end());
    };
    EXPECT_TRUE(see({{5, "Ann"}, {6, "Bo"}}, true).empty());
    // Player 6 is absent, but a snapshot that is not full says nothing about who left.
    EXPECT_TRUE(see({{5, " "}}, false).empty());
    // Arrivals come before departures. An empty name is announced as "Player", and player 5 leaves
    // as "Ann" because the blank name seen in between did not replace the known one.
    EXPECT_THAT(see({{6, "Bo"}, {7, ""}}, true), ElementsAre(RoomPresenceChange{7, "Player", true},
                                                             RoomPresenceChange{5, "Ann", false}));
}

TEST(Validator, TypedTextsAreCleanedWithoutCuttingACharacter) {
    using namespace QrxMultiplayerValidator;
    // A room code keeps the letter Ç but loses spaces, punctuation and the characters beyond 16
    // bits. An id, in the next line, keeps only ASCII and is put in capitals here.
    EXPECT_EQ(SanitizeRoomCodeOrFallback(" Çay Evi_2! 𝐀😀", "x"), "ÇayEvi_2");
    EXPECT_EQ(SanitizeId("Ödül", true, 64, "x"), "DL");
    EXPECT_EQ(SanitizeDisplay("  #Alex|Racer%  "), "AlexRacer");
    EXPECT_EQ(SanitizeDisplay("%%%"), "Player");
    // The emoji takes four bytes and would end at byte 65. It is dropped whole, so no broken UTF-8
    // is left at the end.
    EXPECT_EQ(SanitizeDisplay(std::string(61, 'a') + "😀"), std::string(61, 'a'));

    std::string cleaned, error;
    EXPECT_FALSE(TrySanitizeRoomCode("яя!", cleaned, error));
    EXPECT_FALSE(TrySanitizePassword("a\tb", cleaned, error));
    // 127 letters and one of two bytes make 128 characters but 129 bytes.
    EXPECT_FALSE(TrySanitizePassword(std::string(127, 'a') + "я", cleaned, error));
    // Spaces around a password belong to it and are kept, unlike those around a display name.
    EXPECT_TRUE(TrySanitizePassword(" open ", cleaned, error) && cleaned == " open ");
}

}  // namespace
