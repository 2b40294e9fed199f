/*
 * Declares the quest window: public references to its widgets, and the private state that lasts
 * between redraws. The chosen tab decides which board is both drawn and claimed from, and the
 * subscriptions and the countdown handle tie the window to its events.
 */
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion::Progression {

// Only references to these two are named below, so their full headers are left to the source file.
class ProgressionQuestRow;
class QuestBoard;

/// The quest window: the player's level, the daily or weekly quests, and the time they have left.
class ProgressionQuestPanel final : public engine::Component,
                                    public QRX::Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> levelLabel;
    engine::Ref<engine::ui::Label> xpLabel;
    engine::Ref<engine::ui::Label> nextReward;
    engine::Ref<engine::ui::Image> xpFill;

    engine::Ref<engine::ui::Button> dailyTab;
    engine::Ref<engine::ui::Image> dailyTabBackground;
    engine::Ref<engine::ui::Label> dailyTabLabel;
    engine::Ref<engine::ui::Button> weeklyTab;
    engine::Ref<engine::ui::Image> weeklyTabBackground;
    engine::Ref<engine::ui::Label> weeklyTabLabel;
    engine::Ref<engine::ui::Label> resetLabel;
    engine::Ref<engine::ui::Button> close;  ///< optional

    // Row i shows active quest i, which is not always slot i, since slots without a quest are
    // skipped.
    std::vector<engine::Ref<ProgressionQuestRow>> rows;
    // Kept apart from `rows` because its button claims the bonus, not a quest.
    engine::Ref<ProgressionQuestRow> bonusRow;
    std::vector<engine::ui::SpritePtr> kindIcons;  ///< by `QuestKind`

    void Open();
    void Close();
    void SelectTab(bool showWeekly);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    QuestBoard& Board() const;
    void Refresh();
    void ShowLevel();
    void ShowQuest(const QuestBoard& board, int index);
    void ShowBonus(const QuestBoard& board);
    void ShowTimeLeft();
    engine::Routine CountDown();

    // Survives closing, so the window opens again on the tab last shown.
    bool weekly = false;
    engine::Subscriptions clicks;
    // Held only while enabled; `clicks` stays from creation on.
    engine::Subscriptions notices;
    engine::RoutineHandle countdown;
};

}  // namespace Tarmavion::Progression
