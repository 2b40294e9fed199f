/*
 * Sorts the parts of a piece of the city into meshes and lists by how they are drawn and hit. Most
 * methods just append to one of these, while Block and Signboard combine several. Nothing is
 * checked for overlaps or duplicates.
 */
#include "procedural/city/kit/model.h"

#include "procedural/city/kit/materials.h"

namespace Tarmavion::Content::City {

using namespace engine;

MeshBuilder& Model::Ground(Surface surface, Color color) {
    return grounds[static_cast<size_t>(surface)].Paint(color);
}

void Model::Wall(Vec2 from, Vec2 to, float bottom, float top, const Facade& facade) {
    // Rounds to whole cells and stretches them to fit: 10 m with bays of 3 gives 3 bays of 3.33.
    // The minimum of 1 keeps a narrow wall from having none.
    const Vec2 cells = glm::max(
        glm::round(Vec2(Distance(from, to) / facade.bay, (top - bottom) / facade.storey)), 1.0f);
    // The shader varies windows by their number, so each wall starts from a number of its own.
    const Vec2 first(std::floor(Repeat(from.x * 7.3f + to.y * 3.1f + top * 5.7f, 64.0f)), 0.0f);
    // The alpha carries the number of the window pattern, so the facade colour's own alpha is
    // lost.
    facades.Paint(facade.color.WithAlpha(static_cast<float>(facade.windows) / 255.0f));
    facades.Quad(AtHeight(to, bottom), AtHeight(to, top), AtHeight(from, top),
                 AtHeight(from, bottom), first, first + cells);
}

void Model::Walls(const Outline& outline, float bottom, float top, const Facade& facade) {
    for (size_t i = 0; i < outline.size(); ++i) {
        Wall(outline[i], outline[(i + 1) % outline.size()], bottom, top, facade);
    }
}

void Model::Obstruct(Vec2 center, Vec2 size, float top, float heading) {
    obstacles.push_back({{center, size, heading}, 0.0f, top});
}

void Model::Occlude(Vec2 center, Vec2 size, float bottom, float top) {
    // An occluder has no heading here, so it suits only boxes along the model's axes.
    occluders.push_back({{center, size}, bottom, top});
}

void Model::Block(Vec2 center, Vec2 size, float top, Color color) {
    Prism(body.Paint(color), Rectangle(size, center), 0.0f, top);
    Obstruct(center, size, top);
    Occlude(center, size, 0.0f, top);
}

void Model::Place(Prop prop, Vec3 position, float heading, float scale) {
    props.push_back({prop, position, heading, scale});
}

void Model::Write(std::string text, Vec3 center, float heading, float height, Color color) {
    signs.push_back({std::move(text), center, heading, height, color});
}

void Model::Signboard(std::string text, Vec3 center, float heading, Vec2 size, Color color) {
    constexpr float thickness = 0.2f;
    detail.Push(center, Euler(0, heading, 0)).Paint(color).Box({}, {size, thickness}).Pop();
    // The text lies 0.02 in front of the board. Its height is limited by both sides: a board of 5
    // by 1.4 allows min(1.26, 0.78) = 0.78, so there the width decides.
    Write(std::move(text), center + AtHeight(DirectionOf(heading) * (thickness / 2 + 0.02f), 0),
          heading, std::min(size.y * 0.9f, size.x * 0.94f / SignAtlas::Aspect));
}

}  // namespace Tarmavion::Content::City
