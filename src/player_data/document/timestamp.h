#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace QRX::UserData {

/// ISO 8601 with seven fractional digits, as in 2024-05-01T09:15:30.1234560Z.
std::string FormatUtc(engine::UtcTime time);

/// Reads a date (2024-05-01 or 05/01/2024) that may be followed by a time, with or without seconds
/// and their fraction, and by a zone. Without a zone it is UTC.
std::optional<engine::UtcTime> TryParseUtc(std::string_view text);

}  // namespace QRX::UserData
