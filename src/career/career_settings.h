#pragma once

#include <memory>

namespace Tarmavion::Career {

/// The settings of the career. Without this resource the game has no career.
struct CareerSettings {
    static constexpr const char* ResourcePath = "CareerSettings";

    bool careerEnabled = true;

    /// Null when the resource is missing. The first answer holds for the whole run.
    static const CareerSettings* Load();
};

}  // namespace Tarmavion::Career
