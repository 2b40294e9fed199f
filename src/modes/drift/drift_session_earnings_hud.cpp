/*
 * Counts the session total up while coins fly from a source box to the counter. Credit settles
 * whatever was running, records the flight and starts Fly, which moves the coins each frame and
 * raises the number as each one lands. Settle is the common way to a resting state: it stops the
 * routine, hides the coins and writes targetTotal, so a cut-off flight still ends on the right
 * number.
 */
#include "modes/drift/drift_session_earnings_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace Tarmavion::Drifting {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr float LongestFrame = 0.05f;
constexpr float FirstCoinDelay = 0.18f;
// Coin k lands 0.18 + 0.07 * k + 0.65 s after the start: the first at 0.83 s, the third at 0.97 s.
constexpr float CoinSpacing = 0.07f;
constexpr float CoinFlightSeconds = 0.65f;

void SetScale(Object& object, float scale) {
    object.SetLocalScale(Vec3(scale, scale, 1.0f));
}

}  // namespace

void DriftSessionEarningsHud::OnEnable() {
    const auto refresh = [this] {
        if (caption) caption->SetText(QrxUiLocalization::Text("drift.session"));
    };
    notices += QrxUiLocalization::LanguageChanged.Subscribe(refresh);
    refresh();
    Settle();
}

void DriftSessionEarningsHud::OnDisable() {
    notices.Clear();
    Settle();
}

void DriftSessionEarningsHud::SetTotal(std::int64_t total) {
    targetTotal = std::max<std::int64_t>(0, total);
    Settle();
}

void DriftSessionEarningsHud::Settle() {
    motion.Stop();
    for (const Ref<ui::Box>& coin : flightCoins) {
        if (coin) coin->Owner().SetActive(false);
    }
    punch = 0.0f;
    PoseCounter();
    Write(targetTotal);
}

void DriftSessionEarningsHud::Credit(int coins, std::int64_t total, const ui::Box* source,
                                     bool animate) {
    // Brings the counter to the previous target, so the new flight counts on from there.
    Settle();
    targetTotal = std::max<std::int64_t>(0, total);
    const int available = static_cast<int>(std::count_if(
        flightCoins.begin(), flightCoins.end(), [](const Ref<ui::Box>& coin) { return !!coin; }));
    const bool flies =
        animate && ActiveAndEnabled() && source && destination && flightLayer && available > 0;
    if (!flies || displayedTotal >= targetTotal) {
        Settle();
        return;
    }
    // One coin flies for each ten earned, at least one and within both upper limits: 30 coins send
    // 3 if that many boxes exist.
    flight = {.from = InLayer(*source),
              .to = InLayer(*destination),
              .before = displayedTotal,
              .after = targetTotal,
              .count = std::min(available, std::clamp(coins / 10, 1, MostFlightCoins))};
    motion = Run(Fly());
}

// Goes through screen space because the two ends need not share a parent with the flight layer.
Vec2 DriftSessionEarningsHud::InLayer(const ui::Box& box) const {
    return flightLayer->ScreenToLocal(box.LocalToScreen(box.LocalRect().Center()));
}

Routine DriftSessionEarningsHud::Fly() {
    while (true) {
        const float dt = std::min(Time::UnscaledDelta(), LongestFrame);
        flight.elapsed += dt;
        punch = std::max(0.0f, punch - dt / 0.2f);
        for (int k = flight.arrived; k < flight.count; ++k) {
            const float p =
                (flight.elapsed - FirstCoinDelay - CoinSpacing * static_cast<float>(k)) /
                CoinFlightSeconds;
            // Later coins start later, so none after this one is in flight yet.
            if (p < 0.0f) break;
            if (p >= 1.0f) {
                flightCoins[k]->Owner().SetActive(false);
                // Multiplying before dividing lets the last coin land exactly on the total: 100 to
                // 150 with 3 coins shows 116, 133, 150.
                Write(flight.before + (flight.after - flight.before) * (k + 1) / flight.count);
                punch = 1.0f;
                flight.arrived = k + 1;
                continue;
            }
            flightCoins[k]->Owner().SetActive(true);
            PoseCoin(k, p);
        }
        PoseCounter();
        // Waits for the last punch to die down, so the counter ends at rest size.
        if (flight.arrived >= flight.count && punch <= 0.0f) {
            Write(flight.after);
            co_return;
        }
        co_await NextFrame();
    }
}

// The sine bends the path and is 0 at both ends, so start and target are kept. One size factor
// grows from 0.75 to 1 in the first fifth of the flight, while the other falls to 0.55 by the end.
void DriftSessionEarningsHud::PoseCoin(int k, float t) {
    ui::Box& box = *flightCoins[k];
    const float s = t * t * (3.0f - 2.0f * t);
    const Vec2 start = flight.from + Vec2(static_cast<float>(k % 3) * 15.0f - 15.0f,
                                          static_cast<float>(k % 2) * 12.0f - 6.0f);
    const Vec2 at = start + s * (flight.to - start) +
                    Vec2(0.0f, -std::sin(Pi * t) * (65.0f + 5.0f * static_cast<float>(k)));
    box.SetAnchor(flightLayer->Pivot());
    box.SetAnchoredPosition(at);
    SetScale(box.Owner(), (0.75f + 0.25f * std::clamp(5.0f * t, 0.0f, 1.0f)) *
                              (1.0f - 0.45f * std::clamp(s, 0.0f, 1.0f)));
    const float degrees = (1.0f - t) * (k % 2 == 0 ? 100.0f : -100.0f);
    box.Owner().SetLocalRotation(AngleAxis(degrees, Vec3(0.0f, 0.0f, 1.0f)));
}

void DriftSessionEarningsHud::PoseCounter() {
    const float scale = 1.0f + 0.12f * std::sin(Pi * punch);
    if (destination) SetScale(destination->Owner(), scale);
    if (amount) SetScale(amount->Owner(), scale);
}

void DriftSessionEarningsHud::Write(std::int64_t value) {
    if (panel) panel->SetActive(value > 0);
    // hasAmount lets the first write through even when it equals the starting value.
    if (hasAmount && displayedTotal == value) return;
    displayedTotal = value;
    hasAmount = true;
    if (amount) amount->SetText(digits.Write(value));
}

}  // namespace Tarmavion::Drifting
