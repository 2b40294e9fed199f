#pragma once

/// One chain of drifting: consecutive drifts linked by short pauses grow one multiplier and pay
/// once, when the pause runs too long or the owner ends the chain. One session serves every chain.
namespace Tarmavion::Drifting {

class DriftRewardSession {
public:
    static constexpr double MaximumMultiplier = 3.0;
    /// Drifting seconds over which the multiplier grows from 1 to its maximum.
    static constexpr double MultiplierRampSeconds = 30.0;
    /// Seconds without drifting after which the chain ends.
    static constexpr double LinkGraceSeconds = 1.5;

    /// Advances the chain by `seconds` at `coinsPerSecond` (0 when not drifting). Returns the
    /// coins to bank now: non-zero only on the tick whose pause ends the chain.
    int Tick(float seconds, double coinsPerSecond);

    /// Ends the chain at once and returns what it pays; 0 without a chain.
    int End();

    /// What the chain would pay if it ended now.
    int PendingCoins() const;
    bool HasDrift() const { return qualifiedSeconds_ > 0.0; }
    double Multiplier() const;
    /// How much of the pause allowance remains, 1 down to 0; 0 without a chain.
    double LinkProgress() const;

private:
    /// Seconds a chain must drift before it pays anything.
    static constexpr double MinimumPaidSeconds = 0.5;

    void Clear();

    double rawCoins_ = 0.0;
    double qualifiedSeconds_ = 0.0;
    double gapSeconds_ = 0.0;
};

}  // namespace Tarmavion::Drifting
