#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/time.h"

namespace QRX::Multiplayer::QrxNetworkTime {

/// The one clock of online play: milliseconds of real time, which wrap and never pause.
inline std::uint32_t NowMs() {
    return static_cast<std::uint32_t>(
        engine::ToInt<std::int64_t>(engine::RoundHalfEven(engine::Time::Real() * 1000.0)));
}

}  // namespace QRX::Multiplayer::QrxNetworkTime
