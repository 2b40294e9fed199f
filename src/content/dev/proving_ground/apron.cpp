/*
 * Lays the asphalt and sets out what belongs to it: service bays, a crash wall, a skid pad and the
 * pits. BuildApron calls the parts in turn, and they share nothing but the Site they add to and
 * the layout's constants. A Rect's y stands for world z here.
 */
#include "content/dev/proving_ground/site.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "vehicle_sim/props/zones.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

constexpr float bayWidth = 8.0f;

/// A painted bay with a gantry at its mouth and a trigger over it.
template <class Zone>
Zone& AddZone(Site& site, std::string name, std::string_view sign, Vec3 middle, float length,
              Color color) {
    // Half the bay along z: a length of 12 paints from 6 before the middle to 6 after it, and the
    // gantry stands at the near end.
    const Vec3 half = Axis::Forward * (length / 2.0f);
    site.MarkLine(middle - half, middle + half, bayWidth, Lerp(color, AsphaltGround.color, 0.45f));
    site.Gantry(sign, middle - half, bayWidth, color);

    // The box is 4 high and its centre 2 up, so the trigger reaches from the ground to 4 above it.
    Object& zone = site.top.AddChild(std::move(name), middle + Axis::Up * 2.0f);
    zone.Add<BoxCollider>(Vec3(bayWidth, 4.0f, length)).SetTrigger(true);
    return zone.Add<Zone>();
}

void BuildZones(Site& site) {
    AddZone<Traxvel_FuelStation>(site, "Fuel Station", "FUEL", FuelStation, 12.0f, Paints::Yellow)
        .refillSpeed = 5.0f;
    AddZone<Traxvel_RepairStation>(site, "Repair Station", "REPAIR", RepairStation, 12.0f,
                                   Paints::Green);
    AddZone<Traxvel_SpeedLimiter>(site, "Speed Limiter", "SLOW ZONE", SpeedLimiter, 42.0f,
                                  Paints::Blue);

    for (const float z : {-2.0f, 2.0f}) {
        // Half the bay, 4, plus 0.6 puts the pump's centre 4.6 from the middle. The pump is 0.6
        // wide, so its near side is at 4.3, which leaves 0.3 between it and the paint.
        const Vec3 pump = FuelStation + Vec3(bayWidth / 2.0f + 0.6f, 0.0f, z);
        site.Block("Pump", pump + Axis::Up * 0.9f, {0.6f, 1.8f, 1.0f}, Paints::Yellow);
        // Wider than the pump by 0.04, so it stands out 0.02 on both sides; at equal width the two
        // surfaces would flicker in one plane.
        site.Block("Pump Face", pump + Axis::Up * 1.3f, {0.64f, 0.5f, 0.7f}, Paints::Charcoal);
    }
}

void BuildWall(Site& site) {
    constexpr float width = 18.0f, height = 3.0f, stripe = 1.0f;
    // The block is 2 deep and centred 1 behind Wall, so its front face lies exactly at Wall's z,
    // where the two guide lines end.
    site.Block("Wall", Wall + Vec3(0, height / 2.0f, 1.0f), {width, height, 2.0f},
               Paints::Concrete);
    site.Board("CRASH WALL", Wall + Vec3(0, height + 0.85f, 0.5f), {10.0f, 1.7f}, Paints::Red);

    MeshBuilder warning;
    // Makes 18 stripes, with centres from x = -8.5 to 8.5. They are 0.04 deep and centred on the
    // wall's face, so 0.02 of each shows in front.
    for (int i = 0; i < width / stripe; ++i) {
        const float x = (i + 0.5f) * stripe - width / 2.0f;
        warning.Paint(i % 2 ? Paints::Charcoal : Paints::Yellow)
            .Box(Wall + Vec3(x, 0.9f, 0.0f), {stripe, 1.0f, 0.04f});
    }
    site.Place(*warning.Build());
    for (const float x : {-2.5f, 2.5f}) {
        site.MarkLine(Wall + Vec3(x, 0, -70), Wall + Vec3(x, 0, 0), 0.2f, Paints::Yellow);
    }
}

void BuildSkidPad(Site& site) {
    // The four sizes, 58, 40, 22 and 4, go down in equal steps of 18.
    site.MarkRing(SkidPad, 58.0f, 0.4f, Paints::White);
    site.MarkRing(SkidPad, 40.0f, 0.3f, Paints::Yellow);
    site.MarkRing(SkidPad, 22.0f, 0.3f, Paints::White);
    site.MarkRing(SkidPad, 4.0f, 2.0f, Paints::Red);
    site.Signpost("SKID PAD", SkidPad + Vec3(44, 0, -52), 5.0f, Paints::Charcoal);
}

/// A row of garages and a control tower, behind the start.
void BuildPits(Site& site) {
    constexpr int doors = 8;
    constexpr float pitch = 8.0f, front = Apron.y;
    constexpr Color glass = Color::Hex(0x2C4A63);
    // Eight doors of 8 make 64, so the building runs from x = -84 to -20. It is 12 deep and
    // centred 6 behind front, which puts its face at front, where the doors are drawn.
    const Vec3 middle{-20.0f - doors * pitch / 2.0f, 0.0f, front - 6.0f};
    site.Block("Pits", middle + Axis::Up * 3.0f, {doors * pitch, 6.0f, 12.0f}, Paints::White);
    site.Block("Tower", {-12, 7, front - 5}, {6, 14, 6}, Paints::White);

    MeshBuilder trim;
    trim.Paint(Paints::Charcoal).Box(middle + Vec3(0, 6.2f, 1), {doors * pitch + 1, 0.4f, 15});
    for (int i = 0; i < doors; ++i) {
        const float x = -20.0f - (i + 0.5f) * pitch;
        trim.Paint(i % 2 ? Paints::Steel : Paints::Yellow).Box({x, 2, front}, {6, 4, 0.2f});
        trim.Paint(glass).Box({x, 5, front}, {6, 0.8f, 0.2f});
        site.MarkLine({x + pitch / 2, 0, front}, {x + pitch / 2, 0, front + 8}, 0.15f,
                      Paints::White);
    }
    // The tower is 14 high; the glass is 2.8 high and centred at 15.4, so it begins right on the
    // tower's top.
    trim.Paint(glass).Box({-12, 15.4f, front - 5}, {8.4f, 2.8f, 8.4f});
    trim.Paint(Paints::Yellow).Box({-12, 17, front - 5}, {10, 0.5f, 10});
    site.Place(*trim.Build());
}

}  // namespace

void BuildApron(Site& site) {
    site.Lay("Apron", AsphaltGround, Apron);
    BuildZones(site);
    BuildWall(site);
    BuildSkidPad(site);
    BuildPits(site);
}

}  // namespace Tarmavion::Content::ProvingGround
