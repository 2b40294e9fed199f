#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// A set of layers, one bit each.
using LayerMask = std::uint32_t;

/// The 32 layers by which cameras, queries and collisions tell objects apart.
namespace Layers {

inline constexpr int Count = 32;
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Ui = 5;
inline constexpr LayerMask All = ~LayerMask{0};

/// Empty for a number that is no layer.
constexpr LayerMask Mask(int layer) {
    return layer >= 0 && layer < Count ? LayerMask{1} << layer : 0;
}
constexpr bool Contains(LayerMask mask, int layer) {
    return (mask & Mask(layer)) != 0;
}

/// -1 when no layer has the name.
int Named(std::string_view name);
void SetName(int layer, std::string_view name);

}  // namespace Layers

}  // namespace engine
