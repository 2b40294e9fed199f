#pragma once

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"

namespace engine {
class MeshBuilder;
class Sheet;
}  // namespace engine

namespace Tarmavion::Content {

/// What a surface of a car is made of.
enum class Finish {
    Paint,
    ShadedPaint,  ///< the edges of panels and of their openings
    Glass,
    // These share the trim material.
    Void,
    Plastic,
    Black,
    Grey,
    Alloy,
    Chrome,
    White,
    Red,
    Amber,
    Blue,
    Lining,
    Headlining,
    // These become the lenses of lamps.
    HeadLamp,
    HighBeam,
    BrakeLamp,
    TailLamp,
    ReverseLamp,
    Indicator,
};

/// By its name in lower camel case.
void ReadSheet(const engine::Sheet& sheet, Finish& finish);

constexpr bool IsLens(Finish finish) {
    return finish >= Finish::HeadLamp;
}

/// The material slots of every panel.
enum PanelSlot { PaintSlot, TrimSlot, GlassSlot };

/// The vertex colour that gives this finish: with the trim material, its alpha is the gloss.
engine::Color FinishColor(Finish finish);
/// Sets the slot and the colour of the shapes that follow.
engine::MeshBuilder& Use(engine::MeshBuilder& mesh, Finish finish);

const engine::MaterialPtr& TrimMaterial();

}  // namespace Tarmavion::Content
