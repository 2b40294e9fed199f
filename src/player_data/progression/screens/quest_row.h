#pragma once

#include <optional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion::Progression {

/// One row of the quest panel: what to do, how far it is done, what it pays, and its claim button.
class ProgressionQuestRow final : public engine::Component {
public:
    enum class State { InProgress, Ready, Claimed };

    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> progress;
    engine::Ref<engine::ui::Label> reward;
    engine::Ref<engine::ui::Image> fill;
    engine::Ref<engine::ui::Button> claim;
    engine::Ref<engine::ui::Image> claimBackground;
    engine::Ref<engine::ui::Label> claimLabel;
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::Object> readyMarker;  ///< optional
    engine::Ref<engine::ui::Box> rewardRect;  ///< optional; it gives way to the claim button
    engine::Ref<engine::ui::Image> icon;      ///< optional

    engine::Color readyColor{1.0f, 0.68f, 0.06f};
    engine::Color claimedColor{0.22f, 0.23f, 0.26f};
    float rewardInset = 24.0f;  ///< canvas units from the row's right edge
    float rewardInsetWithClaim = 248.0f;

    void SetIcon(const engine::ui::SpritePtr& sprite);
    void Show(std::string_view titleText, std::string_view progressText, float fraction,
              std::string_view rewardText, State state);

private:
    void Style(State state);

    std::optional<State> shownState;
};

}  // namespace Tarmavion::Progression
