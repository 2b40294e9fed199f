/*
 * Turns sensor grades into a feathered mesh around a car picture. Creation samples the front
 * outline once, from the left side over the nose to the right, and sorts the samples into three
 * zones. Each scan refreshes the grades, asks for a redraw when one changed and passes the nearest
 * distance to the beeper. Drawing then walks zones and rows, pushing the stored samples outward
 * along their normals and mirroring them for the rear.
 */
#include "modes/training/parking_training_radar.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "modes/shared/physics_world_query.h"
#include "modes/training/parking_sensor_audio.h"

namespace Tarmavion {

using engine::DegToRad;
using engine::Vec2;

namespace {

constexpr float HalfWidth = 17.5f;
constexpr float HalfLength = 48.5f;
constexpr float CornerRadius = 9.0f;
constexpr float SideRun = 5.0f;
constexpr float RowInner[3] = {4.0f, 10.5f, 17.0f};
constexpr float RowWidth = 4.0f;
constexpr float Feather = 1.0f;
constexpr float CentreHalfAngle = 34.0f;
constexpr float CornerStartAngle = 39.0f;
constexpr float CornerEndAngle = 100.0f;
constexpr float ZoneProbe = 11.0f;
constexpr int ArcSteps = 24;
constexpr int LineSteps = 12;

engine::Color Lit(int level) {
    if (level >= 3) return ParkingTrainingRadar::Red;
    if (level == 2) return ParkingTrainingRadar::Amber;
    return ParkingTrainingRadar::Green;
}

/// Which zone a sample faces, seen from the middle of the car's front: 0 left, 1 centre,
/// 2 right, -1 none.
int ZoneOf(Vec2 point, Vec2 normal) {
    // The sample is pushed out before its bearing is taken, so the zone borders suit the bands
    // rather than the outline. The middle of the nose gives (0, 24), bearing 0, centre; the first
    // left sample gives (-28.5, -1), about -92 degrees, left. Bearings between 34 and 39 degrees
    // on either side belong to no zone and leave the gaps between bands.
    const Vec2 probe = point + normal * ZoneProbe - Vec2{0.0f, 35.5f};
    const float bearing = std::atan2(probe.x, probe.y) / DegToRad;
    if (bearing >= -CornerEndAngle && bearing <= -CornerStartAngle) return 0;
    if (bearing >= -CentreHalfAngle && bearing <= CentreHalfAngle) return 1;
    if (bearing >= CornerStartAngle && bearing <= CornerEndAngle) return 2;
    return -1;
}

}  // namespace

void ParkingTrainingRadar::OnCreate() {
    const float corner = HalfLength - CornerRadius;  // 39.5
    const float side = corner - SideRun;             // 34.5
    const auto add = [this](Vec2 point, Vec2 normal) {
        outline[static_cast<std::size_t>(outlineCount)] = point;
        outward[static_cast<std::size_t>(outlineCount++)] = normal;
    };
    // The order matters, as bands join neighbouring samples. There are 2 + 24 + 11 + 24 + 2 = 63
    // of them, which must stay within Samples.
    add({-HalfWidth, side}, {-1, 0});
    add({-HalfWidth, corner}, {-1, 0});
    const float inset = HalfWidth - CornerRadius;  // 8.5
    // Steps of 3.75 degrees from the side to the nose. The 180 degree point was just added, so the
    // arc starts one step in; the straight part and the second arc likewise leave out shared ends,
    // which would give zero-length pieces.
    for (int n = 1; n <= ArcSteps; ++n) {
        const float a = (180.0f - static_cast<float>(n) * 90.0f / ArcSteps) * DegToRad;
        const Vec2 normal{std::cos(a), std::sin(a)};
        add(Vec2{-inset, corner} + normal * CornerRadius, normal);
    }
    for (int m = 1; m < LineSteps; ++m)
        add({-inset + 2.0f * inset * static_cast<float>(m) / LineSteps, HalfLength}, {0, 1});
    for (int n = 0; n < ArcSteps; ++n) {
        const float a = (90.0f - static_cast<float>(n) * 90.0f / ArcSteps) * DegToRad;
        const Vec2 normal{std::cos(a), std::sin(a)};
        add(Vec2{inset, corner} + normal * CornerRadius, normal);
    }
    add({HalfWidth, corner}, {1, 0});
    add({HalfWidth, side}, {1, 0});
    for (int i = 0; i < outlineCount; ++i) {
        const int zone =
            ZoneOf(outline[static_cast<std::size_t>(i)], outward[static_cast<std::size_t>(i)]);
        if (zone < 0) continue;
        zones[zone][static_cast<std::size_t>(zoneCount[zone]++)] = i;
    }
}

void ParkingTrainingRadar::Scan(const engine::Object& vehicle, const engine::RigidBody* body,
                                const engine::Bounds& footprint) {
    const engine::Object* subject = body ? &body->Owner() : &vehicle;
    const bool changed = sensors.Scan(Career::PhysicsWorldQuery::Shared(), vehicle.LocalToWorld(),
                                      footprint, engine::DefaultRaycastLayers, subject);
    // The picture depends on the grades alone, so a changed distance within one grade needs no new
    // mesh, but the beeper still gets it.
    if (changed) MarkDirty();
    if (beeper) beeper->SetDistance(sensors.nearest);
}

void ParkingTrainingRadar::BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) {
    unit = std::min(rect.width / DesignWidth, rect.height / DesignHeight);
    origin = rect.Center();
    // All shades go in before any band, so that no shade darkens a neighbouring band.
    for (const bool shade : {true, false}) {
        DrawSide(mesh, sensors.front, false, shade);
        DrawSide(mesh, sensors.rear, true, shade);
    }
}

void ParkingTrainingRadar::DrawSide(engine::ui::ShapeMesh& mesh, const std::array<int, 3>& levels,
                                    bool rear, bool shade) {
    for (int zone = 0; zone < 3; ++zone) {
        const int level = levels[static_cast<std::size_t>(zone)];
        if (shade && level <= 0) continue;
        for (int row = 0; row < 3; ++row) {
            // Rows light from the outside in: grade 1 lights row 2, grade 2 rows 1 and 2, grade 3
            // all three. The lit rows share the colour of the grade.
            const bool lit = level > 0 && row >= 3 - level;
            const float inner = RowInner[row];
            if (shade) {
                if (lit)
                    DrawBand(mesh, zone, rear, inner - 1.2f, inner + RowWidth + 1.2f, 3.0f, Shade);
                continue;
            }
            DrawBand(mesh, zone, rear, inner, inner + RowWidth, Feather, lit ? Lit(level) : Idle);
        }
    }
}

void ParkingTrainingRadar::DrawBand(engine::ui::ShapeMesh& mesh, int zone, bool rear, float inner,
                                    float outer, float feather, engine::Color color) {
    engine::Color clear = color;
    // Same colour at zero alpha, so the edges fade out without shifting in hue.
    clear.a = 0.0f;
    const float flip = rear ? -1.0f : 1.0f;
    std::uint32_t previous = 0;
    for (int s = 0; s < zoneCount[zone]; ++s) {
        const int i = zones[zone][static_cast<std::size_t>(s)];
        Vec2 point = outline[static_cast<std::size_t>(i)];
        Vec2 normal = outward[static_cast<std::size_t>(i)];
        point.y *= flip;
        normal.y *= flip;
        const auto at = [&](float offset) { return origin + (point + normal * offset) * unit; };
        // Four vertices cross the band: clear, full, full, clear. The quads below reach them as
        // first + 0 to 3, so they must be added in this order with nothing between.
        const std::uint32_t first = mesh.AddVertex(at(inner - feather), clear);
        mesh.AddVertex(at(inner), color);
        mesh.AddVertex(at(outer), color);
        mesh.AddVertex(at(outer + feather), clear);
        if (s > 0) {
            for (std::uint32_t k = 0; k < 3; ++k)
                mesh.AddQuad(previous + k, first + k, first + k + 1, previous + k + 1);
        }
        previous = first;
    }
}

}  // namespace Tarmavion
