/*
 * Builds vehicle ids and brings stored colours back to usable values.
 */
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

engine::Color UserDataColor::ToBoundedEngineColor() const {
    // NaN fails the comparison, so it becomes 0 just as negatives do; 1.7 and positive infinity
    // become 1.
    const auto bounded = [](float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; };
    return {bounded(r), bounded(g), bounded(b), bounded(a)};
}

}  // namespace QRX::UserData
