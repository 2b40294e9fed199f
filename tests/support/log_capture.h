#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace support {

/// Whether the running test has logged a line that holds `fragment`, at any level.
bool Logged(std::string_view fragment);

/// Excuses the logged errors that hold `fragment`, and fails the test if there was none.
/// Call it after the act. Any error left unexcused fails the test when it ends.
void ExpectError(std::string_view fragment);

/// Everything the running test has logged, a line each.
std::string LoggedText();

}  // namespace support
