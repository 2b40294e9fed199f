#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion::Progression {

class ProgressionQuestPanel;

/// A menu button that shows the level and how many rewards wait, and opens the quest panel.
class ProgressionMenuTile final : public engine::Component,
                                  public QRX::Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> level;
    engine::Ref<engine::ui::Image> xpFill;
    engine::Ref<engine::Object> badge;
    engine::Ref<engine::ui::Label> badgeCount;
    engine::Ref<ProgressionQuestPanel> panel;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { notices.Clear(); }

    void Refresh();

    engine::Subscription click;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion::Progression
