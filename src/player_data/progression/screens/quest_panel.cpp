/*
 * Runs the quest window, drawing the daily or the weekly board as the chosen tab says. Button
 * handlers are attached once, while notices and the countdown live only as long as the window is
 * enabled. A claim is handed to `PlayerProgression` and redraws nothing itself; the rows follow
 * when `Changed` is raised.
 */
#include "player_data/progression/screens/quest_panel.h"

#include <fmt/format.h>

#include <limits>

#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/progression/player_progression.h"
#include "player_data/progression/rules/player_level_rules.h"
#include "player_data/progression/screens/quest_row.h"
#include "player_data/progression/screens/quest_text.h"

namespace Tarmavion::Progression {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color TabOn{1.0f, 0.68f, 0.06f};
constexpr Color TabOff{0.22f, 0.23f, 0.26f};
constexpr Color TabTextOn{0.08f, 0.08f, 0.09f};

void ShowTab(ui::Image& background, ui::Label& label, std::string_view phrase, bool selected) {
    label.SetText(QrxUiLocalization::Text(phrase));
    label.color = selected ? TabTextOn : Colors::White;
    background.color = selected ? TabOn : TabOff;
}

ProgressionQuestRow::State RowState(bool complete, bool claimed) {
    using enum ProgressionQuestRow::State;
    // Claimed is tested first because a claimed quest is still complete.
    if (claimed) return Claimed;
    return complete ? Ready : InProgress;
}

float Fraction(int part, int whole) {
    // The bonus row of an empty board would otherwise divide 0 by 0.
    return whole > 0 ? static_cast<float>(part) / whole : 0.0f;
}

}  // namespace

void ProgressionQuestPanel::Open() {
    // The largest index asks for the last place among the siblings, before the window appears.
    Owner().SetSiblingIndex(std::numeric_limits<int>::max());
    Owner().SetActive(true);
}

void ProgressionQuestPanel::Close() {
    Owner().SetActive(false);
}

void ProgressionQuestPanel::SelectTab(bool showWeekly) {
    // `exchange` stores the new tab and returns the old one, so pressing the tab already open
    // redraws nothing.
    if (std::exchange(weekly, showWeekly) != showWeekly) Refresh();
}

void ProgressionQuestPanel::OnCreate() {
    if (close) clicks += close->clicked.Subscribe([this] { Close(); });
    clicks += dailyTab->clicked.Subscribe([this] { SelectTab(false); });
    clicks += weeklyTab->clicked.Subscribe([this] { SelectTab(true); });
    for (int i = 0; i < std::ssize(rows); ++i) {
        // `i` is copied into the handler, but `Board()` is asked at the click, so one button
        // serves both tabs. The index is the one that `ShowQuest` drew in this row.
        clicks +=
            rows[i]->claim->clicked.Subscribe([this, i] { PlayerProgression::Claim(Board(), i); });
    }
    clicks +=
        bonusRow->claim->clicked.Subscribe([this] { PlayerProgression::ClaimBonus(Board()); });
}

void ProgressionQuestPanel::OnEnable() {
    // Subscribed before the first `Refresh`, whose question about the reset time may itself raise
    // a notice.
    notices += PlayerProgression::Changed().Subscribe([this] { Refresh(); });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
    countdown = Run(CountDown());
}

void ProgressionQuestPanel::OnDisable() {
    notices.Clear();
    // `CountDown` loops without end, so it has to be stopped from here.
    countdown.Stop();
}

QuestBoard& ProgressionQuestPanel::Board() const {
    return weekly ? PlayerProgression::Weekly() : PlayerProgression::Daily();
}

void ProgressionQuestPanel::Refresh() {
    title->SetText(QrxUiLocalization::Text("quests.title"));
    ShowLevel();
    ShowTab(*dailyTabBackground, *dailyTabLabel, "quests.daily", !weekly);
    ShowTab(*weeklyTabBackground, *weeklyTabLabel, "quests.weekly", weekly);

    const QuestBoard& board = Board();
    for (int i = 0; i < std::ssize(rows); ++i) {
        // With five rows and three active quests, rows 3 and 4 are hidden. Quests are shown only
        // as far as there are rows, so the panel needs one for each slot.
        rows[i]->Owner().SetActive(i < board.Count());
        if (i < board.Count()) ShowQuest(board, i);
    }
    ShowBonus(board);
    // Kept last: if a midnight notice runs `Refresh` again from inside this call, no older rows
    // are drawn over the new ones.
    ShowTimeLeft();
}

void ProgressionQuestPanel::ShowLevel() {
    const std::int64_t xp = PlayerProgression::Xp();
    const int level = PlayerProgression::Level();
    levelLabel->SetText(QuestText::Level(level));
    xpLabel->SetText(QuestText::LevelXp(xp, level));
    xpFill->fillAmount = QuestText::LevelFraction(xp, level);

    // The reward shown is that of the level to come, so a player at level 4 sees the coins for
    // level 5. At the top level there is no such entry to ask for.
    if (level < PlayerLevelRules::MaxLevel) {
        const std::string coins = QuestText::Coins(PlayerLevelRules::CoinReward(level + 1));
        nextReward->SetText(QrxUiLocalization::Format("quests.next_level", level + 1, coins));
    } else {
        nextReward->SetText(QrxUiLocalization::Text("quests.max_level"));
    }
}

void ProgressionQuestPanel::ShowQuest(const QuestBoard& board, int index) {
    const QuestDefinition& quest = board.Item(index);
    const int progress = board.Progress(index);
    ProgressionQuestRow& row = *rows[index];
    // The list is indexed by enum value and may be shorter than the enum. With 10 icons, Airdrops,
    // whose value is 14, leaves the row's icon untouched.
    if (const auto kind = static_cast<std::size_t>(quest.kind); kind < kindIcons.size()) {
        row.SetIcon(kindIcons[kind]);
    }
    row.Show(QuestText::Title(quest), QuestText::Progress(quest, progress),
             Fraction(progress, quest.target), QuestText::Reward(quest.reward),
             RowState(board.IsComplete(index), board.IsClaimed(index)));
}

void ProgressionQuestPanel::ShowBonus(const QuestBoard& board) {
    const int completed = board.CompletedCount();
    // `BonusReady` turns false once the bonus is claimed, but `RowState` looks at the claim first
    // and still shows it as claimed.
    bonusRow->Show(QrxUiLocalization::Text("quests.bonus"),
                   fmt::format("{} / {}", completed, board.Count()),
                   Fraction(completed, board.Count()), QuestText::Reward(board.Schedule().bonus),
                   RowState(board.BonusReady(), board.BonusClaimed()));
}

// Asking for the reset time is also what notices midnight, whose notice then renews the rows.
void ProgressionQuestPanel::ShowTimeLeft() {
    const LocalTime resetsAt =
        weekly ? PlayerProgression::WeeklyResetsAt() : PlayerProgression::DailyResetsAt();
    resetLabel->SetText(
        QrxUiLocalization::Format("quests.resets", QuestText::TimeLeft(resetsAt, Time::Local())));
}

Routine ProgressionQuestPanel::CountDown() {
    while (true) {
        // Waits before drawing, as `OnEnable` has just shown the time through `Refresh`.
        co_await RealSeconds(1.0);
        ShowTimeLeft();
    }
}

}  // namespace Tarmavion::Progression
