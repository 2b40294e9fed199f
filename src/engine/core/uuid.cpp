#include "engine/core/uuid.h"

#include <fmt/format.h>

#include <random>

namespace engine {

Uuid Uuid::Generate() {
    std::random_device entropy;
    Uuid uuid;
    for (std::uint8_t& byte : uuid.bytes) byte = static_cast<std::uint8_t>(entropy());
    uuid.bytes[6] = (uuid.bytes[6] & 0x0F) | 0x40;  // version
    uuid.bytes[8] = (uuid.bytes[8] & 0x3F) | 0x80;  // variant
    return uuid;
}

std::string Uuid::ToHex() const {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace engine
