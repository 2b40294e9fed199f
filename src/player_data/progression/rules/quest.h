#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace Tarmavion::Progression {

/// What a quest counts.
enum class QuestKind {
    DriveMeters,
    TopSpeedKmh,
    DriftCoins,
    CareerJobs,
    TaxiRides,
    Deliveries,
    ParkingJobs,
    ParkingStars,
    CrushStars,
    CitySprints,
    DragRuns,
    Jumps,
    SmashProps,
    FreeRoamChallenges,
    Airdrops,
};

inline constexpr int QuestKindCount = static_cast<int>(QuestKind::Airdrops) + 1;

/// The kind's name as it is written above.
std::string_view NameOf(QuestKind kind);

/// What a claim pays; neither amount is ever negative.
struct QuestReward {
    constexpr QuestReward(int coins, int xp) : coins(std::max(coins, 0)), xp(std::max(xp, 0)) {}

    const int coins;
    const int xp;
};

/// One quest that a schedule can offer.
struct QuestDefinition {
    /// Throws without an id, or when the target is not above 0.
    QuestDefinition(std::string id, QuestKind kind, int target, int coins, int xp);

    /// Whether progress is the best amount reported, and not their sum.
    bool TracksBest() const { return kind == QuestKind::TopSpeedKmh; }

    const std::string id;  ///< its hash marks the quest in the save
    const QuestKind kind;
    const int target;
    const QuestReward reward;
};

}  // namespace Tarmavion::Progression
