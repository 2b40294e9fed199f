/*
 * Reads and credits the coin balance in the private data. Grant credits the live record through
 * Credit and saves only if the balance grew.
 */
#include "player_data/wallet.h"

#include <algorithm>
#include <limits>

#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace QRX::UserData;

std::int64_t Garage::GarageVehicleAccess::Balance(const UserDataPrivateData& data) {
    return std::max<std::int64_t>(ValueAt(data.currencies, Currency).value_or(0), 0);
}

UserDataPrivateData& Career::CareerSave::RewardData() {
    return UserDataService::Current().privateData;
}

int TrainingLevelRewards::Credit(UserDataPrivateData& data, int amount) {
    using namespace Garage::GarageVehicleAccess;
    const std::int64_t balance = Balance(data);
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - balance;
    // Since the balance is never negative, room cannot overflow. With 5 left below the maximum, an
    // amount of 10 credits 5; a negative amount credits 0. The result never exceeds amount, so it
    // fits an int.
    const std::int64_t credited = std::clamp<std::int64_t>(amount, 0, room);
    if (credited > 0) data.currencies[std::string(Currency)] = balance + credited;
    return static_cast<int>(credited);
}

int TrainingLevelRewards::Grant(int amount) {
    const int credited = Credit(Career::CareerSave::RewardData(), amount);
    if (credited > 0) UserDataService::SavePrivateProgress();
    return credited;
}

}  // namespace Tarmavion
