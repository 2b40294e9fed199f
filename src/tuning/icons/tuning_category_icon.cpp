/*
 * Picks a line pictogram for a body-kit slot from its type and part name, then strokes it into the
 * mesh. SetPart settles the type and the crossed-out state and marks the icon dirty when either
 * changes. BuildMesh reads that state and takes one of three routes: the inherited beacon, the
 * crossed-out box, or DrawPictogram, which hands the type and a shared LinePen to helpers for
 * related shapes. Coordinates are fractions of the box with y upwards, so the shapes stretch with
 * it.
 */
#include "tuning/icons/tuning_category_icon.h"

#include <array>
#include <utility>

#include "appearance/body_kit/part_name.h"
#include "tuning/icons/line_pen.h"

namespace Tarmavion {

using namespace engine;
using Type = TuningPartType;

namespace {

/// Part names that decide the pictogram whatever type the slot was given.
constexpr std::array<std::pair<std::string_view, Type>, 28> namedParts{{
    {"frontbump", Type::FrontBump},
    {"frontbumper", Type::FrontBump},
    {"rearbump", Type::RearBump},
    {"rearbumper", Type::RearBump},
    {"grill", Type::Grill},
    {"spoiler", Type::Spoiler},
    {"exhaust", Type::Exhaust},
    {"mirror", Type::Mirror},
    {"trunk", Type::Trunk},
    {"trunkbadge", Type::TrunkBadge},
    {"trunkbagde", Type::TrunkBadge},
    {"shild", Type::Shild},
    {"bonnet", Type::Bonnet},
    {"skirts", Type::Skirts},
    {"skirt", Type::Skirts},
    {"scoop", Type::Skoop},
    {"frontlight", Type::FrontTailLight},
    {"frontklight", Type::FrontTailLight},
    {"diffuser", Type::Diffuser},
    {"strobelight", Type::StrobeLight},
    {"spliter", Type::Spliter},
    {"fenders", Type::Fenders},
    {"antenna", Type::Antenna},
    {"roof", Type::Roof},
    {"doorhandle", Type::DoorHandle},
    {"taillight", Type::RearLight},
    {"rearlight", Type::RearLight},
    {"sgu", Type::Sgu},
}};

// Serves both as the fallback for types without a picture of their own and as the base of the
// skirts picture, so a change here shows in both. The wheels reach from y 0.24 to 0.44 and cross
// the sill line at 0.38.
void DrawCarSide(const LinePen& pen) {
    pen.Line(0.09f, 0.38f, 0.09f, 0.57f);
    pen.Line(0.09f, 0.57f, 0.28f, 0.62f);
    pen.Line(0.28f, 0.62f, 0.4f, 0.8f);
    pen.Line(0.4f, 0.8f, 0.67f, 0.8f);
    pen.Line(0.67f, 0.8f, 0.8f, 0.61f);
    pen.Line(0.8f, 0.61f, 0.91f, 0.57f);
    pen.Line(0.91f, 0.57f, 0.91f, 0.38f);
    pen.Line(0.09f, 0.38f, 0.91f, 0.38f);
    pen.Arc(0.29f, 0.34f, 0.1f, 0.1f, 0.0f, 360.0f);
    pen.Arc(0.73f, 0.34f, 0.1f, 0.1f, 0.0f, 360.0f);
}

void DrawBumper(const LinePen& pen, bool rear) {
    pen.Line(0.12f, 0.22f, 0.88f, 0.22f);
    pen.Line(0.12f, 0.22f, 0.12f, 0.61f);
    pen.Line(0.88f, 0.22f, 0.88f, 0.61f);
    pen.Line(0.12f, 0.61f, 0.25f, 0.8f);
    pen.Line(0.25f, 0.8f, 0.75f, 0.8f);
    pen.Line(0.75f, 0.8f, 0.88f, 0.61f);
    pen.Line(0.12f, 0.62f, 0.88f, 0.62f);
    pen.Line(0.2f, 0.34f, 0.8f, 0.34f);
    // Both bumpers share the outline above; a box in the middle marks the rear one and two short
    // side strokes mark the front one.
    if (rear) {
        pen.Box(0.39f, 0.43f, 0.61f, 0.56f);
    } else {
        pen.Line(0.21f, 0.5f, 0.35f, 0.5f);
        pen.Line(0.65f, 0.5f, 0.79f, 0.5f);
    }
}

void DrawShield(const LinePen& pen) {
    pen.Line(0.2f, 0.8f, 0.8f, 0.8f);
    pen.Line(0.8f, 0.8f, 0.74f, 0.38f);
    pen.Line(0.74f, 0.38f, 0.5f, 0.14f);
    pen.Line(0.5f, 0.14f, 0.26f, 0.38f);
    pen.Line(0.26f, 0.38f, 0.2f, 0.8f);
    pen.Line(0.35f, 0.54f, 0.47f, 0.42f);
    pen.Line(0.47f, 0.42f, 0.67f, 0.66f);
}

void DrawLamps(const LinePen& pen, Type type) {
    switch (type) {
        case Type::RearTailLight:
        case Type::RearLight:
            pen.Box(0.16f, 0.25f, 0.84f, 0.75f);
            pen.Line(0.3f, 0.25f, 0.3f, 0.75f);
            pen.Line(0.44f, 0.4f, 0.72f, 0.4f);
            pen.Line(0.44f, 0.6f, 0.72f, 0.6f);
            break;
        case Type::StrobeLight:
            pen.Box(0.16f, 0.3f, 0.42f, 0.67f);
            pen.Box(0.58f, 0.3f, 0.84f, 0.67f);
            pen.Line(0.02f, 0.5f, 0.08f, 0.5f);
            pen.Line(0.92f, 0.5f, 0.98f, 0.5f);
            pen.Line(0.27f, 0.8f, 0.27f, 0.93f);
            pen.Line(0.73f, 0.8f, 0.73f, 0.93f);
            pen.Line(0.27f, 0.07f, 0.27f, 0.19f);
            pen.Line(0.73f, 0.07f, 0.73f, 0.19f);
            break;
        default:  // the head lamps
            // Reached by HeadLightLeft, HeadLightRight and FrontTailLight, which DrawPictogram
            // sends here without a case of their own. A new lamp type sent here gets this picture
            // too until it has its own case.
            pen.Box(0.15f, 0.3f, 0.52f, 0.7f);
            // The strokes fan out to the right: they start at heights 0.3, 0.5 and 0.7 and end at
            // 0.24, 0.5 and 0.76.
            for (int k = 0; k < 3; ++k) {
                pen.Line(0.64f, 0.3f + 0.2f * k, 0.88f, 0.24f + 0.26f * k);
            }
            break;
    }
}

void DrawBody(const LinePen& pen, Type type) {
    switch (type) {
        case Type::Grill:
            pen.Box(0.15f, 0.25f, 0.85f, 0.75f);
            for (int k = 0; k < 4; ++k)
                pen.Line(0.29f + 0.14f * k, 0.34f, 0.29f + 0.14f * k, 0.66f);
            break;
        case Type::Spoiler:
            pen.Line(0.1f, 0.72f, 0.9f, 0.72f);
            pen.Line(0.1f, 0.72f, 0.1f, 0.59f);
            pen.Line(0.9f, 0.72f, 0.9f, 0.59f);
            pen.Line(0.32f, 0.72f, 0.32f, 0.3f);
            pen.Line(0.68f, 0.72f, 0.68f, 0.3f);
            pen.Line(0.15f, 0.25f, 0.85f, 0.25f);
            break;
        case Type::Exhaust:
            pen.Arc(0.3f, 0.52f, 0.2f, 0.22f, 0.0f, 360.0f);
            pen.Arc(0.73f, 0.52f, 0.2f, 0.22f, 0.0f, 360.0f);
            pen.Line(0.14f, 0.22f, 0.86f, 0.22f);
            break;
        case Type::Mirror:
            pen.Box(0.12f, 0.4f, 0.66f, 0.78f);
            pen.Line(0.66f, 0.46f, 0.86f, 0.28f);
            pen.Line(0.86f, 0.28f, 0.86f, 0.14f);
            break;
        case Type::Trunk:
            pen.Line(0.12f, 0.3f, 0.88f, 0.3f);
            pen.Line(0.88f, 0.3f, 0.88f, 0.57f);
            pen.Line(0.88f, 0.57f, 0.6f, 0.57f);
            pen.Line(0.6f, 0.57f, 0.33f, 0.84f);
            pen.Line(0.33f, 0.84f, 0.13f, 0.84f);
            pen.Line(0.6f, 0.57f, 0.42f, 0.3f);
            break;
        case Type::Bonnet:
            pen.Line(0.18f, 0.18f, 0.82f, 0.18f);
            pen.Line(0.82f, 0.18f, 0.7f, 0.82f);
            pen.Line(0.7f, 0.82f, 0.3f, 0.82f);
            pen.Line(0.3f, 0.82f, 0.18f, 0.18f);
            pen.Line(0.38f, 0.3f, 0.42f, 0.7f);
            pen.Line(0.62f, 0.3f, 0.58f, 0.7f);
            break;
        case Type::Skoop:
            pen.Line(0.12f, 0.26f, 0.88f, 0.26f);
            pen.Line(0.88f, 0.26f, 0.73f, 0.72f);
            pen.Line(0.73f, 0.72f, 0.27f, 0.72f);
            pen.Line(0.27f, 0.72f, 0.12f, 0.26f);
            pen.Line(0.28f, 0.43f, 0.72f, 0.43f);
            break;
        default: break;
    }
}

void DrawAero(const LinePen& pen, Type type) {
    switch (type) {
        case Type::Diffuser:
        case Type::Diffuser2:
            pen.Line(0.1f, 0.7f, 0.9f, 0.7f);
            pen.Line(0.1f, 0.7f, 0.2f, 0.24f);
            pen.Line(0.2f, 0.24f, 0.8f, 0.24f);
            pen.Line(0.8f, 0.24f, 0.9f, 0.7f);
            // Fins at x 0.35, 0.5 and 0.65 stand on the lower edge and stop at 0.57, short of the
            // upper edge at 0.7.
            for (int k = 0; k < 3; ++k)
                pen.Line(0.35f + 0.15f * k, 0.24f, 0.35f + 0.15f * k, 0.57f);
            break;
        case Type::Spliter:
            pen.Line(0.08f, 0.65f, 0.22f, 0.35f);
            pen.Line(0.22f, 0.35f, 0.78f, 0.35f);
            pen.Line(0.78f, 0.35f, 0.92f, 0.65f);
            pen.Line(0.23f, 0.53f, 0.77f, 0.53f);
            break;
        case Type::Fenders:
            pen.Arc(0.5f, 0.36f, 0.36f, 0.4f, 0.0f, 180.0f);
            pen.Arc(0.5f, 0.36f, 0.2f, 0.22f, 0.0f, 360.0f);
            break;
        case Type::Antenna:
            pen.Line(0.24f, 0.17f, 0.76f, 0.17f);
            pen.Line(0.45f, 0.17f, 0.65f, 0.85f);
            // Both arcs share a centre near the tip of the mast and open to the right, out to x
            // 0.82 and 0.95, like waves leaving it.
            pen.Arc(0.63f, 0.75f, 0.19f, 0.19f, -60.0f, 60.0f);
            pen.Arc(0.63f, 0.75f, 0.32f, 0.32f, -45.0f, 45.0f);
            break;
        case Type::Roof:
            pen.Line(0.1f, 0.32f, 0.9f, 0.32f);
            pen.Line(0.2f, 0.32f, 0.32f, 0.74f);
            pen.Line(0.32f, 0.74f, 0.68f, 0.74f);
            pen.Line(0.68f, 0.74f, 0.8f, 0.32f);
            pen.Line(0.5f, 0.32f, 0.5f, 0.74f);
            break;
        case Type::DoorHandle:
            pen.Box(0.15f, 0.4f, 0.85f, 0.66f);
            pen.Line(0.69f, 0.4f, 0.69f, 0.66f);
            pen.Line(0.25f, 0.24f, 0.75f, 0.24f);
            break;
        default: break;
    }
}

// Chooses the helper by type. A type listed here for DrawBody or DrawAero needs a case there as
// well, since their default draws nothing and the icon would stay blank. Sgu is dealt with in
// BuildMesh before this is called, and types with no case fall back to the car's side view.
void DrawPictogram(const LinePen& pen, Type type) {
    switch (type) {
        case Type::FrontBump: return DrawBumper(pen, false);
        case Type::RearBump: return DrawBumper(pen, true);
        case Type::TrunkBadge:
        case Type::Shild: return DrawShield(pen);
        case Type::Skirts: DrawCarSide(pen); return pen.Line(0.12f, 0.16f, 0.88f, 0.16f);
        case Type::Grill:
        case Type::Spoiler:
        case Type::Exhaust:
        case Type::Mirror:
        case Type::Trunk:
        case Type::Bonnet:
        case Type::Skoop: return DrawBody(pen, type);
        case Type::HeadLightLeft:
        case Type::HeadLightRight:
        case Type::FrontTailLight:
        case Type::RearTailLight:
        case Type::RearLight:
        case Type::StrobeLight: return DrawLamps(pen, type);
        case Type::Diffuser:
        case Type::Diffuser2:
        case Type::Spliter:
        case Type::Fenders:
        case Type::Antenna:
        case Type::Roof:
        case Type::DoorHandle: return DrawAero(pen, type);
        default: return DrawCarSide(pen);
    }
}

}  // namespace

// The name is normalised first, because the table and the "antichrome" test compare whole strings
// in lower case without spaces. A slot typed Grill but named "spoiler" becomes Spoiler, while an
// unknown name leaves the given type as it is.
void TuningCategoryIcon::SetPart(TuningPartType type, std::string_view partName) {
    const std::string name = NormalizedPartName(partName);
    const bool crossed = name == "antichrome";
    // The keys all differ, so at most one entry matches and the loop needs no early exit; with a
    // repeated key the last entry would win.
    for (const auto& [known, knownType] : namedParts) {
        if (name == known) type = knownType;
    }
    // Compared after the name has had its say, so that a call which ends in the same picture
    // causes no MarkDirty.
    if (type == part && crossed == antiChrome) return;
    part = type;
    antiChrome = crossed;
    MarkDirty();
}

void TuningCategoryIcon::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    // The cross is tested here as well, because a slot of type Sgu named "antichrome" must show
    // the crossed-out box and not the beacon.
    if (part == Type::Sgu && !antiChrome) return DrawBeacon(mesh, rect, color);
    bounds = rect;
    // Taken from the shorter side: a box of 200 by 100 gives strokes 5.5 wide.
    stroke = 0.055f * std::min(rect.width, rect.height);
    const LinePen pen(mesh, rect, stroke, true, color);
    // The early return keeps the part's own pictogram out of the mesh, so a crossed-out icon looks
    // the same for each type.
    if (antiChrome) {
        pen.Box(0.18f, 0.22f, 0.82f, 0.78f);
        return pen.Line(0.14f, 0.14f, 0.86f, 0.86f);
    }
    DrawPictogram(pen, part);
}

}  // namespace Tarmavion
