/*
 * Turns a finish named in a sheet into the material slot and vertex colour with which shapes are
 * built. ReadSheet yields the value, Use applies it to a mesh builder, and TrimMaterial supplies
 * the material that the trim colours are meant for. The order of the enum matters to both the
 * reading and the choice of slot.
 */
#include "procedural/cars/body/finish.h"

#include "engine/core/sheet.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"

namespace Tarmavion::Content {

using namespace engine;

void ReadSheet(const Sheet& sheet, Finish& finish) {
    // These words stand in the order of Finish; a new finish must take the same place in both
    // lists.
    finish = sheet.OneOf<Finish>({"paint",    "shadedPaint", "glass",     "void",     "plastic",
                                  "black",    "grey",        "alloy",     "chrome",   "white",
                                  "red",      "amber",       "blue",      "lining",   "headlining",
                                  "headLamp", "highBeam",    "brakeLamp", "tailLamp", "reverseLamp",
                                  "indicator"});
}

Color FinishColor(Finish finish) {
    switch (finish) {
        case Finish::ShadedPaint: return Color::Hex(0x707070);
        case Finish::Void: return Color::Hex(0x0B0B0D, 0.0f);
        case Finish::Plastic: return Color::Hex(0x2A2C30, 0.35f);
        case Finish::Black: return Color::Hex(0x131315, 0.82f);
        case Finish::Grey: return Color::Hex(0x5A5E66, 0.45f);
        case Finish::Alloy: return Color::Hex(0xB4B8BF, 0.6f);
        case Finish::Chrome: return Color::Hex(0xF0F3F7, 0.85f);
        case Finish::White: return Color::Hex(0xF4F4F0, 0.2f);
        case Finish::Red: return Color::Hex(0x9A1218, 0.6f);
        case Finish::Amber: return Color::Hex(0xE88A1A, 0.5f);
        case Finish::Blue: return Color::Hex(0x1F57B0, 0.3f);
        case Finish::Lining: return Color::Hex(0x4A4D54, 0.0f);
        case Finish::Headlining: return Color::Hex(0x9A9BA0, 0.0f);
        // Paint, glass and the lenses end up here, with no tint of their own.
        default: return Colors::White;
    }
}

MeshBuilder& Use(MeshBuilder& mesh, Finish finish) {
    // Relies on the two paints being first in the enum. Lenses go into the paint slot too.
    const bool painted = finish <= Finish::ShadedPaint || IsLens(finish);
    const PanelSlot slot = painted ? PaintSlot : finish == Finish::Glass ? GlassSlot : TrimSlot;
    return mesh.Slot(slot).Paint(FinishColor(finish));
}

const MaterialPtr& TrimMaterial() {
    // Built on the first call and shared from then on, so changing it changes every user.
    static const MaterialPtr trim = [] {
        MaterialPtr material = Material::Lit(Colors::White, 0.95f, 0.8f);
        material->name = "Car Trim";
        material->keywords.Enable("_SMOOTHNESS_IN_ALPHA");
        return material;
    }();
    return trim;
}

}  // namespace Tarmavion::Content
