#pragma once

#include <algorithm>
#include <cmath>

#include "relay_server/settings.h"

namespace QRX::Relay {

/// What one address or user has used up of a Rate. Times are seconds.
class Allowance {
public:
    bool Take(Rate rate, double now) {
        if (WaitMs(rate, now) > 0) return false;
        paidUntil = std::max(paidUntil, now) + 1.0 / rate.perSecond;
        return true;
    }
    void GiveBack(Rate rate) { paidUntil -= 1.0 / rate.perSecond; }

    /// How long until `Take` would succeed.
    int WaitMs(Rate rate, double now) const {
        const double seconds = paidUntil - now - (rate.burst - 1.0) / rate.perSecond;
        return static_cast<int>(std::clamp(std::round(seconds * 1000.0), 0.0, 3.6e6));
    }
    /// Whether forgetting it would change nothing.
    bool Unused(double now) const { return paidUntil <= now; }

private:
    double paidUntil = 0.0;  ///< when the steady rate will have covered all that was taken
};

}  // namespace QRX::Relay
