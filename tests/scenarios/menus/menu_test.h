/*
 * Brings a test to the main menu as a player who has just finished the first launch. The windows
 * are dismissed in the order they appear, after `prepare` has had its chance to set up resources.
 * Restarting leaves any windows alone, so a test can check that they stay away.
 */
#pragma once

#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "scenarios/shell/shell_test.h"

namespace Tarmavion {

/// The real main menu, past the windows of a first launch.
class MenuTest : public ShellTest {
protected:
    using Save = QRX::UserData::UserDataService;

    void OpenMenu(std::function<void()> prepare = [] {}) {
        Start(SceneNames::MainMenu, std::move(prepare));
        game.Tap("NicknamePanel_ConfirmButton");
        game.Frames(2);
        game.Tap("Welcome/Window/OK");
        game.Tap("Release Notes/Window/OK");
    }
    void Restart() {
        game.Restart();
        game.Frames(3);
    }

    // Writes to the private data directly and saves it, so the coins are also there after a
    // restart.
    static void Give(int coins) {
        TrainingLevelRewards::Credit(Save::Current().privateData, coins);
        Save::SavePrivateProgress();
    }
};

}  // namespace Tarmavion
