/*
 * Keeps the run's layer names in an array indexed by layer number.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/per_run.h"

namespace engine::Layers {
namespace {

struct LayerNames {
    LayerNames() {
        names[Default] = "Default";
        names[IgnoreRaycast] = "Ignore Raycast";
        names[Ui] = "UI";
    }
    std::array<std::string, Count> names;
};

}  // namespace

int Named(std::string_view name) {
    const auto& names = PerRun<LayerNames>().names;
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, at the outset layer 1.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void SetName(int layer, std::string_view name) {
    // Throws std::out_of_range for a layer outside 0 to 31.
    PerRun<LayerNames>().names.at(layer) = name;
}

}  // namespace engine::Layers
