#pragma once

#include <array>
#include <string>

#include "engine/core/random.h"
#include "procedural/city/kit/palette.h"
#include "procedural/city/kit/props.h"
#include "procedural/city/kit/shapes.h"

namespace Tarmavion::Content::City {

/// A kind of ground: how it looks, and how tyres grip on it.
enum class Surface { Asphalt, Paving, Grass, Gravel, Sand };
inline constexpr size_t SurfaceCount = 5;

/// The patterns of assets/shaders/facade.glsl, in its order.
enum class Windows { Sash, Tall, Wide, Ribbon, Curtain, GreenCurtain, Piers, Shop, Ribs, Shutter };

/// How a wall is divided. Lengths are metres.
struct Facade {
    Color color;
    Windows windows = Windows::Sash;
    float bay = 3.0f;
    float storey = 3.2f;
};

/// A piece of the city in its own axes, sorted by how each part is drawn and hit.
struct Model {
    struct Obstacle {
        Plot plot;
        float bottom;
        float top;
    };
    struct PlacedProp {
        Prop prop;
        Vec3 position;
        float heading;
        float scale;
        bool solid = true;  ///< off where no car can reach it
    };
    struct Sign {
        std::string text;
        Vec3 center;
        float heading;  ///< the way it faces
        float height;   ///< of the line of text, metres
        Color color;
    };

    MeshBuilder body;      ///< seen from any distance
    MeshBuilder solid;     ///< likewise, and stops cars and walkers just where it is seen
    MeshBuilder facades;   ///< likewise, and filled by `Wall`
    MeshBuilder detail;    ///< seen from near by
    MeshBuilder markings;  ///< paint on the ground
    MeshBuilder water;
    MeshBuilder barrier;  ///< unseen faces that stop cars and walkers, which the drone flies past
    MeshBuilder fence;    ///< unseen faces that stop everything, the drone and views too
    std::array<MeshBuilder, SurfaceCount> grounds;
    /// What stands in for `grounds` from afar, in coarser tiles; left empty, they show at every
    /// distance.
    std::array<MeshBuilder, SurfaceCount> farGrounds;
    std::vector<Obstacle> obstacles;
    /// Boxes wholly inside closed, opaque walls and roofs, which hide what stands behind them.
    std::vector<Obstacle> occluders;
    std::vector<PlacedProp> props;
    std::vector<Sign> signs;

    /// For faces that are both seen and driven on.
    MeshBuilder& Ground(Surface surface, Color color);
    /// A wall with whole bays and storeys, seen from the left of the way from `from` to `to`.
    void Wall(Vec2 from, Vec2 to, float bottom, float top, const Facade& facade);
    void Walls(const Outline& outline, float bottom, float top, const Facade& facade);
    /// An unseen box that stops cars.
    void Obstruct(Vec2 center, Vec2 size, float top, float heading = 0.0f);
    /// A box that the walls and roof built round it hide from every side.
    void Occlude(Vec2 center, Vec2 size, float bottom, float top);
    /// A box on the ground that is seen and stops cars.
    void Block(Vec2 center, Vec2 size, float top, Color color);
    void Place(Prop prop, Vec3 position, float heading = 0.0f, float scale = 1.0f);
    void Write(std::string text, Vec3 center, float heading, float height,
               Color color = Palette::White);
    /// A board with a line of text on the side that faces `heading`.
    void Signboard(std::string text, Vec3 center, float heading, Vec2 size, Color color);
};

}  // namespace Tarmavion::Content::City
