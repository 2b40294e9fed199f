#pragma once

#include <optional>
#include <string>

#include "procedural/city/plan/outline.h"

namespace engine {
class Sheet;
}

namespace Tarmavion::Content::City {

/// What runs down the middle of a road.
enum class Median { Dashes, Lines, Trees, Barrier, OneWay };

/// A road's cross-section, from the middle outward. Lengths are metres.
struct RoadKind {
    static constexpr float LaneWidth = 3.6f;

    Median median = Median::Dashes;
    float medianWidth = 0.0f;
    int lanes = 1;  ///< on each side
    float shoulder = 0.4f;
    bool parking = false;  ///< cars stand on the shoulder
    int rank = 0;          ///< a road keeps its markings where it meets one of lower rank

    float LaneMiddle(int lane) const { return medianWidth / 2 + (lane + 0.5f) * LaneWidth; }
    float LanesEdge() const { return medianWidth / 2 + lanes * LaneWidth; }
    float HalfWidth() const { return LanesEdge() + shoulder; }
};

struct Road {
    std::string id;
    RoadKind kind;
    Path path;
};

/// What fills the land between roads.
enum class LandUse {
    OldTown,
    Downtown,
    Apartments,
    Suburb,
    Industry,
    Park,
    Square,
    Forest,
    Pit,
    Tarmac,
    Dirt,
    Quay,
    River,
    Outskirts,
};

/// Gives its use to the blocks whose middles lie in it, unless an earlier district has.
struct District {
    std::string id;
    LandUse use = LandUse::Forest;
    engine::Rect area;
};

/// What can be built on a place.
enum class Feature {
    Monument,
    Cathedral,
    Market,
    Gardens,
    Walk,
    Hill,
    Lighthouse,
    CarPark,
    PetrolStation,
    Garage,
    BuildingSite,
    ContainerYard,
    TankFarm,
    Dock,
    Quarry,
    DragStrip,
    TestLot,
    DriftPad,
    Paddock,
    Ramp,
    Gantry,
    Billboard,
};

/// A named plot. The block's own buildings and trees keep off it.
struct Place {
    std::string id;
    Plot plot;
    std::optional<Feature> feature;
    float height = 0.0f;  ///< metres, of a hill or a ramp
    std::string text;     ///< on its sign
};

/// The city as its plan file has it.
struct Plan {
    int seed = 0;
    float size = 0.0f;   ///< metres a side, about the origin
    float shore = 0.0f;  ///< outside the ring road, the sea lies south of this z
    Path river;          ///< passes through every block that is water
    std::vector<Road> roads;
    std::vector<District> districts;
    std::vector<Place> places;
    std::vector<Plot> spawnPoints;
    std::vector<std::string> shopNames;
    std::vector<std::string> firmNames;
};

/// Throws an `AssetError` that names the key of whatever does not fit.
void ReadSheet(const engine::Sheet& sheet, Plan& plan);

}  // namespace Tarmavion::Content::City
