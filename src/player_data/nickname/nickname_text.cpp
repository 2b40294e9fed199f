/*
 * Shows the player's nickname on a label. It subscribes on enable and then reads the current name,
 * so changes made while it was disabled are picked up.
 */
#include "player_data/nickname/nickname_text.h"

#include "engine/ui/text/label.h"
#include "player_data/nickname/player_profile_service.h"

namespace QRX::Menu {

using UserData::PlayerProfileService;

void NicknameText::Refresh() {
    Show(PlayerProfileService::Nickname());
}

void NicknameText::OnEnable() {
    nicknameChanged = PlayerProfileService::NicknameChanged().Subscribe(
        [this](const std::string& nickname) { Show(nickname); });
    Refresh();
}

void NicknameText::Show(const std::string& nickname) {
    // Looked up on first use, then kept.
    if (!targetText) targetText = Owner().Get<engine::ui::Label>();
    targetText->SetText(nickname);
}

}  // namespace QRX::Menu
