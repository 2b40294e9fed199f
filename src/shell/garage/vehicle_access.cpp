/*
 * Answers whether a car is owned and changes the player's document when one is bought or earned.
 * One key for each car serves both the owned items and the count of ads, while coins sit among the
 * currencies. Purchase and CompleteReward ask IsOwned first, which turns away null offers before
 * they are dereferenced and keeps an owned car from being paid for again.
 */
#include "shell/garage/vehicle_access.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarmavion::Garage {

std::string GarageVehicleAccess::ItemKey(int index) {
    return fmt::format("garage.vehicle.{}", index);
}

bool GarageVehicleAccess::IsOwned(const PrivateData& data, const Offer* offer) {
    // An offer with neither price is free too, without an entry among the owned items.
    if (!offer || (offer->coinPrice <= 0 && offer->rewardedAds <= 0)) return true;
    return data.ownedItems.contains(offer->ItemKey());
}

int GarageVehicleAccess::Progress(const PrivateData& data, const Offer* offer) {
    if (!offer) return 0;
    const int watched = QRX::UserData::ValueAt(data.progression, offer->ItemKey()).value_or(0);
    // For a car that takes 3 ads, a stored 7 reads as 3 and a stored -2 as 0.
    return std::max(std::min(watched, offer->rewardedAds), 0);
}

bool GarageVehicleAccess::Purchase(PrivateData& data, const Offer* offer) {
    if (IsOwned(data, offer) || offer->coinPrice <= 0) return false;
    const std::int64_t balance = Balance(data);
    if (balance < offer->coinPrice) return false;
    data.currencies[std::string(Currency)] = balance - offer->coinPrice;
    data.ownedItems.insert(offer->ItemKey());
    return true;
}

bool GarageVehicleAccess::CompleteReward(PrivateData& data, const Offer* offer) {
    if (IsOwned(data, offer) || offer->rewardedAds <= 0) return false;
    // Of 3 ads, a stored 1 becomes 2. A stored 3 on a car not yet owned is held to 2 and becomes
    // 3, so this ad still unlocks it.
    const int watched = std::min(Progress(data, offer), offer->rewardedAds - 1) + 1;
    data.progression[offer->ItemKey()] = watched;
    if (watched == offer->rewardedAds) data.ownedItems.insert(offer->ItemKey());
    return true;
}

bool GarageVehicleAccess::PreserveExistingSelection(PrivateData& data, int selectedIndex) {
    // The flag's presence counts, not its value: emplace leaves an existing entry alone and
    // reports false.
    if (!data.flags.emplace(MigrationFlag, true).second) return false;
    data.ownedItems.insert(ItemKey(selectedIndex));
    return true;
}

}  // namespace Tarmavion::Garage
