/*
 * Builds an image's mesh in stages: fit the picture into the box, add its body, tint it, add glow
 * and border, then cut away what the fill leaves out. The order decides what each stage touches,
 * as the gradient and the cut work on all vertices present by then. A body is a drawing from the
 * atlas, a sprite's own geometry, nine slices, or a plain or rounded rectangle.
 */
#include "engine/ui/graphics/image.h"

#include "engine/ui/graphics/atlas.h"
#include "engine/ui/graphics/sprite.h"

namespace engine::ui {
namespace {

/// Keeps the wedge from one angle to another, which is at most a half turn further clockwise.
void KeepWedge(ShapeMesh& mesh, Vec2 center, float from, float to) {
    // Each clip keeps the side its direction points to. From 0 to 90 degrees these are right and
    // up, which leaves the upper right quarter.
    mesh.Clip(center, Drawing::Polar(Vec2(0.0f), 1.0f, from + 90.0f));
    mesh.Clip(center, Drawing::Polar(Vec2(0.0f), 1.0f, to - 90.0f));
}

void KeepSector(ShapeMesh& mesh, Vec2 center, float from, float sweep) {
    if (sweep <= 180.0f) return KeepWedge(mesh, center, from, from + sweep);
    thread_local ShapeMesh rest;
    // Two half planes can't enclose more than a half turn, so a larger sector is made of two
    // wedges. For 270 degrees the copy keeps 180 to 270 and the mesh 0 to 180; the copy has to be
    // taken before the mesh is cut.
    rest = mesh;
    KeepWedge(rest, center, from + 180.0f, from + sweep);
    KeepWedge(mesh, center, from, from + 180.0f);
    mesh.Append(rest);
    rest.Clear();
}

}  // namespace

void Image::SetTexture(TexturePtr texture) {
    if (sprite && sprite->texture && sprite->texture == texture) return;
    sprite = texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
}

void Image::BuildMesh(ShapeMesh& mesh, const Rect& rect) {
    // Comes before the early returns, so that settings which draw nothing are on record too.
    built = *this;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Written this way round, the test also stops a fill amount that is not a number.
    if (fill != ImageFill::None && !(fillAmount > 0.0f)) return;

    Rect picture = PictureRect(rect);
    // A rounded bar keeps its round end instead of being cut off square.
    const bool shortens = !sprite && cornerRadius > 0.0f &&
                          (fill == ImageFill::Horizontal || fill == ImageFill::Vertical);
    if (shortens) picture = FilledPart(picture);

    AddBody(mesh, picture);
    // Comes before the glow and border of a plain box, which keep their own colours. The glow of a
    // drawing is part of the body and is tinted with it.
    if (gradientTint != Colors::White) ApplyGradient(mesh, picture);
    if (!sprite) {
        const auto faded = [&](Color trim) { return trim.WithAlpha(trim.a * color.a); };
        mesh.AddRoundedGlow(picture, cornerRadius, glowWidth, faded(glowColor));
        mesh.AddRoundedBorder(picture, cornerRadius, borderWidth, borderColor);
    }
    if (!shortens) ApplyFill(mesh, picture);
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!sprite || !(keepAspect || sprite->drawing)) return rect;
    const Vec2 own = sprite->Size();
    // A picture of 100 by 50 in a box of 60 by 60 is scaled by 0.6 to 60 by 30 and centred.
    // Drawings are fitted like this even without `keepAspect`, since `AddBody` scales them by
    // width alone.
    const Vec2 half = own * std::min(rect.width / own.x, rect.height / own.y) * 0.5f;
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

Rect Image::FilledPart(const Rect& rect) const {
    Vec2 size = rect.Size();
    size[fill == ImageFill::Vertical ? 1 : 0] *= Clamp01(fillAmount);
    // A quarter of a bar from 0 to 200 is 0 to 50, or 150 to 200 from the end.
    const Vec2 min = fillFromEnd ? rect.Max() - size : rect.Min();
    return Rect::FromMinMax(min, min + size);
}

void Image::AddBody(ShapeMesh& mesh, const Rect& rect) const {
    if (sprite && sprite->drawing) {
        const float scale = rect.width / sprite->Size().x;
        const AtlasCell cell = Atlas::Shared().Picture(sprite);
        if (glowWidth > 0.0f) {
            // Goes in ahead of the drawing, so that the drawing covers it.
            cell.AddTo(mesh, rect.Min(), scale, {glowColor, glowWidth * 0.4f, glowWidth});
        }
        return cell.AddTo(mesh, rect.Min(), scale, {color});
    }

    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    if (sprite) mesh.texture = sprite->texture;
    if (color.a <= 0.0f) return;
    if (sprite && useSpriteMesh && sprite->geometry) {
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vec2& at : sprite->geometry->vertices) {
            // The geometry is in shares of the sprite, so one number places a corner both in the
            // box and in the texture.
            mesh.AddVertex(rect.Min() + rect.Size() * at, color, uv.Min() + uv.Size() * at);
        }
        const std::vector<std::uint16_t>& corners = sprite->geometry->triangles;
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            mesh.AddTriangle(first + corners[i], first + corners[i + 1], first + corners[i + 2]);
        }
        return;
    }
    if (sprite && sliced && sprite->border != Insets()) return AddSlices(mesh, rect);
    if (cornerRadius <= 0.0f) return mesh.AddRect(rect, color, uv);

    mesh.AddRoundedRect(rect, cornerRadius, color);
    for (ShapeVertex& vertex : mesh.vertices) {
        // The mesh was empty before, so these are the rounded rectangle's vertices alone. The
        // clamp keeps any that lie outside the box from reading beyond the sprite's part of the
        // texture.
        const Vec2 share = glm::clamp((vertex.position - rect.Min()) / rect.Size(), 0.0f, 1.0f);
        vertex.uv = uv.Min() + uv.Size() * share;
    }
}

void Image::AddSlices(ShapeMesh& mesh, const Rect& rect) const {
    const Insets& border = sprite->border;
    const Rect& uv = sprite->uv;
    // Borders keep their size until the box is too small for both: 20 and 20 in a width of 30
    // shrink by 0.75 to 15 each, leaving no middle. The lower limit avoids dividing by zero when
    // there is no border.
    const Vec2 squeeze = glm::min(Vec2(1.0f), rect.Size() / glm::max(border.Total(), Vec2(1e-3f)));
    const Vec2 texel = uv.Size() / sprite->Size();
    const std::array cuts = {rect.Min(), rect.Min() + border.Low() * squeeze,
                             rect.Max() - border.High() * squeeze, rect.Max()};
    // Not squeezed, so a shrunken corner still shows its whole part of the texture.
    const std::array uvCuts = {uv.Min(), uv.Min() + border.Low() * texel,
                               uv.Max() - border.High() * texel, uv.Max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto slice = [&](const std::array<Vec2, 4>& at) {
                return Rect::FromMinMax({at[column].x, at[row].y},
                                        {at[column + 1].x, at[row + 1].y});
            };
            mesh.AddRect(slice(cuts), color, slice(uvCuts));
        }
    }
}

void Image::ApplyGradient(ShapeMesh& mesh, const Rect& rect) const {
    for (ShapeVertex& vertex : mesh.vertices) {
        const Vec2 share = (vertex.position - rect.Min()) / rect.Size();
        // With y up, the share is turned round so that a vertical gradient starts white at the
        // top.
        const float along = gradientAxis == Orientation::Horizontal ? share.x : 1.0f - share.y;
        vertex.color = vertex.color * Lerp(Colors::White, gradientTint, along);
    }
}

void Image::ApplyFill(ShapeMesh& mesh, const Rect& rect) const {
    if (fill == ImageFill::None || fillAmount >= 1.0f) return;
    if (fill == ImageFill::Radial) {
        const float sweep = fillAmount * 360.0f;
        // Angles run clockwise, so starting a sweep earlier makes the fill grow the other way: a
        // quarter from 0 covers 0 to 90, or -90 to 0 from the end.
        return KeepSector(mesh, rect.Center(), fillStartAngle - (fillFromEnd ? sweep : 0), sweep);
    }
    const Rect kept = FilledPart(rect);
    const Vec2 forward = fill == ImageFill::Vertical ? Vec2(0, 1) : Vec2(1, 0);
    // The cut goes through the inner edge of the kept part and faces back into it.
    mesh.Clip(fillFromEnd ? kept.Min() : kept.Max(), fillFromEnd ? forward : -forward);
}

}  // namespace engine::ui
