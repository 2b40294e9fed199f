#include "content/screens/drift_capsule.h"

#include "engine/ui/canvas.h"
#include "modes/drift/drift_reward_controller.h"
#include "modes/drift/drift_reward_hud.h"
#include "vehicle_views/on_foot/access_hud.h"

namespace Tarmavion::Content {

using namespace engine;

void AddDriftRewards(Node screen, Object& root) {
    // The capsule lays itself out at first use; these are only the pieces it styles.
    const auto panel = screen.Group("DriftRewards").Hidden();
    auto& capsule = root.Add<Drifting::DriftRewardHud>();
    capsule.panel = panel.Add<ui::CanvasGroup>();
    capsule.title = panel.Label("Title", "", TextRole::Hud);
    capsule.amount = panel.Label("Amount", "", TextRole::Hud);
    capsule.balance = panel.Label("Balance", "", TextRole::Hud);
    capsule.coin = panel.Image("Coin", Icon::Coin, 40, TuningUiTheme::Accent).Box();

    auto& rewards = root.Add<Drifting::DriftRewardController>();
    rewards.hud = capsule;
    if (auto* access = root.Get<VehicleAccessHud>()) {
        access->bound.Connect([&rewards](VehicleAccessController& owner) { rewards.Bind(owner); });
    }
}

}  // namespace Tarmavion::Content
