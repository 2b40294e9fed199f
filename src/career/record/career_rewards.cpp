/*
 * Turns distances into coins by even steps and pays job rewards into the player data. TryGrant
 * writes the balance and the number of the paid job together, and that number keeps the same job
 * from being paid twice.
 */
#include "career/record/career_rewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "career/record/career_save.h"
#include "player_data/document/user_data_values.h"
#include "player_data/wallet.h"

namespace Tarmavion::Career::CareerRewards {

using QRX::UserData::UserDataPrivateData;

namespace {

/// Steps of a range that a distance has reached, rounded half to even.
int Steps(float metres, float from, float span, float steps) {
    const float t = std::clamp((metres - from) / span, 0.0f, 1.0f) * steps;
    return static_cast<int>(std::nearbyint(t));
}

}  // namespace

int DeliveryCoins(float roundTripMetres) {
    // The clamp in Steps lets NaN through, and converting that to an int is undefined.
    if (std::isnan(roundTripMetres)) return 5000;
    // Pay runs from 5000 to 15000: 1750 m is half the span, so 5 steps and 10000 coins.
    return 5000 + 1000 * Steps(roundTripMetres, 500.0f, 2500.0f, 10.0f);
}

int TaxiCoins(float distanceMetres) {
    const float metres = std::isnan(distanceMetres) ? 0.0f : distanceMetres;
    return 6000 + 500 * Steps(metres, 250.0f, 1150.0f, 12.0f);
}

int Receipts(const UserDataPrivateData& data) {
    return QRX::UserData::ValueAt(data.progression, ReceiptKey).value_or(0);
}

bool TryGrant(UserDataPrivateData& data, int completionNumber, int amount) {
    if (completionNumber <= 0 || amount <= 0) return false;
    const auto receipts = QRX::UserData::ValueAt(data.progression, ReceiptKey);
    // Job numbers must rise: with 5 stored, 4 and 5 are refused and 6 is paid.
    if (receipts && *receipts >= completionNumber) return false;

    const std::int64_t balance = Garage::GarageVehicleAccess::Balance(data);
    // Comparing the amount with the room left avoids an overflowing sum; the balance stops at the
    // maximum instead.
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - balance;
    data.currencies[std::string(Garage::GarageVehicleAccess::Currency)] =
        amount > room ? std::numeric_limits<std::int64_t>::max() : balance + amount;
    data.progression[std::string(ReceiptKey)] = completionNumber;
    return true;
}

void CatchUpWithReceipts(CareerProgress& progress) {
    // Only raises the count: 3 completed jobs with a receipt of 5 become 5.
    progress.jobsCompleted = std::max(progress.jobsCompleted, Receipts(CareerSave::RewardData()));
}

}  // namespace Tarmavion::Career::CareerRewards
