/*
 * Builds two displays for drift rewards, a capsule and a running total with its flying coins, and
 * a controller that is handed both. The three components sit on the root while their visuals hang
 * under the screen, so hiding a panel does not switch off the component that drives it. The
 * controller gets its vehicle access later, through a signal of the access HUD.
 */
#include "content/screens/drift_capsule.h"

#include "engine/ui/canvas.h"
#include "modes/drift/drift_reward_controller.h"
#include "modes/drift/drift_reward_hud.h"
#include "modes/drift/drift_session_earnings_hud.h"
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

    // The running total, under the top buttons at the right, and the coins that fly to it.
    const auto total =
        screen.Glass("DriftEarnings").At(Anchor::TopRight, {-32, -120}).Size(240, 72);
    // A display only: touches on it are left to whatever lies beneath.
    total->pointerTarget = false;
    auto& counter = root.Add<Drifting::DriftSessionEarningsHud>();
    counter.panel = total.Object();
    counter.caption = total.Label("Caption", "", TextRole::Caption)
                          .FontSize(16)
                          .Span({0, 0.55f}, {1, 1}, {84, 0, 16, 6});
    counter.amount = total.Label("Amount", "", TextRole::Hud)
                         .FontSize(26)
                         .Span({0, 0}, {1, 0.6f}, {84, 8, 16, 0});
    // The coin beside the total doubles as the point that the flying coins head for.
    counter.destination =
        total.Image("Coin", Icon::Coin, 40, TuningUiTheme::Accent).At(Anchor::Left, {20, 0}).Box();
    const auto flights = screen.Group("DriftCoins").Fill();
    counter.flightLayer = flights.Box();
    // The coins are made once, hidden, up to the most that the display may have in flight, so the
    // list's length matches that limit.
    for (int i = 0; i < Drifting::DriftSessionEarningsHud::MostFlightCoins; ++i) {
        const auto coin = flights.Image("Coin", Icon::Coin, 36, TuningUiTheme::Accent).Hidden();
        coin->pointerTarget = false;
        counter.flightCoins.push_back(coin.Box());
    }

    auto& rewards = root.Add<Drifting::DriftRewardController>();
    rewards.hud = capsule;
    rewards.sessionHud = counter;
    // The access HUD must already be on the root when this runs; without it nothing is connected
    // and the controller is not bound from here. The handler's reference to the controller holds
    // because both components live on the same root.
    if (auto* access = root.Get<VehicleAccessHud>()) {
        access->bound.Connect([&rewards](VehicleAccessController& owner) { rewards.Bind(owner); });
    }
}

}  // namespace Tarmavion::Content
