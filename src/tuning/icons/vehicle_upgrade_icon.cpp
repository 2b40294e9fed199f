/*
 * Builds the line pictogram of a performance part, each part drawn by its own helper inside a
 * centred square. The setters store the part and the lock and mark the icon dirty on a real
 * change. BuildMesh then works out the square, runs the helper for the part and, when locked, adds
 * a padlock with the same pen.
 */
#include "tuning/icons/vehicle_upgrade_icon.h"

#include <cmath>

#include "tuning/icons/line_pen.h"

namespace Tarmavion {

using namespace engine;

namespace {

void DrawEngine(const LinePen& pen) {
    pen.Box(0.2f, 0.28f, 0.78f, 0.7f);
    pen.Line(0.78f, 0.42f, 0.92f, 0.42f);
    pen.Line(0.92f, 0.42f, 0.92f, 0.64f);
    pen.Line(0.3f, 0.82f, 0.65f, 0.82f);
    pen.Line(0.48f, 0.7f, 0.48f, 0.82f);
    pen.Line(0.08f, 0.35f, 0.08f, 0.65f);
    pen.Line(0.08f, 0.5f, 0.2f, 0.5f);
    pen.Line(0.34f, 0.28f, 0.42f, 0.18f);
    pen.Line(0.42f, 0.18f, 0.66f, 0.18f);
}

void DrawEcu(const LinePen& pen) {
    pen.Box(0.25f, 0.25f, 0.75f, 0.75f);
    pen.Box(0.38f, 0.38f, 0.62f, 0.62f);
    // The values of c, 0.32, 0.44, 0.56 and 0.68, serve as x for the pins below and above and as y
    // for those left and right, 16 pins in all.
    for (int k = 0; k < 4; ++k) {
        const float c = 0.32f + 0.12f * k;
        pen.Line(c, 0.14f, c, 0.25f);
        pen.Line(c, 0.75f, c, 0.86f);
        pen.Line(0.14f, c, 0.25f, c);
        pen.Line(0.75f, c, 0.86f, c);
    }
}

void DrawTurbo(const LinePen& pen) {
    const Vec2 centre{0.52f, 0.47f};
    pen.Circle(centre.x, centre.y, 0.3f);
    pen.Circle(centre.x, centre.y, 0.13f);
    pen.Box(0.12f, 0.65f, 0.48f, 0.85f);
    // Blades 60 degrees apart run from the hub circle at 0.13 out to 0.26, inside the housing at
    // 0.3. The outer end is turned 0.4 radians further, which gives them their slant.
    for (int k = 0; k < 6; ++k) {
        const float a = k * Pi / 3.0f;
        pen.Line(centre.x + 0.13f * std::cos(a), centre.y + 0.13f * std::sin(a),
                 centre.x + 0.26f * std::cos(a + 0.4f), centre.y + 0.26f * std::sin(a + 0.4f));
    }
}

void DrawIntakeExhaust(const LinePen& pen) {
    pen.Box(0.15f, 0.22f, 0.5f, 0.7f);
    pen.Line(0.5f, 0.52f, 0.77f, 0.52f);
    pen.Line(0.77f, 0.52f, 0.77f, 0.82f);
    pen.Line(0.5f, 0.35f, 0.9f, 0.35f);
    pen.Line(0.9f, 0.35f, 0.9f, 0.82f);
    pen.Line(0.77f, 0.82f, 0.9f, 0.82f);
    for (int k = 0; k < 4; ++k) pen.Line(0.22f, 0.3f + 0.1f * k, 0.43f, 0.3f + 0.1f * k);
}

void DrawBrakes(const LinePen& pen) {
    const Vec2 centre{0.48f, 0.5f};
    pen.Circle(centre.x, centre.y, 0.34f);
    pen.Circle(centre.x, centre.y, 0.1f);
    pen.Box(0.71f, 0.28f, 0.89f, 0.72f);
    for (int k = 0; k < 6; ++k) {
        const float a = k * Pi / 3.0f;
        pen.Circle(centre.x + 0.23f * std::cos(a), centre.y + 0.23f * std::sin(a), 0.025f);
    }
}

void DrawTires(const LinePen& pen) {
    const Vec2 centre{0.5f, 0.5f};
    pen.Circle(centre.x, centre.y, 0.37f);
    pen.Circle(centre.x, centre.y, 0.27f);
    pen.Circle(centre.x, centre.y, 0.08f);
    for (int k = 0; k < 5; ++k) {
        const float a = 2.0f * k * Pi / 5.0f;
        pen.Line(centre.x + 0.08f * std::cos(a), centre.y + 0.08f * std::sin(a),
                 centre.x + 0.27f * std::cos(a + 0.3f), centre.y + 0.27f * std::sin(a + 0.3f));
    }
}

void DrawSuspension(const LinePen& pen) {
    pen.Line(0.5f, 0.1f, 0.5f, 0.9f);
    pen.Line(0.3f, 0.12f, 0.7f, 0.12f);
    pen.Line(0.3f, 0.88f, 0.7f, 0.88f);
    pen.Line(0.3f, 0.26f, 0.7f, 0.33f);
    // Each turn starts where the last stroke ended on the right: with k = 1 it goes from (0.7,
    // 0.33) to (0.3, 0.37) and back to (0.7, 0.44). The stroke before the loop leads to the first
    // start.
    for (int k = 1; k <= 4; ++k) {
        const float low = 0.26f + 0.11f * k;
        pen.Line(0.7f, 0.26f + 0.11f * (k - 1) + 0.07f, 0.3f, low);
        pen.Line(0.3f, low, 0.7f, low + 0.07f);
    }
}

void DrawPadlock(const LinePen& pen) {
    pen.Box(0.66f, 0.04f, 0.96f, 0.3f);
    pen.Line(0.71f, 0.3f, 0.71f, 0.39f);
    pen.Line(0.71f, 0.39f, 0.91f, 0.39f);
    pen.Line(0.91f, 0.39f, 0.91f, 0.3f);
}

}  // namespace

void VehicleUpgradeIcon::SetPart(VehicleUpgradePart value) {
    if (part == value) return;
    part = value;
    MarkDirty();
}

void VehicleUpgradeIcon::SetLocked(bool value) {
    if (locked == value) return;
    locked = value;
    MarkDirty();
}

void VehicleUpgradeIcon::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    // The helpers count on a square: spokes and holes are placed by equal fractions on both axes,
    // and would miss their circles in an oblong area. A 200 by 100 box gives side 100, with 50
    // free at the left and right.
    const float side = std::min(rect.width, rect.height);
    const Vec2 corner = rect.Center() - Vec2(side * 0.5f);
    bounds = {corner.x, corner.y, side, side};
    const LinePen pen(mesh, bounds, 0.044f * side, false, color);
    switch (part) {
        case VehicleUpgradePart::Engine: DrawEngine(pen); break;
        case VehicleUpgradePart::Ecu: DrawEcu(pen); break;
        case VehicleUpgradePart::Turbo: DrawTurbo(pen); break;
        case VehicleUpgradePart::IntakeExhaust: DrawIntakeExhaust(pen); break;
        case VehicleUpgradePart::Brakes: DrawBrakes(pen); break;
        case VehicleUpgradePart::Tires: DrawTires(pen); break;
        case VehicleUpgradePart::Suspension: DrawSuspension(pen); break;
    }
    // Drawn after the part, in the lower right corner, whichever part is shown.
    if (locked) DrawPadlock(pen);
}

}  // namespace Tarmavion
