/*
 * Turns simple requests for ground, paint, boxes and signs into batched meshes and colliders.
 * Level, painted and shaped surfaces collect in one batch and standing things in another; nothing
 * in either gets a renderer until Finish. Colliders, labels and vehicles are made at once as
 * objects. Surfaces handed to Cover and Mark must already be in world space, because shade and
 * texture are worked out from position.
 */
#include "content/dev/proving_ground/site.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/text/world_label.h"
#include "localization/untranslated_text.h"
#include "procedural/cars/ground_material.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

constexpr float grainSize = 7.0f;  // metres that one repeat of the ground's texture covers
constexpr float tileSize = 40.0f;  // metres between the vertices that shade level ground
constexpr float gantryClearance = 5.0f;

/// Speckles over soft blotches, which repeat without a seam.
TexturePtr MakeGrain() {
    Random random(7);
    return Texture::Generate(256, 256, [&](Vec2 uv) {
        const auto blotch = [&](float du, float dv) {
            return Noise((uv.x + du) * 9.0f + 20.0f, (uv.y + dv) * 9.0f + 20.0f);
        };
        // Blends the pattern with copies of itself shifted by one repeat. At u = 1 only the
        // shifted copy counts, and it reads the noise at the same place as u = 0 does, so the
        // edges meet.
        const float soft = Lerp(Lerp(blotch(0, 0), blotch(-1, 0), uv.x),
                                Lerp(blotch(0, -1), blotch(-1, -1), uv.x), uv.y);
        return Colors::White.Shaded(0.8f + 0.12f * soft + 0.12f * random.Value());
    });
}

// The offsets in use are -1 for grass, 0 for other ground and 1 for paint, in order from back to
// front. Paint passes no texture.
MaterialPtr Matt(TexturePtr texture, float depthOffset) {
    MaterialPtr material = Material::Lit(Colors::White, 0.05f);
    if (texture) material->SetTexture("_MainTex", std::move(texture));
    material->SetDepthOffset(depthOffset);
    return material;
}

/// Grass lies under everything, and is pushed back so that it never shows through from afar.
const MaterialPtr& MaterialOf(const Ground& ground) {
    static const TexturePtr grain = MakeGrain();
    static const MaterialPtr under = Matt(grain, -1.0f), over = Matt(grain, 0.0f);
    // The choice goes by height alone, compared exactly, so another ground at the grass's height
    // would be pushed back as well.
    return ground.height == GrassGround.height ? under : over;
}

}  // namespace

PhysicMaterialPtr Ground::Material() const {
    return GroundMaterial(name);
}

Site::Site(Object& top) : top(top), scenery(top.AddChild("Scenery")) {
    scenery.Add<QRX::Localization::UntranslatedText>();
}

const MaterialPtr& Site::Painted() {
    static const MaterialPtr material = Material::Lit(Colors::White);
    return material;
}

void Site::Lay(std::string name, const Ground& ground, const Rect& area) {
    Support(scenery.AddChild(std::move(name)), ground, area);

    // Rounds the number of tiles up and shrinks them to fit: 32 by 65 m becomes one by two tiles
    // of 32 by 32.5 m. One large quad would have shades at its four corners only.
    const Vec2 counts = glm::ceil(area.Size() / tileSize), tile = area.Size() / counts;
    for (int row = 0; row < counts.y; ++row) {
        MeshBuilder strip;
        for (int column = 0; column < counts.x; ++column) {
            const Vec2 middle = area.Min() + tile * (Vec2(column, row) + 0.5f);
            strip.Paint(ground.color).Plane({middle.x, ground.height, middle.y}, tile);
        }
        Cover(strip, ground);
    }
}

void Site::Support(Object& object, const Ground& ground, const Rect& area) {
    constexpr float depth = 2.0f;
    // The box is centred half its depth down so that its top is exactly at the ground's height: -1
    // for asphalt.
    object.SetLocalPosition({area.Center().x, ground.height - depth / 2.0f, area.Center().y});
    object.Add<BoxCollider>(Vec3(area.width, depth, area.height)).SetMaterial(ground.Material());
}

void Site::Cover(const MeshBuilder& surface, const Ground& ground) {
    // Works on a copy, since callers may still need their surface; Pave builds its collider from
    // it afterwards.
    MeshBuilder weathered = surface;
    weathered.Edit([](Vertex& vertex) {
        const Vec2 at(vertex.position.x, vertex.position.z);
        // Noise is read by world position, so pieces that share an edge get the same shade there.
        // Adding 50 keeps the coordinate positive: x = -600 gives about 41.
        const float shade = 0.84f + 0.3f * Noise(at.x / 67.0f + 50.0f, at.y / 67.0f + 50.0f);
        vertex.uv = at / grainSize;
        vertex.color = vertex.color.ToColor().Shaded(shade);
    });
    flat.Add(*weathered.Build(), MaterialOf(ground));
}

void Site::Mark(const MeshBuilder& paint) {
    static const MaterialPtr material = Matt(nullptr, 1.0f);
    // The lift of 4 mm and the depth offset keep paint from flickering against asphalt at height
    // 0. Ground laid higher than that would cover it.
    flat.Add(*paint.Build(), material, Compose({0.0f, 0.004f, 0.0f}, Quat()));
}

// The plane is centred between the ends and turned so that its length lies along the line. The
// ends must differ, or there is no direction to turn to.
void Site::MarkLine(Vec3 from, Vec3 to, float width, Color color) {
    Mark(MeshBuilder()
             .Paint(color)
             .Push((from + to) / 2.0f, LookRotation(to - from))
             .Plane({}, {width, Distance(from, to)}));
}

void Site::MarkRing(Vec3 center, float radius, float width, Color color) {
    const std::array profile{Vec2(radius + width / 2.0f, 0.0f), Vec2(radius - width / 2.0f, 0.0f)};
    Mark(MeshBuilder().Paint(color).Push(center).Lathe(profile, 96));
}

void Site::Place(const Mesh& model, const Mat4& placement) {
    upright.Add(model, Painted(), placement);
}

Object& Site::Block(std::string name, Vec3 center, Vec3 size, Color color, Quat rotation) {
    // The drawn box goes into the batch and only the collider belongs to the returned object, so
    // moving that object later leaves the picture behind.
    Place(*MeshBuilder().Paint(color).Box({}, size).Build(), Compose(center, rotation));
    Object& block = scenery.AddChild(std::move(name), center, rotation);
    block.Add<BoxCollider>(size);
    return block;
}

void Site::Board(std::string_view text, Vec3 center, Vec2 size, Color color) {
    Place(*MeshBuilder().Paint(color).Box(center, {size, 0.3f}).Build());

    // The board is 0.3 thick, so its front is 0.15 from the centre and the text floats 0.05 before
    // it.
    auto& label = scenery.AddChild("Sign", center + Axis::Back * 0.2f).Add<ui::WorldLabel>();
    label.GetBox().SetSize(size);
    label.SetText(text);
    label.font = ui::FontFace::Heavy;
    label.fontSize = size.y * 6.0f;
    label.align = ui::Anchor::Center;
    label.wrap = false;
    label.color =
        color == Paints::Yellow || color == Paints::White ? Paints::Charcoal : Paints::White;
    label.GetRenderer().maxDrawDistance = 250.0f;
}

void Site::Gantry(std::string_view text, Vec3 foot, float width, Color color) {
    constexpr float boardHeight = 1.7f, height = gantryClearance + boardHeight;
    for (const float side : {-0.5f, 0.5f}) {
        // The posts stand half their thickness outside the width, so the whole width stays free
        // between them: for 14 m they are centred at 7.25 on either side.
        Block("Gantry Post", foot + Vec3(side * (width + 0.5f), height / 2.0f, 0.0f),
              {0.5f, height, 0.5f}, Paints::Steel);
    }
    // Centred at 5.85, the board spans 5.0 to 6.7, which leaves the clearance below it.
    Board(text, foot + Axis::Up * (height - boardHeight / 2.0f), {width, boardHeight}, color);
}

void Site::Signpost(std::string_view text, Vec3 foot, float width, Color color) {
    // Post and board are only drawn; unlike a gantry's posts, they stop nobody. The post ends at
    // 2.0, just inside the board, which begins at 1.95.
    Place(*MeshBuilder().Paint(Paints::Steel).Box(foot + Axis::Up, {0.14f, 2.0f, 0.14f}).Build());
    Board(text, foot + Axis::Up * 2.6f, {width, 1.3f}, color);
}

Object& Site::AddVehicle(std::string name, const Pose& pose,
                         const std::function<void(Object&)>& build) {
    Object& vehicle = top.AddChild(std::move(name));
    // Must come before the pose is set, because the builder works at the origin.
    build(vehicle);
    vehicle.SetLocalPose(pose);
    return vehicle;
}

void Site::Finish() {
    // Covered ground and paint cast no shadows; things added with Place keep the renderer's own
    // setting.
    for (MeshRenderer* ground : flat.Build(scenery)) ground->shadowCasting = ShadowCasting::Off;
    upright.Build(scenery);
}

}  // namespace Tarmavion::Content::ProvingGround
