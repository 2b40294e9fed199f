/*
 * Turns a canvas's visible graphics into screen-space vertices and draw calls. `Draw` first
 * describes each graphic as an entry, then compares the list with the one last built, and only a
 * difference leads to a rebuild. Neighbours with the same material, texture and clip share a call,
 * and the given order is kept throughout because later shapes cover earlier ones. The calls point
 * at this object's own mesh, so it must stay alive and in place until they are drawn.
 */
#include "engine/ui/canvas_batcher.h"

#include "engine/render/material.h"
#include "engine/ui/graphics/atlas.h"
#include "engine/ui/graphics/graphic.h"

namespace engine::ui {
namespace {

// Half of one step in eight bits: an alpha below it would round to zero.
constexpr float Invisible = 0.5f / 255.0f;

MaterialPtr MakeMaterial(bool roundMask) {
    MaterialPtr material = Material::Create("Ui");
    material->SetTexture("_Atlas", Atlas::Shared().GetTexture());
    material->keywords.Set("ROUND_MASK", roundMask);
    return material;
}

/// A software renderer pays for the atlas on every pixel, so a large plain shape is worth a call
/// of its own.
bool IsLargeAndPlain(const ShapeMesh& shape, const glm::mat3x2& toScreen) {
    constexpr float LargePixels = 100'000.0f;
    Vec2 min(Infinity);
    Vec2 max(-Infinity);
    for (const ShapeVertex& vertex : shape.vertices) {
        // One vertex with a field edge is enough to rule out the plain material.
        if (vertex.edge.range > 0.0f) return false;
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    // The area is in the shape's units, and the squared length of the x axis turns it into pixels,
    // taking the scale as equal both ways. At scale 2, 200 by 130 units count as 104,000 pixels
    // and pass.
    return (max.x - min.x) * (max.y - min.y) * LengthSquared(toScreen[0]) > LargePixels;
}

/// Null stands for the overlay's plain material.
const Material* OwnMaterial(const ShapeMesh& shape, const glm::mat3x2& toScreen,
                            const ScreenClip& clip) {
    // Made on first use and shared by all batchers, so the raw pointers returned here stay valid
    // between frames.
    static const MaterialPtr unmasked = MakeMaterial(false);
    static const MaterialPtr roundMasked = MakeMaterial(true);
    // Comes before the size test, since the plain material doesn't round corners, however large
    // the shape is.
    if (clip.radius > 0.0f) return roundMasked.get();
    return IsLargeAndPlain(shape, toScreen) ? nullptr : unmasked.get();
}

/// How steeply coverage rises with the field: over one pixel, or over the blur where that is more.
/// It never gets so flat that the field's far end shows as a box.
float Sharpness(const FieldEdge& edge, float pixelsPerUnit) {
    if (edge.range <= 0.0f) return 0.0f;
    // For a range of 8 at 2 pixels per unit, a sharp edge gives 8 / 0.5 = 16 and a softness of 4
    // gives 8 / 4 = 2. At level 0.5 the result never falls below 1.
    return std::max(edge.range / std::max(1.0f / pixelsPerUnit, edge.softness), 0.5f / edge.level);
}

/// Spares a long list its rows out of view. The margin is for what reaches past its box.
bool IsFarOutside(const ShownGraphic& shown) {
    constexpr float Margin = 300.0f;  // pixels
    const Rect rect = shown.graphic->GetBox().ScreenRect();
    // A negative inset grows the rectangle.
    return !Insets(-Margin).Shrink(rect).Overlaps(shown.clip.bounds);
}

}  // namespace

void CanvasBatcher::Draw(std::span<const ShownGraphic> shown, std::uint64_t layer,
                         std::vector<OverlayBatch>& batches) {
    const std::uint32_t atlasBefore = Atlas::Shared().Generation();
    Describe(shown);
    // Fetching meshes can change the atlas midway, leaving shapes from before and after the change
    // in one list, so the whole list is described again.
    if (Atlas::Shared().Generation() != atlasBefore) Describe(shown);
    if (entries != builtEntries) {
        Rebuild();
        // The replaced list becomes the scratch space of the next frame and keeps its memory.
        std::swap(entries, builtEntries);
    }
    for (OverlayBatch& call : calls) call.layer = layer;
    batches.insert(batches.end(), calls.begin(), calls.end());
}

void CanvasBatcher::Describe(std::span<const ShownGraphic> shown) {
    entries.clear();
    for (const ShownGraphic& item : shown) {
        Graphic& graphic = *item.graphic;
        Color tint = graphic.Tint();
        tint.a *= item.alpha;
        // Skipped before the mesh is asked for, so hidden graphics cost no mesh work.
        if (tint.a < Invisible || IsFarOutside(item)) continue;
        const ShapeMesh& shape = graphic.CurrentMesh();
        if (shape.indices.empty()) continue;

        const Mat4& world = graphic.Owner().LocalToWorld();
        // The mesh version is part of the entry because a mesh may change while its address stays
        // the same. The matrix keeps the x axis, the y axis and the origin, and drops depth.
        entries.push_back({&shape, graphic.Id(), graphic.MeshVersion(), graphic.material,
                           glm::mat3x2(Vec2(world[0]), Vec2(world[1]), Vec2(world[3])), tint,
                           item.outline ? item.outline->color : Colors::Clear,
                           item.outline ? item.outline->width : 0.0f, item.clip});
    }
}

void CanvasBatcher::Rebuild() {
    mesh.vertices.clear();
    mesh.indices.clear();
    calls.clear();
    for (const Entry& entry : entries) {
        JoinOrStartBatch(entry);
        if (entry.outlineWidth > 0.0f) {
            // The outline is four flat copies of the shape, shifted diagonally and added first so
            // that the shape itself covers their middle. A quad with an outline thus takes 5 * 6 =
            // 30 indices.
            for (const Vec2& way : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)}) {
                AppendShape(entry, way * entry.outlineWidth, &entry.outlineColor);
            }
        }
        AppendShape(entry, Vec2(0.0f), nullptr);
        // Counted from the start of the call, so a graphic that joined an earlier call extends it.
        calls.back().indexCount = mesh.indices.size() - calls.back().firstIndex;
    }
    mesh.MarkChanged();
}

void CanvasBatcher::JoinOrStartBatch(const Entry& entry) {
    const OverlayBatch wanted{
        .mesh = &mesh,
        .firstIndex = static_cast<std::uint32_t>(mesh.indices.size()),
        .material = entry.material ? entry.material.get()
                                   : OwnMaterial(*entry.shape, entry.toScreen, entry.clip),
        .texture = entry.shape->texture.get(),
        .clip = entry.clip.bounds};
    const auto state = [](const OverlayBatch& b) {
        return std::tie(b.material, b.texture, b.clip);
    };
    // Looks only at the last call: states A, B, A make three calls, because joining the two A's
    // would draw one of them out of order.
    if (calls.empty() || state(calls.back()) != state(wanted)) calls.push_back(wanted);
}

void CanvasBatcher::AppendShape(const Entry& entry, Vec2 shift, const Color* flatColor) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const float pixelsPerUnit = Length(entry.toScreen[0]);
    const ScreenClip& clip = entry.clip;
    for (const ShapeVertex& vertex : entry.shape->vertices) {
        const Vec2 position = entry.toScreen * Vec3(vertex.position + shift, 1.0f);
        // An outline ignores the tint's colour but fades with its alpha: a full outline on a
        // vertex at 0.5 under a tint at 0.5 comes out at 0.25.
        const Color color = flatColor
                                ? flatColor->WithAlpha(flatColor->a * vertex.color.a * entry.tint.a)
                                : vertex.color * entry.tint;
        // The last vector places the vertex from the clip's centre, beside the half size less the
        // radius: 200 by 100 with radius 20 gives 80 and 30.
        mesh.vertices.push_back(
            {position, vertex.uv, color,
             Vec4(Sharpness(vertex.edge, pixelsPerUnit), vertex.edge.level, clip.radius, 0.0f),
             Vec4(position - clip.rounded.Center(), clip.rounded.Size() * 0.5f - clip.radius)});
    }
    // Indices count from the shape's own first vertex, so after a quad the next shape's index 0
    // becomes 4.
    for (const std::uint32_t index : entry.shape->indices) mesh.indices.push_back(first + index);
}

}  // namespace engine::ui
