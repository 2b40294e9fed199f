#include "player_data/progression/screens/toast.h"

#include "engine/core/log.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/screens/quest_text.h"

namespace Tarmavion::Progression {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.3f;

}  // namespace

void ProgressionToast::Install() {
    auto& instance = PerRun<Ref<ProgressionToast>>();
    if (instance) return;

    const TemplatePtr toast = Resources::Load<Template>(ResourcePath);
    if (!toast) {
        LogWarning("The progression toast template is missing from the resources.");
        return;
    }
    Object& host = toast->Instantiate();
    host.SetName(toast->Name());
    host.KeepAcrossScenes();
    instance = host.Get<ProgressionToast>();
}

ProgressionToast* ProgressionToast::Instance() {
    return PerRun<Ref<ProgressionToast>>().Get();
}

void ProgressionToast::Enqueue(std::string title, std::string text, float seconds, Look look) {
    if (pending.size() == MaxQueued) pending.pop_front();
    pending.push_back(
        {std::move(title), std::move(text), seconds > 0.0f ? seconds : holdSeconds, look});
    if (!playing.Running()) playing = Run(Play());
}

void ProgressionToast::OnCreate() {
    group->alpha = 0.0f;
    group->blocksPointer = false;
    group->interactable = false;
    canvas->SetEnabled(false);
}

void ProgressionToast::OnEnable() {
    notices += PlayerProgression::QuestCompleted().Subscribe(
        [this](const QuestDefinition& quest) { OnQuestCompleted(quest); });
    notices += PlayerProgression::LevelReached().Subscribe(
        [this](int level, int coins) { OnLevelReached(level, coins); });
}

void ProgressionToast::OnQuestCompleted(const QuestDefinition& quest) {
    Enqueue(QrxUiLocalization::Text("quests.completed"), QuestText::Title(quest));
}

void ProgressionToast::OnLevelReached(int level, int coins) {
    Enqueue(QrxUiLocalization::Format("quests.level_up", level),
            coins > 0 ? "+" + QuestText::Coins(coins) : "");
}

float ProgressionToast::ShowNext() {
    const Notice& notice = pending.front();
    heading->SetText(notice.title);
    body->SetText(notice.text);
    body->Owner().SetActive(!notice.text.empty());
    const auto showTile = [](const Ref<ui::Image>& icon, bool shown) {
        if (Object* tile = icon ? icon->Owner().Parent() : nullptr) tile->SetActive(shown);
    };
    showTile(rewardIcon, notice.look == Look::Reward);
    showTile(warningIcon, notice.look == Look::Warning);
    const float seconds = notice.seconds;
    pending.pop_front();
    return seconds;
}

Routine ProgressionToast::Play() {
    canvas->SetEnabled(true);
    while (!pending.empty()) {
        const float seconds = ShowNext();
        co_await Fade(0.0f, 1.0f, FadeInSeconds);
        co_await RealSeconds(seconds);
        co_await Fade(1.0f, 0.0f, FadeOutSeconds);
    }
    canvas->SetEnabled(false);
}

Routine ProgressionToast::Fade(float from, float to, float seconds) {
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += Time::UnscaledDelta()) {
        group->alpha = Lerp(from, to, elapsed / seconds);
        co_await NextFrame();
    }
    group->alpha = to;
}

}  // namespace Tarmavion::Progression
