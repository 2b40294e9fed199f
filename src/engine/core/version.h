#pragma once

#include <string_view>

namespace engine {

/// The version of the application, such as "1.2.0".
std::string_view ApplicationVersion();

}  // namespace engine
