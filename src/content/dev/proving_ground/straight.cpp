/*
 * Lays the long straight of the proving ground and what stands along it: lane marks, a chequered
 * start line with its gantry, lamp posts with distance boards, and a trigger at the far end that
 * leads back to the start. BuildStraight lays the ground and then passes the same Site to the
 * helpers. Lengths run along z from startLine, which lies 6 ahead of Start, and widths along x
 * between left and right.
 */
#include "content/dev/proving_ground/site.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "vehicle_sim/props/zones.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

constexpr float startLine = Start.z + 6.0f;
constexpr float left = Straight.x, right = Straight.x + Straight.width;

void MarkLanes(Site& site) {
    constexpr float period = 12.0f;
    // A dash is drawn when the whole period fits, so no edge line runs over the end of the ground.
    for (float z = Straight.y; z + period < Straight.Max().y; z += period) {
        for (const float x : {left + 0.6f, right - 0.6f}) {
            site.MarkLine({x, 0, z}, {x, 0, z + period}, 0.25f, Paints::White);
        }
        for (const float x : {Start.x - 3.8f, Start.x + 3.8f}) {
            site.MarkLine({x, 0, z}, {x, 0, z + 4.0f}, 0.18f, Paints::White);
        }
    }
}

void BuildStartLine(Site& site) {
    MeshBuilder chequers;
    for (int column = 1; column < Straight.width - 1; ++column) {
        for (int row = 0; row < 2; ++row) {
            // The parity of row plus column picks the paint: column 1 is white in row 0 and
            // charcoal in row 1. Starting at column 1 and stopping short of the last leaves a bare
            // strip along both edges.
            chequers.Paint((row + column) % 2 ? Paints::White : Paints::Charcoal)
                .Plane({left + column + 0.5f, 0.0f, startLine + row}, {1.0f, 1.0f});
        }
    }
    site.Mark(chequers);
    site.Gantry("PROVING GROUND", {Start.x, 0, startLine + 22.0f}, Straight.width,
                Paints::Charcoal);
}

void LineWithPosts(Site& site) {
    const MeshPtr lamp = MeshBuilder()
                             .Paint(Paints::Steel)
                             .Cone({}, {0, 9, 0}, 0.14f, 0.08f, 5, false)
                             .Beam({0, 9, 0}, {-2.2f, 9.4f, 0}, {0.1f, 0.1f})
                             .Paint(Paints::White)
                             .Box({-2.5f, 9.4f, 0}, {0.9f, 0.14f, 0.35f})
                             .Build();
    for (float z = 170.0f; z < Teleporter.z; z += 50.0f) {
        site.Place(*lamp, Compose({right + 3.0f, 0, z}, Quat()));
    }
    for (int metres = 200; startLine + metres < Teleporter.z; metres += 200) {
        // The board stands 20 ahead of the line it names: the one for 200 m is at startLine + 180,
        // its yellow line at startLine + 200.
        site.Signpost(fmt::format("{} m", metres), {right + 3.5f, 0, startLine + metres - 20.0f},
                      3.6f, Paints::White);
        site.MarkLine({left + 1, 0, startLine + metres}, {right - 1, 0, startLine + metres}, 0.4f,
                      Paints::Yellow);
    }
}

void BuildTeleporter(Site& site) {
    site.Gantry("BACK TO THE START", Teleporter, Straight.width, Paints::Blue);
    // Raised by 2.5, half the trigger's height of 5, so that the box stands on the ground.
    Object& zone = site.top.AddChild("Teleporter", Teleporter + Axis::Up * 2.5f);
    zone.Add<BoxCollider>(Vec3(Straight.width, 5.0f, 6.0f)).SetTrigger(true);
    zone.Add<Traxvel_Teleporter>().spawnPoint = site.top.AddChild("Start", Start + Axis::Up * 0.7f);
}

}  // namespace

void BuildStraight(Site& site) {
    site.Lay("Straight", AsphaltGround, Straight);
    MarkLanes(site);
    BuildStartLine(site);
    LineWithPosts(site);
    BuildTeleporter(site);
}

}  // namespace Tarmavion::Content::ProvingGround
