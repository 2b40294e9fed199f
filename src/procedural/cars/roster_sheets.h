#pragma once

#include <string>
#include <vector>

namespace Tarmavion::Content {

/// The sheets of the cars a player can own, in roster order, as listed in assets/cars/roster.json.
std::vector<std::string> RosterSheets();

}  // namespace Tarmavion::Content
