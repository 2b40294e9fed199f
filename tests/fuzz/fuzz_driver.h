#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The target's entry, in the form that common fuzzing engines call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

/// Inputs that reach deep into the target, for the driver to start its mutations from.
std::vector<std::string> FuzzSeeds();
