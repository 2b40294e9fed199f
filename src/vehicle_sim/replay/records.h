#pragma once

#include <vector>

#include "vehicle_sim/core/settings_asset.h"
#include "vehicle_sim/replay/recorder.h"

namespace Tarmavion {

/// The drives recorded in this run. They are never written to storage.
struct Traxvel_Records : SettingsAsset<Traxvel_Records> {
    static constexpr const char* ResourcePath = "Traxvel Assets/Traxvel_Records";

    std::vector<Traxvel_Recorder::ClipPtr> records;
};

}  // namespace Tarmavion
