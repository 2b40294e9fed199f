#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content::ProvingGround {

/// A bench of seated drivers who mime the player's steering, one for each input mode that no car
/// uses.
void AddDriverDummies(engine::Object& bench);

}  // namespace Tarmavion::Content::ProvingGround
