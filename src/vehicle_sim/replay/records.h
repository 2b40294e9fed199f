#pragma once

#include <string_view>
#include <vector>

#include "vehicle_sim/replay/recorder.h"

namespace Tarmavion {

/// The drives recorded in this run. They are never written to storage.
struct Traxvel_Records {
    static constexpr std::string_view resourcePath = "Traxvel Assets/Traxvel_Records";

    /// Null when the resource is missing.
    static Traxvel_Records* Instance();

    std::vector<Traxvel_Recorder::ClipPtr> records;
};

}  // namespace Tarmavion
