/*
 * Plays the performance screen as a player would, tapping its controls and reading its labels, and
 * checks the result on the live car through maxEngineTorque. Coins are given before the screen
 * opens, and the purse covers one stage, so the next has to be reached another way. Gains are
 * measured from the reference car's stock 400 N·m, not from the stage before.
 */
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;

using UpgradeShop = TuningTest;

TEST_F(UpgradeShop, StagesAreBoughtInOrderOrUnlockedByTwoAdsAndStayOnTheCarAfterARestart) {
    OpenMenuWithReferenceCar();
    // Exactly the price of Stage 1, so buying it leaves 0 and Stage 2 can't be paid for in coins.
    Give(2'700);
    OpenPerformance();
    game.Tap("Stage 1");
    EXPECT_EQ(game.Read(OnPerformance("Body/Shop/Stats/Engine/Line/Value")), "400 N·m (+30)");
    game.Tap(OnPerformance("Body/Shop/Parts/Stages/Action"));
    EXPECT_EQ(game.Read(OnPerformance("Header/Coins/Balance")), "0");
    EXPECT_FLOAT_EQ(Car().maxEngineTorque, 430.0f);

    game.Tap("Stage 3");
    EXPECT_EQ(game.Read("Requirement"), "Requires Stage 2");
    EXPECT_FALSE(game.CanTap(OnPerformance("Body/Shop/Parts/Stages/Action")));
    game.Tap("Stage 2");
    EXPECT_THAT(game.Read("Stage 2/Price"), StartsWith("7,200"));
    EXPECT_FALSE(game.CanTap(OnPerformance("Body/Shop/Parts/Stages/Action")));  // 0 coins

    game.Tap("Watch");
    WatchWholeAd();
    EXPECT_EQ(game.Read("Watch"), "WATCH AD · 1/2");
    EXPECT_FLOAT_EQ(Car().maxEngineTorque, 430.0f);
    // The first ad leaves the torque at 430; the second completes the pair and fits Stage 2 at
    // once: 400 × 1.15 = 460.
    game.Tap("Watch");
    WatchWholeAd();
    EXPECT_FLOAT_EQ(Car().maxEngineTorque, 460.0f);
    EXPECT_EQ(game.Read("Engine/Progress"), "2 / 5");

    Restart();
    EXPECT_FLOAT_EQ(Car().maxEngineTorque, 460.0f);

    // An owned stage fits for nothing, and stock shows what it would take away.
    OpenPerformance();
    EXPECT_EQ(game.Read("Stage 1/Price"), "Torque +7.5%");
    EXPECT_EQ(game.Read("Stage 2/Price"), "Torque +15%");
    game.Tap("Stage 0");
    // The preview compares with the fitted stage: 400 − 460 = −60.
    EXPECT_EQ(game.Read(OnPerformance("Body/Shop/Stats/Engine/Line/Value")), "460 N·m (-60)");
    EXPECT_EQ(game.Read(OnPerformance("Body/Shop/Parts/Stages/Action")), "INSTALL");
    game.Tap(OnPerformance("Body/Shop/Parts/Stages/Action"));
    EXPECT_FLOAT_EQ(Car().maxEngineTorque, 400.0f);
    EXPECT_EQ(game.Read(OnPerformance("Header/Coins/Balance")), "0");
}

TEST_F(UpgradeShop, AStagesGainIsWrittenWithThePlayersDecimalMark) {
    OpenMenuWithReferenceCar();
    Give(2'700);
    OpenPerformance();
    game.Tap("Stage 1");
    game.Tap(OnPerformance("Body/Shop/Parts/Stages/Action"));
    const char* const cases[][2] = {
        {"English", "+7.5%"}, {"Turkish", "+7,5%"}, {"Azerbaijan", "+7,5%"}, {"Russian", "+7,5%"}};
    for (const auto& [language, gain] : cases) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        // The screen stays open across the switch, so its labels need frames to take the new
        // language.
        game.Frames(2);
        EXPECT_THAT(game.Read("Stage 1/Price"), EndsWith(gain)) << language;
        // The shop's prices keep the one form of every garage screen.
        EXPECT_THAT(game.Read("Stage 2/Price"), StartsWith("7,200")) << language;
    }
}

}  // namespace
}  // namespace Tarmavion
