/*
 * Adds drift coins to the balance in whole tens, leaving the data untouched when nothing can be
 * credited.
 */
#include "modes/drift/drift_reward_wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "modes/drift/rules/drift_reward_rules.h"
#include "player_data/wallet.h"

namespace Tarmavion::Drifting::DriftRewardWallet {

int Credit(QRX::UserData::UserDataPrivateData& data, int amount) {
    using namespace Garage::GarageVehicleAccess;
    const std::int64_t rounded = DriftRewardRules::RoundDown(amount);
    const std::int64_t balance = Balance(data);
    // Cut to tens as well, so 27 left gives 20, and the sum cannot overflow for a balance of zero
    // or more.
    const std::int64_t headroom = (std::numeric_limits<std::int64_t>::max() - balance) / 10 * 10;
    const std::int64_t credited = std::min(rounded, headroom);
    if (credited <= 0) return 0;
    data.currencies[std::string(Currency)] = balance + credited;
    return static_cast<int>(credited);
}

}  // namespace Tarmavion::Drifting::DriftRewardWallet
