/*
 * Shapes a text, sets it in the label's box and draws it as up to three layers of glyphs and
 * sprites: shadow, outline, face. A new text only raises a flag; the shaping waits until a size,
 * the plain text, the block or the mesh is asked for. All of these pass through one check, which
 * also notices changed style fields.
 */
#include "engine/ui/text/label.h"

#include "engine/ui/graphics/atlas.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/text/text_block.h"

namespace engine::ui {
namespace {

constexpr float OutlineEms = 0.25f;  ///< at an outline width of 1
constexpr Vec2 ShadowOffsetEms{0.0f, -0.04f};

/// One pass over all glyphs, so that no outline or shadow lies on a neighbouring letter.
struct Layer {
    Color color;
    bool takesMarkupColor = false;
    float grow = 0.0f;  ///< ems, like the next two
    float softness = 0.0f;
    Vec2 offset{0.0f};
};

void AddPiece(ShapeMesh& mesh, const Layer& layer, const TextBlock::Piece& piece, Vec2 origin,
              float em) {
    AtlasCell::Pen pen{layer.color, layer.grow * em, layer.softness * em};
    // A tag's alpha fades all the layers, but its hue reaches only the face: a red word at half
    // alpha keeps the outline's own colour, at half strength.
    if (const std::optional<Color>& own = piece.markup.color) {
        pen.color = (layer.takesMarkupColor ? *own : layer.color).WithAlpha(layer.color.a * own->a);
    }
    origin += layer.offset * em;
    Atlas& atlas = Atlas::Shared();
    if (piece.sprite) {
        // Scales the picture to one em in height: 64 by 32 at an em of 16 is drawn at 0.5, so 32
        // by 16.
        atlas.Picture(piece.sprite).AddTo(mesh, origin, em / piece.sprite->Size().y, pen);
    } else if (piece.font) {
        atlas.Glyph(*piece.font, piece.glyph.id).AddTo(mesh, origin, em, pen);
    }
}

void AddLayer(ShapeMesh& mesh, const TextBlock& block, const Layer& layer) {
    block.VisitPieces([&](const TextBlock::Piece& piece, Vec2 origin, float em) {
        AddPiece(mesh, layer, piece, origin, em);
    });
}

}  // namespace

Label::Label() : block(std::make_unique<TextBlock>()) {}

Label::~Label() = default;

void Label::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    textChanged = true;
    MarkDirty();
}

TextBlock& Label::Shaped() {
    // The exchange stands first so that the flag is cleared whichever of the two causes the
    // shaping.
    if (std::exchange(textChanged, false) || block->Style() != *this) {
        block->Shape(text, *this, EmScale());
    }
    return *block;
}

std::string Label::PlainText() {
    return Shaped().PlainText();
}

float Label::PreferredWidth() {
    return Shaped().NaturalWidth();
}

float Label::PreferredHeightAt(float width) {
    return Shaped().HeightAt(width);
}

const TextBlock& Label::Block() {
    Shaped().Fit(GetBox().LocalRect());
    return *block;
}

void Label::BuildMesh(ShapeMesh& mesh, const Rect&) {
    builtStyle = *this;
    const TextBlock& set = Block();
    const auto faded = [&](Color under) { return under.WithAlpha(under.a * color.a); };
    const float rim = outlineWidth * OutlineEms;
    // Layers go in from back to front. The shadow grows by the rim too, or a wide outline would
    // hide it.
    if (shadowColor.a > 0.0f) {
        AddLayer(mesh, set, {faded(shadowColor), false, rim + 0.03f, 0.16f, ShadowOffsetEms});
    }
    if (rim > 0.0f) AddLayer(mesh, set, {faded(outlineColor), false, rim});
    AddLayer(mesh, set, {color, true});
}

}  // namespace engine::ui
