/*
 * Builds the HUD's plates and pictograms as meshes from discs, arcs and lines, with no images.
 * BuildMesh sets up a Pen that maps a unit square onto the middle of the given rect, and the
 * drawing functions give their points in that square. SetShape picks the drawing and asks for a
 * rebuild.
 */
#include "vehicle_views/on_foot/access_graphic.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// Draws in a square of side 1 about the origin.
struct Pen {
    static constexpr float Stroke = 0.035f;  // half the width

    void Disc(Vec2 at, float radius) const {
        mesh.AddDisc(center + at * size, radius * size, color);
    }
    void Ring(Vec2 at, float radius, float half = Stroke) const {
        mesh.AddArc(center + at * size, radius * size, 2 * half * size, 0.0f, 360.0f, color);
    }
    /// With round ends and joints.
    void Line(std::initializer_list<Vec2> points, float half = Stroke) const {
        // A point gets a disc as wide as the stroke and, unless it is the first, a segment from
        // the one before.
        for (const Vec2* point = points.begin(); point != points.end(); ++point) {
            Disc(*point, half);
            if (point == points.begin()) continue;
            mesh.AddLine(center + point[-1] * size, center + *point * size, 2 * half * size, color);
        }
    }

    ui::ShapeMesh& mesh;
    Vec2 center;
    // Mesh units per unit of the square: at 60, a default stroke is 2 * 0.035 * 60 = 4.2 wide.
    float size;
    Color color;
};

// A way of 1 or -1 mirrors the arrow above the car but not the car: the tip lies at x = 0.25 for
// entering and at -0.25 for leaving.
void DrawCar(const Pen& pen, float way) {
    pen.Line({{-0.3f, -0.19f},
              {-0.4f, -0.19f},
              {-0.4f, -0.08f},
              {-0.28f, 0.08f},
              {-0.18f, 0.18f},
              {0.16f, 0.18f},
              {0.29f, 0.02f},
              {0.4f, -0.02f},
              {0.4f, -0.19f},
              {0.3f, -0.19f}});
    pen.Line({{-0.15f, -0.19f}, {0.15f, -0.19f}});
    // The outline ends at x = 0.3 and the sill at 0.15, which leaves a gap for the wheel at 0.23,
    // reaching from 0.145 to 0.315.
    for (const float x : {-0.23f, 0.23f}) pen.Ring({x, -0.2f}, 0.085f);
    pen.Line({{-0.25f * way, 0.38f}, {0.25f * way, 0.38f}});
    pen.Line({{0.1f * way, 0.52f}, {0.25f * way, 0.38f}, {0.1f * way, 0.24f}});
}

void DrawGarage(const Pen& pen) {
    pen.Line({{-0.4f, 0.12f}, {0, 0.38f}, {0.4f, 0.12f}});
    for (const float x : {-0.33f, 0.33f}) pen.Line({{x, 0.16f}, {x, -0.34f}});
    pen.Line({{-0.4f, -0.34f}, {0.4f, -0.34f}});
    pen.Line({{-0.22f, -0.34f}, {-0.22f, 0.07f}, {0.22f, 0.07f}, {0.22f, -0.34f}});
    for (const float y : {-0.07f, -0.2f}) pen.Line({{-0.22f, y}, {0.22f, y}});
}

void DrawCrouching(const Pen& pen) {
    pen.Disc({0.0324f, 0.2808f}, 0.08856f);
    pen.Line({{-0.0324f, 0.1404f}, {-0.2052f, -0.0756f}, {0.0756f, -0.108f}, {0, -0.3456f}},
             0.045f);
    pen.Line({{0, -0.3456f}, {0.1296f, -0.3456f}}, 0.0405f);
    pen.Line({{-0.0432f, 0.108f}, {0.0756f, 0.0432f}, {0.2052f, 0.0756f}}, 0.0405f);
}

void DrawStanding(const Pen& pen) {
    pen.Disc({-0.1f, 0.27f}, 0.08f);
    pen.Line({{-0.1f, 0.15f}, {-0.1f, -0.06f}}, 0.046f);
    pen.Line({{-0.17f, -0.34f}, {-0.1f, -0.06f}, {-0.03f, -0.34f}}, 0.046f);
    pen.Line({{-0.21f, -0.06f}, {-0.1f, 0.12f}, {0.01f, -0.06f}}, 0.0391f);
    // An upward arrow beside the figure shows the action of getting up rather than a pose.
    pen.Line({{0.25f, -0.2f}, {0.25f, 0.16f}}, 0.036f);
    pen.Line({{0.16f, 0.07f}, {0.25f, 0.17f}, {0.34f, 0.07f}}, 0.036f);
}

void DrawDrone(const Pen& pen) {
    for (const float x : {-1.0f, 1.0f}) {
        // One pass adds one of the two crossing arms and the pair of rotors on side x.
        pen.Line({{0.18f * x, -0.18f}, {-0.18f * x, 0.18f}});
        for (const float y : {-0.25f, 0.25f}) pen.Ring({0.25f * x, y}, 0.13f);
    }
    pen.Disc({}, 0.1f);
}

}  // namespace

void VehicleAccessGraphic::SetShape(Shape value) {
    // The HUD may set the same shape again and again, so only a real change costs a rebuild.
    if (std::exchange(shape, value) != value) MarkDirty();
}

void VehicleAccessGraphic::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    // The shorter side sets the scale, so a drawing keeps its proportions in a rect that is not
    // square.
    const Pen pen{mesh, rect.Center(), std::min(rect.width, rect.height), color};
    switch (shape) {
        case Shape::Panel:
            // The limit keeps neighbouring corners from overlapping: a plate 30 high gets a radius
            // of 15 instead of 24.
            return mesh.AddRoundedRect(rect, std::min(cornerRadius, pen.size / 2), color);
        case Shape::Jump:
            pen.Line({{0, -0.3f}, {0, 0.3f}});
            pen.Line({{-0.24f, 0.05f}, {0, 0.3f}, {0.24f, 0.05f}});
            return pen.Line({{-0.28f, -0.32f}, {0.28f, -0.32f}});
        case Shape::Run:
            for (const float x : {-0.27f, 0.05f})
                pen.Line({{x, -0.23f}, {x + 0.22f, 0}, {x, 0.23f}});
            return;
        case Shape::Door:
            pen.Line({{-0.25f, -0.32f},
                      {-0.25f, 0.3f},
                      {0.25f, 0.18f},
                      {0.25f, -0.32f},
                      {-0.25f, -0.32f}});
            return pen.Line({{0.06f, -0.06f}, {0.16f, -0.06f}});
        case Shape::EnterVehicle: return DrawCar(pen, 1.0f);
        case Shape::ExitVehicle: return DrawCar(pen, -1.0f);
        case Shape::ActiveRing:
            // The stroke is 3 units whatever the size, unlike that of Pen::Ring, and the radius
            // gives way by half of it: at size 60 it is 28.5.
            return mesh.AddArc(pen.center, pen.size / 2 - 1.5f, 3.0f, 0.0f, 360.0f, color);
        case Shape::Garage: return DrawGarage(pen);
        case Shape::Crouch: return DrawCrouching(pen);
        case Shape::Stand: return DrawStanding(pen);
        case Shape::Drone: return DrawDrone(pen);
        // Swipe is the one shape without a case of its own. A negative x turns its arrowhead
        // round, so the tips lie at -0.34 and 0.34.
        default:
            pen.Line({{-0.34f, 0}, {0.34f, 0}});
            for (const float x : {-0.17f, 0.17f}) pen.Line({{x, 0.17f}, {2 * x, 0}, {x, -0.17f}});
    }
}

}  // namespace Tarmavion
