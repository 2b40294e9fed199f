#pragma once

#include <vector>

#include "engine/scene/template.h"

namespace Tarmavion {

/// The catalogue of wheel models that a car's kit can swap in.
struct Traxvel_ChangableWheels {
    static constexpr const char* ResourcePath = "Traxvel Assets/Traxvel_ChangableWheels";

    struct ChangableWheels {
        engine::TemplatePtr wheel;
    };
    std::vector<ChangableWheels> wheels;

    /// Loaded once and kept; null while the resource is missing, and then tried again.
    static const Traxvel_ChangableWheels* Instance();
    /// The entry's model, or null for a place outside the catalogue.
    const engine::TemplatePtr* Find(int index) const;
};

}  // namespace Tarmavion
