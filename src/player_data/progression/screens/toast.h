#pragma once

#include <deque>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion::Progression {

struct QuestDefinition;

/// Announces completed quests and new levels, one at a time, over any scene and also while paused.
class ProgressionToast final : public engine::Component,
                               public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr const char* ResourcePath = "Progression/ProgressionToast";
    static constexpr std::size_t MaxQueued = 4;

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Label> heading;
    engine::Ref<engine::ui::Label> body;
    /// The emblems beside the text, of which one is shown: beside a reward, or beside a warning.
    engine::Ref<engine::ui::Image> rewardIcon, warningIcon;
    float holdSeconds = 2.4f;  ///< real time

    /// Start-up, after the first scene: makes the one host of the run from its template.
    static void Install();

    /// The host of the run, or null before `Install`.
    static ProgressionToast* Instance();

    enum class Look { Reward, Warning };

    /// When the queue is full, its oldest notice is dropped. A hold of 0 is `holdSeconds`.
    void Enqueue(std::string title, std::string text, float seconds = 0.0f,
                 Look look = Look::Reward);

private:
    struct Notice {
        std::string title;
        std::string text;
        float seconds = 0.0f;
        Look look = Look::Reward;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { notices.Clear(); }

    void OnQuestCompleted(const QuestDefinition& quest);
    void OnLevelReached(int level, int coins);
    /// Gives how long it stays.
    float ShowNext();
    engine::Routine Play();
    engine::Routine Fade(float from, float to, float seconds);

    std::deque<Notice> pending;
    engine::RoutineHandle playing;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion::Progression
