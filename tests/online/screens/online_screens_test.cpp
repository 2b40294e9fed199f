/*
 * Puts the online screens together from bare labels and controls and reads what they show.
 * Capacity and maps come from a resource that UseSettings registers, so it has to run before a
 * screen is built. Texts pass through the shared UI language, which a test sets before reading
 * them. Session events raised by hand reach the adapter and change its labels. Widgets are
 * assigned in the AddWith callback, and the checks straight after it rely on the screen having
 * filled them by then.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/label.h"
#include "localization/localizer.h"
#include "localization/phrase_object.h"
#include "localization/ui_localization.h"
#include "online/screens/hud_view.h"
#include "online/screens/multiplayer_localization.h"
#include "online/screens/player_list_item.h"
#include "online/screens/runtime_menu.h"
#include "online/screens/ui_adapter.h"
#include "support/world_test.h"

using namespace engine;
using namespace QRX::Multiplayer;
using QRX::Localization::Localizer;
using QRX::Localization::QrxUiLocalization;

namespace {

class OnlineScreens : public support::WorldTest {
protected:
    /// Online play on, with three maps.
    void UseSettings(int roomCapacity = 15) {
        // The capacity is captured by value, so the factory can run after this call has returned.
        Resources::Add<QrxMultiplayerConfig>(
            std::string(QrxMultiplayerConfig::ResourcePath), [roomCapacity] {
                auto settings = std::make_shared<QrxMultiplayerConfig>();
                settings->OnlineEnabled = true;
                settings->RoomCapacity = roomCapacity;
                settings->ChatCensorshipCollection = "word_filter/chat.json";
                settings->GameplayMaps = {{"day", "MapSceneDay", "Day"},
                                          {"night", "MapSceneNight", "Night"},
                                          {"dusk", "MapSceneDusk", "Dusk"}};
                return settings;
            });
    }
    // A child for each label lets a screen hide one without the others.
    static ui::Label& AddLabel(Object& parent, std::string name) {
        return parent.AddChild(std::move(name)).Add<ui::Label>();
    }
};

TEST_F(OnlineScreens, PhrasesFollowTheLanguageAndRegisterOncePerLocalizer) {
    QrxUiLocalization::SetLanguage("Azerbaijan");
    EXPECT_EQ(QrxMultiplayerLocalization::Text("Quick"), "SÜRƏTLİ OYUN");
    // Both spellings of the language name lead to the same texts.
    QrxUiLocalization::SetLanguage("Azerbaijani");
    EXPECT_EQ(QrxMultiplayerLocalization::Text("Quick"), "SÜRƏTLİ OYUN");
    // An unknown key comes back as it is, here and in Russian below.
    EXPECT_EQ(QrxMultiplayerLocalization::Text("Nope"), "Nope");
    QrxUiLocalization::SetLanguage("Russian");
    EXPECT_EQ(QrxMultiplayerLocalization::State(MultiplayerSessionState::Joining),
              "Вход в комнату…");
    EXPECT_EQ(QrxMultiplayerLocalization::Text("Nope"), "Nope");
    QrxUiLocalization::SetLanguage("English");
    // Leaving shows the same Ready that the adapter shows at rest.
    EXPECT_EQ(QrxMultiplayerLocalization::State(MultiplayerSessionState::Leaving), "Ready");
    EXPECT_EQ(QrxMultiplayerLocalization::State(MultiplayerSessionState::LoadingScene),
              "Loading map…");

    // Counts over all localizers, inactive objects included, so a second registration would show
    // as a higher number. The comparison adds 1 or 0.
    const auto count = [] {
        int phrases = 0;
        for (const Ref<Localizer>& localizer : Localizer::Instances()) {
            for (auto* phrase :
                 localizer->Owner().GetAllInChildren<QRX::Localization::PhraseObject>(
                     Inactive::Include)) {
                phrases += phrase->Owner().Name().starts_with("QRX Multiplayer/");
            }
        }
        return phrases;
    };
    QrxMultiplayerLocalization::EnsureRegistered();
    EXPECT_EQ(count(), 26);
    // The phrases go with their localizer. Frames() lets the removal finish before registering
    // again; a remembered flag alone would leave the new localizer without them.
    Localizer::Instances().back()->Owner().Destroy();
    Frames();
    QrxMultiplayerLocalization::EnsureRegistered();
    EXPECT_EQ(count(), 26);  // on the new localizer
    EXPECT_EQ(QrxMultiplayerLocalization::Text("Close"), "CLOSE");
}

TEST_F(OnlineScreens, APlayerRowShowsPositionNameAndPing) {
    QrxUiLocalization::SetLanguage("English");
    Object& plain = Object::Create("Row");
    auto& row = plain.AddWith<QrxPlayerListItem>(
        [&](QrxPlayerListItem& item) { item.nicknameText = AddLabel(plain, "Name"); });
    // This row has no ping label, so the ping joins the name after a middle dot. A blank name
    // becomes Player.
    row.Bind(2, "  ", false, "42 ms");
    EXPECT_EQ(row.nicknameText->Text(), "2. Player  \u00B7  42 ms");
    EXPECT_EQ(row.nicknameText->color, row.remotePlayerColor);
    // Binding the row again must leave nothing of the earlier ping or colour.
    row.Bind(1, "Ayla", true);
    EXPECT_EQ(row.nicknameText->Text(), "1. Ayla");
    EXPECT_EQ(row.nicknameText->color, row.localPlayerColor);

    Object& split = Object::Create("Row With Ping");
    auto& pinged = split.AddWith<QrxPlayerListItem>([&](QrxPlayerListItem& item) {
        item.nicknameText = AddLabel(split, "Name");
        item.pingText = AddLabel(split, "Ping");
    });
    // With a label of its own the ping stays out of the name, and a bind without a ping hides that
    // label.
    pinged.Bind(3, "Bo", false, "7 ms");
    EXPECT_EQ(pinged.nicknameText->Text(), "3. Bo");
    EXPECT_EQ(pinged.pingText->Text(), "Ping: 7 ms");
    EXPECT_TRUE(pinged.pingText->Owner().ActiveSelf());
    pinged.Bind(3, "Bo", false);
    EXPECT_EQ(pinged.nicknameText->Text(), "3. Bo");
    EXPECT_FALSE(pinged.pingText->Owner().ActiveSelf());
}

TEST_F(OnlineScreens, TheAdapterListsTwentyFourRoomsAndCountsTheRoom) {
    UseSettings();
    QrxUiLocalization::SetLanguage("English");
    Object& screen = Object::Create("Adapter");
    auto& adapter = screen.AddWith<QrxMultiplayerUIAdapter>([&](QrxMultiplayerUIAdapter& built) {
        built.roomsOnlineText = AddLabel(screen, "Rooms");
        built.onlineCountText = AddLabel(screen, "Count");
        built.currentRoomText = AddLabel(screen, "Room");
        built.statusText = AddLabel(screen, "Status");
    });
    EXPECT_EQ(adapter.roomsOnlineText->Text(), "-");
    EXPECT_EQ(adapter.currentRoomText->Text(), "-");
    // The player alone, over the capacity from the settings.
    EXPECT_EQ(adapter.onlineCountText->Text(), "1/15");
    EXPECT_EQ(adapter.statusText->Text(), "Ready");

    // Thirty rooms against a limit of 24 lines, which hold 23 line breaks when none follows the
    // last.
    std::vector<RoomSummary> rooms(30,
                                   RoomSummary{.Code = "Open", .PlayerCount = 1, .Capacity = 4});
    rooms[0] = {.Code = "Garage", .PlayerCount = 3, .Capacity = 8, .IsLocked = true};
    QrxMultiplayerSession::Instance()->RoomsUpdated.Raise(rooms);
    const std::string& text = adapter.roomsOnlineText->Text();
    EXPECT_EQ(std::ranges::count(text, '\n'), 23);
    EXPECT_TRUE(text.starts_with("Garage  3/8  LOCKED\nOpen  1/4\n")) << text;

    QrxMultiplayerSession::Instance()->ErrorReceived.Raise("");
    EXPECT_EQ(adapter.statusText->Text(), "Multiplayer error");
    // A message without a phrase of its own is replaced by the general one, so raw relay text does
    // not reach the label.
    QrxMultiplayerSession::Instance()->ErrorReceived.Raise("Something only the relay says");
    EXPECT_EQ(adapter.statusText->Text(), "Multiplayer error");
}

TEST_F(OnlineScreens, TheHudSortsAboveTheGameAndStepsRoundTheMaps) {
    UseSettings();
    // The canvas is raised to at least 245: 10 becomes 245 and 300 stays.
    for (const auto& [authored, kept] : {std::pair(10, 245), std::pair(300, 300)}) {
        Object& root = Object::Create("HUD");
        root.Add<ui::Canvas>().sortOrder = authored;
        auto& hud = root.AddWith<QrxMultiplayerHudView>([&](QrxMultiplayerHudView& built) {
            built.lobbyNameText = AddLabel(root, "Room");
            built.playerCountText = AddLabel(root, "Players");
            built.adminPanel = root.AddChild("Admin Panel");
            built.mapValueText = AddLabel(*built.adminPanel, "Value");
        });
        EXPECT_EQ(root.Get<ui::Canvas>()->sortOrder, kept);
        EXPECT_EQ(hud.lobbyNameText->Text(), "-");
        EXPECT_EQ(hud.playerCountText->Text(), "1/15");
        // The label must not take pointer presses meant for what lies beneath.
        EXPECT_FALSE(hud.lobbyNameText->pointerTarget);

        // From 0 the steps go to 1, back to 0 and round to 2, the last of three; one more step
        // forward wraps to 0.
        hud.SelectNextMap();  // the second
        hud.SelectPreviousMap();
        hud.SelectPreviousMap();
        EXPECT_EQ(hud.SelectedMapIndex(), 2);
        EXPECT_EQ(hud.mapValueText->Text(), "Dusk");
        hud.SelectNextMap();
        EXPECT_EQ(hud.SelectedMapIndex(), 0);
        // Not the room's creator: the panel stays shut.
        hud.OpenAdmin();
        EXPECT_FALSE(hud.adminPanel->ActiveSelf());
        root.Destroy();
    }
}

TEST_F(OnlineScreens, TheMenusPlayerLimitFollowsTheRoomCapacity) {
    // The slider starts at 8, or at the capacity if that is smaller.
    for (const auto& [capacity, start] : {std::pair(5, 5), std::pair(15, 8)}) {
        UseSettings(capacity);
        // A session from an earlier pass was made under another capacity. Frames() lets its
        // removal finish, so the menu starts without it.
        if (QrxMultiplayerSession* old = QrxMultiplayerSession::Instance()) {
            old->Owner().Destroy();
            Frames();
        }
        Object& host = Object::Create("Menu");
        auto& menu = host.AddWith<QrxMultiplayerRuntimeMenu>([&](QrxMultiplayerRuntimeMenu& built) {
            Object& overlay = host.AddChild("Overlay");
            built.overlay = overlay;
            built.statusText = AddLabel(overlay, "Status");
            built.emptyRoomsText = AddLabel(overlay, "Empty");
            built.roomInput = overlay.AddChild("Room").Add<ui::InputField>();
            built.passwordInput = overlay.AddChild("Password").Add<ui::InputField>();
            built.privateToggle = overlay.AddChild("Private").Add<ui::Toggle>();
            built.playersSlider = overlay.AddChild("Slider").Add<ui::Slider>();
            built.playersLabel = AddLabel(overlay, "Players");
            built.roomSpawnParent = overlay.AddChild("Rows");
            // An empty row is enough, as this test lists no rooms.
            built.roomRowTemplate = std::make_shared<Template>("Row", [](Object&) {});
        });
        // The checks below need a menu that is running; ASSERT ends the test here if it is not.
        ASSERT_TRUE(menu.Enabled());
        EXPECT_EQ(menu.playersSlider->Min(), 2);
        EXPECT_EQ(menu.playersSlider->Max(), capacity);
        EXPECT_EQ(menu.playersSlider->Value(), start);
        EXPECT_EQ(menu.playersLabel->Text(), "MAX PLAYERS: " + std::to_string(start));
        EXPECT_FALSE(menu.overlay->ActiveSelf());
        host.Destroy();
        Frames();
    }
}

}  // namespace
