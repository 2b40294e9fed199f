/*
 * Runs the player's own menu widgets in a simulated game, tapping and typing through them and
 * reading the results back from labels. The constructor fixes the local time before the first
 * Start, since the quest countdowns are measured from it. Kill followed by Start stands for a
 * relaunch, so what a test still finds afterwards came from saved data. A fresh player meets the
 * nickname panel first, so tests that open the quest window begin with Confirm.
 */
#include <gmock/gmock.h>

#include "content/screens/nickname_screens.h"
#include "content/screens/progression_screens.h"
#include "driver/game_driver.h"
#include "localization/ui_localization.h"
#include "player_data/nickname/player_profile_service.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/screens/quest_panel.h"
#include "player_data/progression/screens/toast.h"
#include "player_data/wallet.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace Progression;
using namespace std::chrono;
using QRX::Localization::QrxUiLocalization;
using testing::HasSubstr;

const std::string Field = "ProfileMenu_Nickname/MidPanel/NicknamePanel_Field/";
const std::string Window = "QuestPanel/Window/";
const std::string Coin = std::string(QrxUiLocalization::CurrencyIcon) + " ";

/// A menu of nothing but the player's own widgets, on Wednesday 1 January 2025.
class PlayerMenu : public testing::Test {
protected:
    PlayerMenu() {
        // Leaves 2h 05m 30s until midnight. The spare 30 seconds let game time pass during taps
        // without the countdown dropping to 2h 04m.
        game.clock.SetLocal(local_days(2025y / 1 / 1) + 21h + 54min + 30s);
        Start();
    }

    void Start() {
        const auto build = [this](Object& scene) {
            const auto canvas = Content::MakeCanvas(scene.AddChild("Screen"));
            const auto menu = canvas.Group("Menu");
            Content::AddProfileButton(menu).At(ui::Anchor::TopLeft, {40, -40});
            Content::AddLevelTile(menu, Content::AddQuestPanel(canvas))
                .At(ui::Anchor::TopLeft, {40, -160});
            Content::AddNicknamePanel(canvas);
            screen = canvas;
        };
        game.Start(
            {.scene = "PlayerMenu", .prepare = [=] { Scenes::AddSimple("PlayerMenu", build); }});
    }

    // Throws on an unknown path, so a false result from Shown means that the object exists but is
    // inactive, not that the path is misspelt.
    Object& At(const std::string& path) {
        Object* found = screen->Find(path);
        if (!found) throw std::runtime_error("The screen has no " + path);
        return *found;
    }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) {
        return At(path).GetInChildren<ui::Label>()->Text();
    }
    ui::InputField& Input() { return *At(Field + "InputField_Name").Get<ui::InputField>(); }
    void Confirm(const std::string& nickname) {
        game.Fill("InputField_Name", nickname);
        game.Tap("NicknamePanel_ConfirmButton");
    }
    static std::int64_t Coins() {
        return Garage::GarageVehicleAccess::Balance(Career::CareerSave::RewardData());
    }

    support::GameDriver game;
    // Replaced by build when the scene is prepared, so paths used after a relaunch resolve in the
    // new screen.
    Ref<Object> screen;
};

TEST_F(PlayerMenu, TheFirstStartAsksForANicknameAndNoLaterOneDoes) {
    ASSERT_TRUE(Shown("ProfileMenu_Nickname"));
    EXPECT_THAT(Input().Text(), testing::MatchesRegex("[A-Za-z]+_[0-9]+"));
    EXPECT_EQ(Text("Menu/Profile/Nickname"), Input().Text());

    Confirm("ab");
    EXPECT_EQ(Text(Field + "NicknamePanel_Helper"), "Nickname must be 3–16 characters.");
    Confirm("sh1t_car");
    EXPECT_EQ(Text(Field + "NicknamePanel_Helper"), "This nickname is not allowed.");
    EXPECT_EQ(Input().Text(), "sh1t_car");
    // The outer spaces must be trimmed, the non-ASCII letter accepted, and Enter must submit as
    // the button does.
    game.Fill("InputField_Name", " Əli_7 ");
    game.Press(Key::Enter);
    EXPECT_FALSE(Shown("ProfileMenu_Nickname"));
    EXPECT_EQ(Text("Menu/Profile/Nickname"), "Əli_7");

    game.Kill();
    Start();
    EXPECT_FALSE(Shown("ProfileMenu_Nickname"));
    EXPECT_EQ(Text("Menu/Profile/Nickname"), "Əli_7");
}

TEST_F(PlayerMenu, RussianChangesEverythingButTheNickname) {
    Confirm("Drift");
    QrxUiLocalization::SetLanguage("Russian");
    game.Frames(3);
    EXPECT_EQ(Text("Menu/Profile/Nickname"), "Drift");
    EXPECT_EQ(Text("Menu/Quests/Summary/Title"), "Квесты");

    game.Tap("Menu/Profile");
    EXPECT_EQ(Input().Text(), "Drift");
    // Three characters satisfy the length rule, so the inner space is what gets refused.
    Confirm("a b");
    game.Frames(3);
    EXPECT_EQ(Text(Field + "NicknamePanel_Helper"), QrxUiLocalization::Text("NicknameCharacters"));
    game.Tap("Close");
    game.Tap("Menu/Profile");
    EXPECT_EQ(Text(Field + "NicknamePanel_Helper"), QrxUiLocalization::Text("NicknameHint"));
}

TEST_F(PlayerMenu, ACompletedQuestIsClaimedOnceAndItsCoinsSurviveAKill) {
    Confirm("Ace");
    // 1234 metres show as 1.2 of 8 km, and the 100 is experience, still short of the 150 for level
    // 2.
    PlayerProgression::Record(QuestKind::DriveMeters, 1234, 100, true);
    game.Tap("Menu/Quests");
    EXPECT_EQ(Text(Window + "Level/Experience/Xp"), "100 / 150 XP");
    EXPECT_EQ(Text(Window + "Tabs/Reset"), "New quests in 2h 05m");
    EXPECT_EQ(Text(Window + "Rows/Quest 0/Goal/Progress"), "1.2 / 8");
    EXPECT_EQ(Text(Window + "Rows/Quest 0/Reward"), Coin + "6\u2009000   +120 XP");
    EXPECT_FALSE(Shown(Window + "Rows/Quest 0/Claim") || Shown("Menu/Quests/Badge"));

    // Adds no experience, so level 2 has to come from the claim: 100 + 120 = 220, past 150.
    PlayerProgression::Record(QuestKind::DriveMeters, 8000, 0, true);
    EXPECT_EQ(Text("Menu/Quests/Badge"), "1");
    game.Tap("CLAIM");
    EXPECT_FALSE(game.CanTap("Quest 0/Claim"));
    EXPECT_EQ(Text(Window + "Rows/Quest 0/Claim"), "DONE");
    EXPECT_EQ(Text("Menu/Quests/Summary/Level"), "LV 2");

    game.Tap("Weekly");
    EXPECT_EQ(Text(Window + "Rows/Quest 0/Goal/Title"), "Drive 40 km");
    // Weekly quests run to Monday 00:00, which is 4 days, 2 hours and 5 minutes after Wednesday
    // 21:54:30.
    EXPECT_EQ(Text(Window + "Tabs/Reset"), "New quests in 4d 2h");
    EXPECT_FALSE(Shown(Window + "Rows/Quest 4"));

    game.Kill();
    Start();
    // 6000 from the quest and 4000 for reaching level 2; a second payout would raise the sum.
    EXPECT_EQ(Coins(), 6000 + 4000);
}

TEST_F(PlayerMenu, APanelLeftOpenPastMidnightShowsTheNewDay) {
    Confirm("Ace");
    PlayerProgression::Record(QuestKind::DriveMeters, 8000, 0, false);
    game.Tap("Menu/Quests");
    ASSERT_TRUE(Shown(Window + "Rows/Quest 0/Claim"));
    game.clock.SetLocal(local_days(2025y / 1 / 2) - 1s);
    // Carries the clock from one second before midnight to 1.5 seconds after it. Nothing is
    // tapped, so the open panel has to refresh by itself.
    game.Advance(2.5);
    EXPECT_FALSE(Shown(Window + "Rows/Quest 0/Claim") || Shown("Menu/Quests/Badge"));
    EXPECT_EQ(Text(Window + "Tabs/Reset"), "New quests in 23h 59m");
}

TEST_F(PlayerMenu, ToastsPlayInTurnWhilePausedAndTheOldestGiveWay) {
    const ProgressionToast& toast = *Scenes::Find<ProgressionToast>();
    // Scaled time stands still from here, so the toasts must run on unscaled time.
    Time::SetScale(0.0f);
    PlayerProgression::Record(QuestKind::DriveMeters, 8000, 1500, false);

    std::vector<std::string> shown;
    // Samples fall at 1.0, 3.95, 6.9, 9.85 and 12.8 seconds, one inside each toast while it is
    // fully opaque, and the canvas must be off by 15.75. A change to the toast's duration shifts
    // this alignment.
    for (game.Advance(1.0); toast.canvas->Enabled(); game.Advance(2.95)) {
        EXPECT_EQ(toast.group->alpha, 1.0f);
        shown.push_back(toast.heading->Text() + " " + toast.body->Text());
    }
    // Level 3 is absent because Level 2 was already showing, which left 3 as the oldest one
    // waiting when later toasts needed room.
    EXPECT_THAT(shown, testing::ElementsAre("Level 2! +" + Coin + "4\u2009000",
                                            HasSubstr("Level 4!"), HasSubstr("Level 5!"),
                                            HasSubstr("Level 6!"), "Quest complete Drive 8 km"));
}

}  // namespace
}  // namespace Tarmavion
