#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace QRX::Menu {

/// Keeps the label on its object at the player's nickname, which is never translated.
class NicknameText final : public engine::Component, public Localization::IQrxLocalizationOwner {
public:
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override { nicknameChanged.Reset(); }

    void Show(const std::string& nickname);

    engine::Ref<engine::ui::Label> targetText;
    engine::Subscription nicknameChanged;
};

}  // namespace QRX::Menu
