/*
 * Plays the in-game chat through the screens while a second player joins the same lobby and writes
 * into it. Each test first enters the lobby by quick play, which also finds the chat controller
 * that the later checks read. Lines go out through the input field and come back as entries in the
 * session's messages, as bubbles and as text on the latest bar. Those arrive over later frames, so
 * the tests wait with `Until` before they compare exact texts.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_block.h"
#include "online/screens/chat_ui_controller.h"
#include "online/screens/player_list_item.h"
#include "scenarios/online/online_screens_test.h"
#include "support/log_capture.h"

namespace QRX::Multiplayer {
namespace {

using namespace engine;

// `chat` stays unset until `EnterLobby` has run, and both `Bubbles` and `Input` go through it, so
// a test calls `EnterLobby` first.
class OnlineChat : public OnlineScreensTest {
protected:
    void EnterLobby() {
        OpenOnlineMenu();
        game.Tap("QUICK PLAY");
        ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Chat/Open Chat"); }));
        // Searched with inactive objects included, so the controller is found whether or not its
        // object is active.
        chat = Scenes::Find<MultiplayerChatUiController>(Inactive::Include);
        ASSERT_TRUE(chat);
    }
    // Gives the text of the bubbles on show, in child order, so `back()` is the lowest child.
    // Inactive children are passed over and don't count as lines.
    std::vector<std::string> Bubbles() {
        std::vector<std::string> lines;
        for (const Object& bubble : chat->messagesContent->Children()) {
            if (bubble.ActiveSelf())
                lines.push_back(bubble.Find("Bubble/Message")->Get<ui::Label>()->Text());
        }
        return lines;
    }
    ui::InputField& Input() { return *chat->messageInput; }

    Ref<MultiplayerChatUiController> chat;
};

TEST_F(OnlineChat, LinesShowAsTypedInBubblesAndInTheLatestBar) {
    EnterLobby();
    EXPECT_FALSE(chat->IsOpen());
    EXPECT_FALSE(game.Sees("Chat/Latest Message"));
    game.Tap("Chat/Open Chat");
    ASSERT_TRUE(chat->IsOpen());
    EXPECT_EQ(Input().characterLimit, 512);
    EXPECT_FALSE(game.CanTap("Chat Panel/Input Row/Send"));  // nothing typed yet

    // Blanks alone leave Send as shut as an empty field does.
    game.Fill("Chat Panel/Input Row/Message Input", "   ");
    EXPECT_FALSE(game.CanTap("Chat Panel/Input Row/Send"));
    game.Fill("Chat Panel/Input Row/Message Input", "<size=300>hi");
    game.Tap("Chat Panel/Input Row/Send");
    ASSERT_TRUE(Until([&] { return !session().ChatMessages().empty(); }));
    EXPECT_EQ(Input().Text(), "");
    EXPECT_THAT(Bubbles(), testing::ElementsAre("<size=300>hi"));
    // With rich text off the tag is plain letters; were it on, the size tag could be taken as
    // markup and vanish from the line.
    EXPECT_FALSE(
        chat->messagesContent->Child(0).Find("Bubble/Message")->Get<ui::Label>()->richText);
    // Just the end is compared, because the bar puts the sender's name and a colon in front.
    EXPECT_THAT(game.Read("Chat/Latest Message"), testing::EndsWith(": <size=300>hi"));
    EXPECT_EQ(session().ChatMessages().size(), 1u);

    // 300 letters of two bytes each fit the field, but not the relay's limit.
    std::string tooLong;
    // In UTF-8 this makes 600 bytes from 300 letters, so the field's limit of 512 characters lets
    // it through whole.
    for (int i = 0; i < 300; ++i) tooLong += "ş";
    game.Fill("Chat Panel/Input Row/Message Input", tooLong);
    game.Tap("Chat Panel/Input Row/Send");
    EXPECT_TRUE(support::Logged("Multiplayer chat: The message is too long."));
    // A refused line stays in the field, so the player can shorten it instead of typing it again.
    EXPECT_EQ(Input().Text(), tooLong);

    // Another player joins and writes: a system line, their bubble on the other side, the bar.
    ASSERT_TRUE(PeerEnters({.RoomCode = "Lobby",
                            .JoinMode = RoomJoinMode::Auto,
                            .CreateIfMissing = true,
                            .MaxPlayers = 15}));
    // A peer's tags show as typed too.
    PeerSays("<b>hello</b>");
    ASSERT_TRUE(Until([&] { return game.Read("Chat/Latest Message") == "Bo: <b>hello</b>"; }));
    EXPECT_EQ(Bubbles().back(), "<b>hello</b>");
    // Two players are in, the local one and the peer, out of the 15 places asked for.
    ASSERT_TRUE(Until([&] { return game.Read("Room Strip/Room Plate/Players") == "2/15"; }));
    EXPECT_THAT(game.Texts(), testing::Contains(testing::StartsWith("2. ")));
    const auto rows = chat->Owner().GetAllInChildren<QrxPlayerListItem>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->nicknameText->color, rows[1]->nicknameText->color);  // the local player

    game.Tap("Chat Panel/Header/Close");
    EXPECT_FALSE(chat->IsOpen());
    // Under the overlay's own canvas, apart from the room strip.
    EXPECT_EQ(chat->chatPanel->Get<ui::Canvas>()->sortOrder, 40);
}

TEST_F(OnlineChat, EnterSendsTheLineAndTheBoxTappedAgainStartsTheNextOne) {
    EnterLobby();
    game.Tap("Chat/Open Chat");
    game.Tap("Chat Panel/Input Row/Message Input");
    game.Type("   ");
    game.Press(Key::Enter);
    // Nothing is expected to happen, so there is no condition to wait for; the time passing gives
    // a wrongly sent line the chance to turn up.
    game.Advance(0.5);
    EXPECT_TRUE(session().ChatMessages().empty()) << "a blank line is not sent";

    for (const char* line : {"first", "second", "third"}) {
        game.Tap("Chat Panel/Input Row/Message Input");
        game.Type(line);
        game.Press(Key::Enter);
        ASSERT_TRUE(Until([&] {
            // The empty check comes first because `back()` on an empty vector is undefined. Equal
            // counts catch a line shown twice or a message left without a bubble.
            return !Bubbles().empty() && Bubbles().size() == session().ChatMessages().size() &&
                   Bubbles().back() == line;
        })) << line;
        EXPECT_EQ(Input().Text(), "");
    }
    EXPECT_THAT(Bubbles(), testing::ElementsAre("first", "second", "third"));
}

TEST_F(OnlineChat, ALongLineComesInAtTheBubblesSizeInABubbleThatFitsIt) {
    EnterLobby();
    ASSERT_TRUE(PeerEnters({.RoomCode = "Lobby",
                            .JoinMode = RoomJoinMode::Auto,
                            .CreateIfMissing = true,
                            .MaxPlayers = 15}));
    // Written while the panel is shut, then read with it open.
    PeerSays(
        "Whoever is last to the harbour buys the fuel, and the one who rolls the car on the "
        "bridge again washes all of them before the next race starts tonight");
    ASSERT_TRUE(Until([&] {
        return game.Sees("Chat/Latest Message") &&
               game.Read("Chat/Latest Message").starts_with("Bo: Whoever");
    }));
    game.Tap("Chat/Open Chat");
    game.Advance(0.3);

    ui::Label* found = nullptr;
    for (Object& bubble : chat->messagesContent->Children()) {
        auto* label = bubble.Find("Bubble/Message")->Get<ui::Label>();
        // Matched by its opening words, since other active bubbles may stand beside it.
        if (bubble.ActiveSelf() && label->Text().starts_with("Whoever")) found = label;
    }
    ASSERT_NE(found, nullptr);
    ui::Label& message = *found;
    // Compares the size the text was laid out at with the size the label asks for, so a long line
    // shrunk to fit would fail here.
    EXPECT_FLOAT_EQ(message.Block().FontSize(), message.fontSize);
    // The text's lines fill the box that the bubble leaves them, with no empty line below.
    const float box = message.GetBox().Height();
    const float text = message.PreferredHeight();
    // Half a unit is allowed for rounding. With a font size of 20 and text 60 high, the box may be
    // from 59.5 up to just under 80; at 80 there would be room for an empty line.
    EXPECT_GE(box + 0.5f, text);
    EXPECT_LT(box - text, message.fontSize);
}

}  // namespace
}  // namespace QRX::Multiplayer
