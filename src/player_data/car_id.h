#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Tarmavion {

/// Gives a car an id of its own in the player document, in place of its place in the roster.
class CarID final : public engine::Component {
public:
    std::string carID;  ///< empty: the roster decides
};

}  // namespace Tarmavion
