/*
 * Asks for the roster at each call and requires its list of cars.
 */
#include "procedural/cars/roster_sheets.h"

#include "engine/core/sheet.h"

namespace Tarmavion::Content {

using namespace engine;

std::vector<std::string> RosterSheets() {
    return Sheet::Load("cars/roster.json").Require<std::vector<std::string>>("cars");
}

}  // namespace Tarmavion::Content
