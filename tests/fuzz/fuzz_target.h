#pragma once

#include <cstdint>
#include <span>

namespace fuzz {

/// What a target does with one input. Every target defines it; a fault is a crash, a hang, or a
/// report of the sanitizers, never a value that is merely refused.
void RunOne(std::span<const std::uint8_t> input);

}  // namespace fuzz
