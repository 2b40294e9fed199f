#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// The garage with the player's car, and every screen that opens from it.
void BuildMainMenu(engine::Object& top);

/// The garage as a showroom: the free cars, seen through each of the menu cameras.
void BuildShowroom(engine::Object& top);

}  // namespace Tarmavion::Content
