/*
 * Shows one quest or the bonus from texts that the caller has already prepared. `Show` writes the
 * texts and the bar on each call, and leaves colours, button and layout to `Style`, which runs
 * only when the state changes.
 */
#include "player_data/progression/screens/quest_row.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace Tarmavion::Progression {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color ReadyText{0.08f, 0.08f, 0.09f};
constexpr Color ClaimedText{0.66f, 0.69f, 0.73f};
constexpr float ClaimedAlpha = 0.6f;

}  // namespace

void ProgressionQuestRow::SetIcon(const ui::SpritePtr& sprite) {
    // A null sprite keeps the icon already there.
    if (icon && sprite) icon->sprite = sprite;
}

void ProgressionQuestRow::Show(std::string_view titleText, std::string_view progressText,
                               float fraction, std::string_view rewardText, State state) {
    title->SetText(titleText);
    progress->SetText(progressText);
    reward->SetText(rewardText);
    fill->fillAmount = Clamp01(fraction);
    claimLabel->SetText(
        QrxUiLocalization::Text(state == State::Claimed ? "quests.claimed" : "quests.claim"));
    // `shownState` starts empty and so differs from any state, which makes the first call style
    // the row even when it is `InProgress`.
    if (std::exchange(shownState, state) != state) Style(state);
}

void ProgressionQuestRow::Style(State state) {
    const bool ready = state == State::Ready;
    const bool showsClaim = state != State::InProgress;

    claim->Owner().SetActive(showsClaim);
    // A claimed row still shows its button, now as a label that cannot be pressed.
    claim->interactable = ready;
    claimBackground->color = ready ? readyColor : claimedColor;
    claimLabel->color = ready ? ReadyText : ClaimedText;
    group->alpha = state == State::Claimed ? ClaimedAlpha : 1.0f;
    if (readyMarker) readyMarker->SetActive(ready);
    if (rewardRect) {
        const float inset = showsClaim ? rewardInsetWithClaim : rewardInset;
        // Moves only the right edge: an inset of 248 becomes an offset of -248, and the other
        // three sides keep theirs.
        rewardRect->SetOffsets(rewardRect->OffsetMin(), {-inset, rewardRect->OffsetMax().y});
    }
}

}  // namespace Tarmavion::Progression
