#include "player_data/document/user_data_values.h"

#include <algorithm>
#include <cmath>

namespace QRX::UserData {

std::string MakeVehicleId(int carIndex) {
    return std::string(UserDataConstants::VehicleIdPrefix) + std::to_string(std::max(carIndex, 0));
}

void UserDataColor::EnsureFinite(const UserDataColor& fallback) {
    const bool finite =
        std::isfinite(r) && std::isfinite(g) && std::isfinite(b) && std::isfinite(a);
    if (!finite) *this = fallback;
}

}  // namespace QRX::UserData
