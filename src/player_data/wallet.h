#pragma once

#include <cstdint>
#include <string_view>

#include "player_data/document/user_data_document.h"

// The coins. These are namespaces so that the garage, the training modes and the career can each
// add the rest of their own operations to them, in their own modules.

namespace Tarmavion::Garage::GarageVehicleAccess {

/// The key of the balance among the currencies.
inline constexpr std::string_view Currency = "coins";

/// Never below 0. Whoever reads or spends coins goes through this.
std::int64_t Balance(const QRX::UserData::UserDataPrivateData& data);

}  // namespace Tarmavion::Garage::GarageVehicleAccess

namespace Tarmavion::Career::CareerSave {

/// The live record that rewards credit and progression counts in.
QRX::UserData::UserDataPrivateData& RewardData();

/// Whether rewards go to a record that must not be saved. No mode has such a record.
constexpr bool Temporary() {
    return false;
}

}  // namespace Tarmavion::Career::CareerSave

namespace Tarmavion::TrainingLevelRewards {

/// Adds coins, without saving. Gives what was credited, which is less when the wallet is full.
int Credit(QRX::UserData::UserDataPrivateData& data, int amount);

/// Credits the player's wallet and saves at once.
int Grant(int amount);

}  // namespace Tarmavion::TrainingLevelRewards
