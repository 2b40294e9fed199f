/*
 * Dresses single plots beside or over a street: parking bays, a petrol station, a workshop, a sign
 * gantry, a billboard. Each builder reads the size of its Site and works in axes centred on it, so
 * `half` is the way from the middle to an edge. Shapes, props and lettering go into `site.model`,
 * while paving and painted lines go through the site itself. Walls are only drawn, so the shop and
 * the garage need an Obstruct call beside them, whereas posts and pumps get their collision box
 * from Block.
 */
#include "procedural/city/features/features.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

void AddPost(Model& model, Vec2 at, float thickness, float height) {
    model.Block(at, Vec2(thickness), height, Steel);
}

/// A board on a post, which reads from both ways along the street.
void AddPylon(Model& model, Vec2 at, const std::string& text, Color color) {
    AddPost(model, at, 0.3f, 5.0f);
    for (float side : {-1.0f, 1.0f}) {
        // Each board is 0.2 thick and sits 0.1 off the axis, so the two meet back to back and
        // enclose the 0.3 post. Their lower edge is at 5.6 - 0.7 = 4.9, just under the top of the
        // post at 5.0.
        model.Signboard(text, AtHeight(at + Vec2(side * 0.1f, 0), 5.6f), side * 90.0f, {5.0f, 1.4f},
                        color);
    }
}

}  // namespace

void BuildCarPark(const Site& site) {
    constexpr Vec2 bay(5.2f, 2.8f);
    const Vec2 half = site.Size() / 2.0f;
    site.Pave(Surface::Asphalt, Tarmac);
    // Cars stand only along the sides, which leaves the middle free.
    for (float side : {-1.0f, 1.0f}) {
        // The last 4 m stay unmarked, and the pylon stands there. With half.y = 15 the lines run
        // from z = -14 to 8.4 in steps of 2.8, which makes nine lines and eight bays.
        for (float z = 1.0f - half.y; z < half.y - 4.0f; z += bay.y) {
            site.PaintLine({{side * half.x, z}, {side * (half.x - bay.x), z}}, 0.14f);
            // A car needs a second line to close its bay, so the last line never gets one. The
            // random draw comes after that test and is skipped along with it.
            if (z + bay.y < half.y - 4.0f && site.random.Chance(0.45f)) {
                site.model.Place(site.random.Pick(ParkedCars),
                                 {side * (half.x - bay.x / 2), Topping, z + bay.y / 2},
                                 side * 90.0f);
            }
        }
        site.model.Place(Prop::StreetLamp, {side * half.x / 2, 0, 0.3f - half.y});
    }
    AddPylon(site.model, {half.x - 1.0f, half.y - 2.5f}, "PARKING", Blue);
}

void BuildPetrolStation(const Site& site) {
    Model& model = site.model;
    const Vec2 half = site.Size() / 2.0f, shop(24.0f, 9.0f), shopAt(0, 5.0f - half.y);
    site.Pave(Surface::Asphalt, Concrete);
    model.Walls(Rectangle(shop, shopAt), 0, 4.0f, {White, Windows::Shop, 3.0f, 4.0f});
    model.Obstruct(shopAt, shop, 4.0f);
    // The red band spans 3.95 to 4.85 and so covers the top edge of the walls at 4.0. Its front
    // lies 0.4 beyond the shop's, and the lettering 0.03 beyond that.
    model.body.Paint(Red).Box(AtHeight(shopAt, 4.4f), AtHeight(shop + 0.8f, 0.9f));
    model.Write("SHOP", AtHeight(shopAt + Vec2(0, shop.y / 2 + 0.43f), 4.4f), 0, 0.9f);

    constexpr Vec3 canopy(0, 5.9f, 6.0f);
    // The canopy's underside is at 5.9 - 0.6 = 5.3, which is also the height of its columns below.
    // Change both together.
    model.body.Paint(Red).Box(canopy, {30.0f, 1.2f, 13.0f});
    model.body.Paint(White).Box(canopy - Vec3(0, 0.65f, 0), {30.2f, 0.25f, 13.2f});
    model.Write(site.place.text, canopy + Vec3(0, 0.05f, 6.53f), 0, 1.3f);
    for (float x : {-10.0f, 0.0f, 10.0f}) {
        Prism(model.solid.Paint(Yellow), Rectangle({1.3f, 7.0f}, {x, canopy.z}), 0, 0.2f);
        model.Block({x, canopy.z}, Vec2(0.55f), 5.3f, White);
        for (float z : {canopy.z - 2.2f, canopy.z + 2.2f}) {
            model.Block({x, z}, {0.6f, 1.1f}, 1.2f, Red);
            model.detail.Paint(White).Box({x, 1.6f, z}, {0.62f, 0.8f, 1.1f});
            // The black panel is 0.04 wider than the white head, so it shows 0.02 proud on both
            // sides.
            model.detail.Paint(Black).Box({x, 1.65f, z}, {0.66f, 0.36f, 0.75f});
        }
    }
    model.Place(Prop::BlueSaloon, {12.2f, Topping, 5.0f}, 180);
    model.Place(Prop::WhiteVan, {-18.0f, Topping, shopAt.y});
    AddPylon(model, {2.0f - half.x, half.y - 3.0f}, site.place.text, Red);
}

void BuildGarage(const Site& site) {
    Model& model = site.model;
    const Vec2 half = site.Size() / 2.0f, size(32.0f, 15.0f), at(0, 8.0f - half.y);
    const float front = at.y + size.y / 2;
    site.Pave(Surface::Asphalt, Tarmac);
    model.Walls(Rectangle(size, at), 0, 7.5f, {Navy, Windows::Ribs, 0.8f, 7.5f});
    model.Obstruct(at, size, 7.5f);
    model.body.Paint(Orange).Box(AtHeight(at, 7.7f), AtHeight(size + 1.0f, 0.5f));
    Roof(model.body, AtHeight(at, 7.95f), size, 2.0f, 6.0f, Steel, Steel);
    model.Signboard(site.place.text, {0, 6.2f, front + 0.1f}, 0, {13.0f, 2.0f}, Orange);
    for (float x : {-10.0f, 0.0f, 10.0f}) {
        // Door parts are layered outwards from the wall, the surround at 0.05 and the shutter at
        // 0.12, so that no two faces share a plane.
        Upright(model.detail.Paint(Orange), {x - 3.5f, front + 0.05f}, {x + 3.5f, front + 0.05f}, 0,
                4.7f);
        model.Wall({x - 3.1f, front + 0.12f}, {x + 3.1f, front + 0.12f}, 0, 4.3f,
                   {White, Windows::Shutter, 7.0f, 0.5f});
        site.PaintLine({{x - 2.0f, front},
                        {x - 2.0f, front + 8.0f},
                        {x + 2.0f, front + 8.0f},
                        {x + 2.0f, front}},
                       0.16f, Yellow);
    }
    model.Place(Prop::Tyres, {-18.5f, 0, front - 2.0f});
    model.Place(Prop::Tyres, {-18.5f, 0, front + 1.0f}, 70);
    model.Place(Prop::Pallets, {19.0f, 0, front - 1.0f});
    AddPylon(model, {half.x - 2.0f, half.y - 3.0f}, site.place.text, Orange);
}

void BuildGantry(const Site& site) {
    constexpr float height = 7.6f;
    const float half = site.Size().x / 2;
    Truss(site.model.detail.Paint(Steel), {-half, height, 0}, {half, height, 0}, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        AddPost(site.model, {side * half, 0}, 0.5f, height + 0.6f);
        // Each board hangs on the side of the truss that it faces: the one at x = 4.8 sits at z =
        // -0.7 and is turned by 180 degrees, the other at z = 0.7 faces the opposite way.
        site.model.Signboard(site.place.text, {side * 4.8f, height, -side * 0.7f},
                             side > 0 ? 180 : 0, {8.0f, 2.4f}, Green);
    }
}

void BuildBillboard(const Site& site) {
    const float width = site.Size().x;
    AddPost(site.model, {0, -0.6f}, 0.7f, 9.0f);
    // The white panel is 0.6 larger than the board both ways, which leaves a frame of 0.3 all
    // round. The board's back is sunk 0.05 into it.
    site.model.body.Paint(White).Box({0, 9.5f, -0.15f}, {width + 0.6f, 5.1f, 0.3f});
    site.model.Signboard(site.place.text, {0, 9.5f, 0.05f}, 0, {width, 4.5f},
                         site.random.Pick(Accents));
}

}  // namespace Tarmavion::Content::City
