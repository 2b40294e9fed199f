/*
 * Draws the level, the XP bar and the badge of waiting rewards on a menu button. It redraws on
 * progression and language notices, but only while enabled, and a click opens the quest panel.
 */
#include "player_data/progression/screens/menu_tile.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/screens/quest_panel.h"
#include "player_data/progression/screens/quest_text.h"

namespace Tarmavion::Progression {

using QRX::Localization::QrxUiLocalization;

void ProgressionMenuTile::OnCreate() {
    // Subscribed once and kept through disabling, unlike the notices.
    click = button->clicked.Subscribe([this] { panel->Open(); });
}

void ProgressionMenuTile::OnEnable() {
    notices += PlayerProgression::Changed().Subscribe([this] { Refresh(); });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
    // Catches up on whatever changed while no notices were being received.
    Refresh();
}

void ProgressionMenuTile::Refresh() {
    const int reached = PlayerProgression::Level();
    title->SetText(QrxUiLocalization::Text("quests.title"));
    level->SetText(QuestText::Level(reached));
    xpFill->fillAmount = QuestText::LevelFraction(PlayerProgression::Xp(), reached);

    const int claimable = PlayerProgression::ClaimableCount();
    badge->SetActive(claimable > 0);
    // At 0 the badge is hidden, so its old number can stay.
    if (claimable > 0) badgeCount->SetText(std::to_string(claimable));
}

}  // namespace Tarmavion::Progression
