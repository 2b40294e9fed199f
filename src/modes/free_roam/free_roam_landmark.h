#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tarmavion::FreeRoam {

/// A place of the city that pays once, the first time the player drives into it.
class FreeRoamLandmark final : public engine::Component {
public:
    std::string id;        ///< save id; a new one lets the place be found again
    std::string titleKey;  ///< phrase of its name
    float radius = 30.0f;  ///< at least 5 m

    /// Less than 25 m above or below the landmark and within its radius across.
    bool Contains(engine::Vec3 position) const;
};

}  // namespace Tarmavion::FreeRoam
