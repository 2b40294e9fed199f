#pragma once

#include <array>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/render/render_fwd.h"

namespace Tarmavion::Content::City {

/// Things of which the city has many alike. Each stands on its origin and faces +z.
enum class Prop {
    Oak,
    Lime,
    Cherry,
    Pine,
    Palm,
    Bush,
    Flowers,
    Boulder,
    StreetLamp,
    Lantern,
    TrafficLight,
    GiveWaySign,
    Bench,
    BusShelter,
    RedParasol,
    TealParasol,
    Banner,
    Pallets,
    Tyres,
    Sailboat,
    RedHatchback,
    YellowHatchback,
    BlueSaloon,
    SilverSaloon,
    WhiteVan,
};

inline constexpr std::array ParkedCars{Prop::RedHatchback, Prop::YellowHatchback, Prop::BlueSaloon,
                                       Prop::SilverSaloon, Prop::WhiteVan};
inline constexpr std::array Parasols{Prop::RedParasol, Prop::TealParasol};
inline constexpr std::array GardenTrees{Prop::Oak, Prop::Oak, Prop::Lime, Prop::Lime, Prop::Cherry};

struct PropShape {
    engine::MeshPtr mesh;
    float drawDistance = 0.0f;  ///< metres
    /// What stops cars and walkers, fitted to what is drawn; none lets them through.
    std::vector<engine::Bounds> solid;
    /// What is left beyond the draw distance. It is always drawn, hidden inside `mesh`.
    engine::MeshPtr farMesh = nullptr;
    /// What stands in for `farMesh` farther still: a crown of a few faces.
    engine::MeshPtr card = nullptr;
};

const PropShape& ShapeOf(Prop prop);

}  // namespace Tarmavion::Content::City
