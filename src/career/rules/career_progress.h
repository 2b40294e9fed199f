#pragma once

#include <string>
#include <string_view>

namespace Tarmavion::Career {

/// The saved career: where the story stands, the job under way and its pay. Stored as one JSON
/// object with these members in this order.
struct CareerProgress {
    static constexpr int CurrentVersion = 1;

    int version = CurrentVersion;
    bool introduced = false;        ///< the career has been started on this device
    bool suspended = false;         ///< the running mission is paused
    bool openingCompleted = false;  ///< the opening mission has been settled
    std::string missionId;
    std::string stepId;        ///< empty when no mission runs
    std::string dialogueNode;  ///< empty means the conversation's first node
    int vehicleChoice = -1;    ///< index among the starter cars; -1 for none
    std::string deliveryId;    ///< the supply run's destination, also the parking job's lot
    std::string taxiPickupId;
    std::string taxiDropoffId;
    int jobsCompleted = 0;  ///< settled missions
    int rewardCoins = 0;    ///< pay of the running mission; 0 until worked out
    bool rewardPending = false;
    float parkingDistance = 0.0f;  ///< metres planned for the parking job
    float parkingSeconds = 0.0f;
    int parkingHits = 0;
    float parkingImpact = 0.0f;

    bool operator==(const CareerProgress&) const = default;
};

/// The record's text. Empty strings stand for "none".
std::string WriteProgress(const CareerProgress& progress);

/// Reads a stored record. Unreadable text, or a record of another version, gives a fresh one:
/// a new player starts with the opening paused, a returning player with it counted as done.
CareerProgress LoadProgress(std::string_view json, bool returningPlayer);

}  // namespace Tarmavion::Career
