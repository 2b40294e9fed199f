/*
 * Sums coins while the rate is positive and counts the pause otherwise. A pause that reaches the
 * grace time goes through End, which reads the payout and then clears all three totals, so the
 * same object starts the next chain from zero.
 */
#include "modes/drift/rules/drift_reward_session.h"

#include <algorithm>
#include <cmath>

#include "modes/drift/rules/drift_reward_rules.h"

namespace Tarmavion::Drifting {

int DriftRewardSession::Tick(float seconds, double coinsPerSecond) {
    if (!(seconds > 0.0f) || std::isinf(seconds)) return 0;
    const double dt = seconds;

    if (coinsPerSecond > 0.0 && std::isfinite(coinsPerSecond)) {
        // The exact integral of rate x (1 + 2 x min(1, t / 30)) over the tick, so the sum does
        // not depend on how the chain's time is cut into ticks.
        const double ramp = std::min(dt, std::max(0.0, MultiplierRampSeconds - qualifiedSeconds_));
        // Read before qualifiedSeconds_ grows, since the integral starts from the multiplier at
        // the tick's beginning. A fresh chain at 10 coins per second over one 30 s tick gives 300
        // + 300 + 0 = 600. The middle term's factor of 1 is (3 - 1) / 2, so it depends on
        // MaximumMultiplier being 3.
        const double multiplier = Multiplier();
        rawCoins_ += ramp * coinsPerSecond * multiplier +
                     ramp * ramp * coinsPerSecond / MultiplierRampSeconds +
                     (dt - ramp) * coinsPerSecond * MaximumMultiplier;
        qualifiedSeconds_ += dt;
        gapSeconds_ = 0.0;
        return 0;
    }

    if (qualifiedSeconds_ <= 0.0) return 0;
    gapSeconds_ += dt;
    if (gapSeconds_ < LinkGraceSeconds) return 0;
    return End();
}

int DriftRewardSession::End() {
    const int paid = PendingCoins();
    Clear();
    return paid;
}

int DriftRewardSession::PendingCoins() const {
    return qualifiedSeconds_ >= MinimumPaidSeconds ? DriftRewardRules::RoundDown(rawCoins_) : 0;
}

double DriftRewardSession::Multiplier() const {
    return 1.0 +
           (MaximumMultiplier - 1.0) * std::min(1.0, qualifiedSeconds_ / MultiplierRampSeconds);
}

double DriftRewardSession::LinkProgress() const {
    if (!HasDrift()) return 0.0;
    return std::max(0.0, 1.0 - gapSeconds_ / LinkGraceSeconds);
}

void DriftRewardSession::Clear() {
    rawCoins_ = 0.0;
    qualifiedSeconds_ = 0.0;
    gapSeconds_ = 0.0;
}

}  // namespace Tarmavion::Drifting
