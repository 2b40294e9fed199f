#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/dev/proving_ground/proving_ground.h"
#include "engine/physics/physic_material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/static_batch.h"

namespace Tarmavion::Content::ProvingGround {

namespace Paints {
inline constexpr engine::Color White = engine::Color::Hex(0xE9E9E4);
inline constexpr engine::Color Yellow = engine::Color::Hex(0xF2B63C);
inline constexpr engine::Color Red = engine::Color::Hex(0xC8372D);
inline constexpr engine::Color Green = engine::Color::Hex(0x3FA568);
inline constexpr engine::Color Blue = engine::Color::Hex(0x2F74C8);
inline constexpr engine::Color Charcoal = engine::Color::Hex(0x2B2E34);
inline constexpr engine::Color Concrete = engine::Color::Hex(0xB4B2AB);
inline constexpr engine::Color Steel = engine::Color::Hex(0x7F8792);
}  // namespace Paints

/// A kind of ground: its name in the ground table, and how it is laid.
struct Ground {
    const char* name;
    engine::Color color;
    float height;  ///< metres; what lies on top is higher

    engine::PhysicMaterialPtr Material() const;
};

inline constexpr Ground AsphaltGround{"Asphalt", engine::Color::Hex(0x5B5D62), 0.0f};
inline constexpr Ground SandGround{"Sand", engine::Color::Hex(0xDCC48E), -0.01f};
inline constexpr Ground GrassGround{"Grass", engine::Color::Hex(0x6F9A4C), -0.03f};

/// The proving ground under construction. What never moves is gathered into a few meshes.
class Site {
public:
    explicit Site(engine::Object& top);

    engine::Object& top;
    engine::Object& scenery;

    /// Level ground, to be seen and driven on.
    void Lay(std::string name, const Ground& ground, const engine::Rect& area);
    /// The same, unseen.
    static void Support(engine::Object& object, const Ground& ground, const engine::Rect& area);
    /// Ground of any shape, in world space and coloured by its vertices, to be seen.
    void Cover(const engine::MeshBuilder& surface, const Ground& ground);
    /// Paint on the asphalt, in world space.
    void Mark(const engine::MeshBuilder& paint);
    void MarkLine(engine::Vec3 from, engine::Vec3 to, float width, engine::Color color);
    void MarkRing(engine::Vec3 center, float radius, float width, engine::Color color);
    /// Something to look at, coloured by its vertices.
    void Place(const engine::Mesh& model, const engine::Mat4& placement = {});
    /// A box to look at and to hit.
    engine::Object& Block(std::string name, engine::Vec3 center, engine::Vec3 size,
                          engine::Color color, engine::Quat rotation = {});
    /// A board that is read by whoever drives along +z.
    void Board(std::string_view text, engine::Vec3 center, engine::Vec2 size, engine::Color color);
    /// A board on two posts, high enough to drive under.
    void Gantry(std::string_view text, engine::Vec3 foot, float width, engine::Color color);
    /// A board on a post.
    void Signpost(std::string_view text, engine::Vec3 foot, float width, engine::Color color);

    /// A vehicle at the top of the scene. It is built at the origin, as its builder expects.
    engine::Object& AddVehicle(std::string name, const engine::Pose& pose,
                               const std::function<void(engine::Object&)>& build);

    /// Makes the renderers.
    void Finish();

    /// For what moves: lit, and coloured by its vertices.
    static const engine::MaterialPtr& Painted();

private:
    engine::StaticBatch flat{256.0f};
    engine::StaticBatch upright{128.0f};
};

// The areas, each in a file of its own.
void BuildStraight(Site& site);
void BuildApron(Site& site);
void BuildCrashRigs(Site& site);
void BuildRoughGround(Site& site);
void BuildPark(Site& site);
void BuildLandscape(Site& site);

}  // namespace Tarmavion::Content::ProvingGround
