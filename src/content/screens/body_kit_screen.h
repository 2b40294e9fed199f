#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class CarTuningUIManager;
}

namespace Tarmavion::Content {

/// The body-kit screen, closed: the car's slots down the left, the chosen slot's variants along
/// the bottom, and the car in the middle. `categoryMenu` is shown again when it closes.
CarTuningUIManager& AddBodyKitScreen(Node screen, engine::Object* categoryMenu);

}  // namespace Tarmavion::Content
