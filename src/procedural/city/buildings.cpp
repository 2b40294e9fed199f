/*
 * Raises a building on a city lot, in the style that goes with the use of the land: town house,
 * tower, apartments, villa or shed. Coordinates are relative to the middle of the lot, with the
 * street toward +z. A builder puts walls, roofs and trimmings into the model's meshes, and
 * separately records what stops movement and what hides things behind it. All choices come from
 * one random stream, so adding, removing or reordering a draw changes whatever is built after it
 * from the same seed.
 */
#include "procedural/city/buildings.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr float Storey = 3.2f;      ///< metres
constexpr float ShopHeight = 4.2f;  ///< metres

/// Everything that a builder is given.
struct Job {
    // The builders unpack a job by position, as model, lot, plan and random, so these members must
    // keep their order. A job holds references and lives no longer than the call to BuildOnLot.
    Model& model;
    const Lot& lot;
    const Plan& plan;
    Random& random;

    Vec2 Size() const { return lot.plot.size; }
    // The z of the lot's edge at the street.
    float Front() const { return Size().y / 2; }
};

/// A band that stands out of the walls all round.
void AddCornice(MeshBuilder& mesh, Vec2 size, float y, float height, Color color) {
    // The added 0.5 m is shared by both sides, so the band stands out by 0.25 m.
    mesh.Paint(color).Box({0, y + height / 2, 0}, AtHeight(size + 0.5f, height));
}

/// Of a flat roof's surface above the top of its walls, in metres.
constexpr float RoofLift = 0.7f;

void AddFlatRoof(Job& job, const Outline& walls, float y, Color edge) {
    // A negative inset widens the outline by 0.2 m. The rim starts 0.1 m below the top of the
    // walls, which hides the seam.
    const Outline rim = Inset(walls, -0.2f);
    Sides(job.model.body.Paint(edge), Opened(rim), y - 0.1f, y + RoofLift);
    Fill(job.model.body.Paint(Concrete.Shaded(job.random.Range(0.75f, 1.0f))), rim, y + RoofLift);
}

void AddRoofPlant(Job& job, Vec2 size, float y) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 at =
            size * Vec2{side * job.random.Range(0.12f, 0.25f), job.random.Range(-0.15f, 0.15f)};
        // Starts at the top of the walls, not at the roof's surface 0.7 m higher, so 1.3 to 2.9 m
        // of it can be seen. The boxes are 20% of the width, and with their centres at least 12%
        // from the middle they do not meet.
        Prism(job.model.body.Paint(side < 0 ? Kerb : Steel), Rectangle(size * Vec2(0.2f, 0.3f), at),
              y, y + job.random.Range(2.0f, 3.6f));
    }
}

void AddAwning(MeshBuilder& mesh, Vec3 middle, float width, Color color, bool striped) {
    // An odd number gives both ends the awning's own colour: a width of 10 m makes 6 * 2 + 1 = 13
    // stripes.
    const int stripes = striped ? RoundToInt(width / 1.6f) * 2 + 1 : 1;
    for (int i = 0; i < stripes; ++i) {
        const float left = middle.x + width * (static_cast<float>(i) / stripes - 0.5f);
        const float right = left + width / stripes, out = middle.z + 1.4f, low = middle.y - 0.6f;
        mesh.Paint(i % 2 ? White : color);
        mesh.Quad({right, low, out}, {right, middle.y, middle.z}, {left, middle.y, middle.z},
                  {left, low, out});
        Upright(mesh, {left, out}, {right, out}, low - 0.22f, low);
    }
    // The underside: the same slope with its corners in the opposite order, so that it faces down,
    // and in a darker shade.
    const Vec3 half(width / 2, 0, 0), lip = middle + Vec3(0, -0.6f, 1.4f);
    mesh.Paint(color.Shaded(0.8f)).Quad(lip - half, middle - half, middle + half, lip + half);
}

void AddDoor(MeshBuilder& mesh, float x, float z, Color color) {
    // The leaf lies 3 cm in front of the frame and the frame 4 cm in front of the wall, so none of
    // them share a plane. The smaller leaf leaves a white border of 0.18 m at the sides.
    Upright(mesh.Paint(White), {x - 0.8f, z + 0.04f}, {x + 0.8f, z + 0.04f}, 0, 2.55f);
    Upright(mesh.Paint(color), {x - 0.62f, z + 0.07f}, {x + 0.62f, z + 0.07f}, 0, 2.38f);
}

/// Goods in a row along the sill of each shop window.
void DressWindows(Job& job, Vec2 size, float bay) {
    // Must agree with the windows behind the goods, so callers pass the bay width that they gave
    // the ground floor's walls.
    const int bays = RoundToInt(size.x / bay);
    const float width = size.x / bays, z = size.y / 2 + 0.02f;
    for (int window = 0; window < bays; ++window) {
        const Color theme = job.random.Pick(Freight);
        for (float along : {0.27f, 0.5f, 0.73f}) {
            const float x = width * (window + along) - size.x / 2,
                        half = job.random.Range(0.16f, 0.3f);
            job.model.detail.Paint(Lerp(theme, White, job.random.Range(0.1f, 0.7f)));
            Upright(job.model.detail, {x - half, z}, {x + half, z}, 0.52f,
                    job.random.Range(0.9f, 1.6f));
        }
    }
}

/// Names and awnings over the ground floor's windows, along the street.
void AddShops(Job& job, float bay) {
    const Vec2 size = job.Size();
    DressWindows(job, size, bay);
    // About 13 m a shop: a 40 m front has three of 13.3 m. A narrow front still gets one, which
    // also avoids dividing by zero below.
    const int shops = std::max(RoundToInt(size.x / 13.0f), 1);
    const float width = size.x / shops, z = size.y / 2;
    for (int i = 0; i < shops; ++i) {
        const float x = width * (i + 0.5f) - size.x / 2;
        const Color color = job.random.Pick(Accents);
        job.model.Signboard(job.random.Pick(job.plan.shopNames), {x, 3.65f, z + 0.1f}, 0,
                            {width * 0.7f, 0.85f}, color.Shaded(0.8f));
        if (job.random.Chance(0.7f)) {
            // The awning's upper edge at 3.2 m stays below the middle of the sign at 3.65 m.
            AddAwning(job.model.detail, {x, 3.2f, z}, width * 0.84f, color,
                      job.random.Chance(0.6f));
        }
    }
}

void AddDormers(MeshBuilder& mesh, Vec2 size, float eaves, Color wall, Color tiles) {
    for (float x : {-size.x / 4, size.x / 4}) {
        // The dormer is 2.6 m deep, so its face ends up 0.9 m behind the front wall; its glass is
        // 3 cm ahead of that face.
        const Vec2 at(x, size.y / 2 - 2.2f);
        Sides(mesh.Paint(wall), Opened(Rectangle({1.6f, 2.6f}, at)), eaves, eaves + 2.1f);
        Upright(mesh.Paint(Glass), at + Vec2(-0.45f, 1.33f), at + Vec2(0.45f, 1.33f), eaves + 1.0f,
                eaves + 2.0f);
        // A quarter turn points the ridge at the street, so the first size is the depth and the
        // second the width.
        Roof(mesh.Push(AtHeight(at, eaves + 2.1f), Euler(0, 90, 0)), {}, {2.8f, 2.0f}, 0.7f, 0,
             tiles, wall);
        mesh.Pop();
    }
}

void BuildTownHouse(Job& job) {
    auto& [model, lot, plan, random] = job;
    const Vec2 size = job.Size();
    const Outline walls = Rectangle(size);
    const Color plaster = random.Pick(Plasters), tiles = random.Pick(Tiles);
    const float eaves = ShopHeight + Storey * random.Int(2, 5);
    // A corner lot always has shops and, as the test stops early, uses no random draw for it.
    const bool shop = lot.corner || random.Chance(0.75f);
    const Color base =
        shop && random.Chance(0.5f) ? Lerp(random.Pick(Accents), Stone, 0.25f) : Stone;
    model.Walls(walls, 0, ShopHeight,
                {base, shop ? Windows::Shop : Windows::Tall, 3.2f, ShopHeight});
    model.Walls(walls, ShopHeight, eaves,
                {plaster, random.Chance(0.5f) ? Windows::Sash : Windows::Tall, 2.7f});
    model.Obstruct({}, size, eaves);
    model.Occlude({}, size, 0, eaves);
    AddCornice(model.detail, size - 0.2f, ShopHeight, 0.22f, White);
    AddCornice(model.body, size, eaves, 0.35f, White);
    if (shop) AddShops(job, 3.2f);
    // Sits in the middle of the last bay: a 16 m front has five bays of 3.2 m, so x = 8 - 1.6 =
    // 6.4.
    AddDoor(model.detail, size.x / 2 - size.x / RoundToInt(size.x / 3.2f) / 2, job.Front(), Bark);

    // The roof rests on the cornice, which is 0.35 m high.
    const float roof = eaves + 0.35f;
    if (!lot.corner && random.Chance(0.35f)) {
        // Turned to show its gable to the street, hence the swapped sizes. A white disc with a
        // smaller one of glass just ahead of it makes the round window.
        Roof(model.body.Push({0, roof, 0}, Euler(0, 90, 0)), {}, {size.y, size.x + 0.5f},
             size.x * 0.42f, 0, tiles, plaster);
        model.body.Pop();
        model.detail.Paint(White).Disc({0, roof + 2.0f, job.Front() + 0.03f}, Axis::Forward, 0.85f,
                                       10);
        model.detail.Paint(Glass).Disc({0, roof + 2.0f, job.Front() + 0.06f}, Axis::Forward, 0.65f,
                                       10);
    } else {
        Roof(model.body, {0, roof, 0}, size + Vec2(0, 0.7f), 4.4f, lot.corner ? 4.0f : 0.0f, tiles,
             plaster);
        if (!lot.corner) AddDormers(model.detail, size, roof, plaster, tiles);
    }
    // Ends 1 m above the 4.4 m roof of the houses whose ridge follows the street.
    Prism(model.body.Paint(Bricks[0]), Rectangle({0.9f, 1.4f}, {size.x * 0.3f, -1.0f}), roof,
          roof + 5.4f);
}

Outline Chamfered(Vec2 size, float cut) {
    Outline outline;
    const Outline corners = Rectangle(size);
    // Replaces a corner by two points, first the one toward the corner before it, then the one
    // toward the corner after. This order keeps the eight points running round the outline without
    // crossing. The cut must stay below half the shorter side.
    for (size_t i = 0; i < 4; ++i) {
        outline.push_back(MoveTowards(corners[i], corners[(i + 3) % 4], cut));
        outline.push_back(MoveTowards(corners[i], corners[(i + 1) % 4], cut));
    }
    return outline;
}

/// Towers grow toward the middle of their district.
float TowerHeight(const Job& job) {
    // The plan must have a downtown district, because the result is used without a check.
    // BuildOnLot comes here for downtown lots alone.
    const auto district = std::ranges::find(job.plan.districts, LandUse::Downtown, &District::use);
    const Rect& area = district->area;
    // The distance is relative to the district's size: 0 at the centre, and 0.5 * 1.7 = 0.85 at
    // the middle of an edge. That makes 125 m and about 48 m before the random factor.
    const float out = Length((job.lot.plot.center - area.Center()) / area.Size()) * 1.7f;
    return Lerp(125.0f, 34.0f, out) * job.random.Range(0.55f, 1.3f);
}

void BuildTower(Job& job) {
    auto& [model, lot, plan, random] = job;
    // The podium has the shop floor and two storeys: 4.2 + 7.6 = 11.8 m.
    constexpr float storey = 3.8f, podium = ShopHeight + 2 * storey;
    // Curtain is listed twice to make it come up more often.
    constexpr Windows patterns[] = {Windows::Curtain, Windows::GreenCurtain, Windows::Ribbon,
                                    Windows::Piers,   Windows::Wide,         Windows::Curtain};
    const Facade facade{random.Pick(Claddings), random.Pick(patterns), 3.0f, storey};
    const Color stone = random.Pick(Bricks);
    const Outline base = Rectangle(job.Size());
    model.Walls(base, 0, ShopHeight, {Iron, Windows::Shop, 4.0f, ShopHeight});
    model.Walls(base, ShopHeight, podium, {stone, Windows::Piers, 3.2f, storey});
    AddCornice(model.detail, job.Size(), ShopHeight, 0.4f, Kerb);
    AddFlatRoof(job, base, podium, Kerb);
    model.Occlude({}, job.Size(), 0, podium);
    AddShops(job, 4.0f);

    const float height = TowerHeight(job);
    const bool chamfered = random.Chance(0.4f);
    const int tiers = height > 60.0f ? random.Int(1, 4) : 1;
    // Steps back 2.5 m from the podium's edge on every side, and no side is longer than 34 m.
    Vec2 size = glm::min(job.Size() - 5.0f, Vec2(34.0f));
    float y = podium;
    model.Obstruct({}, job.Size(), podium + RoofLift);
    for (int tier = 1; tier <= tiers; ++tier) {
        if (tier > 1) size *= 0.78f;
        // The power below 1 makes the lowest tier the tallest, and rounding up gives whole
        // storeys. A height of 100 m in three tiers ends 17, 22 and 27 storeys above the podium.
        // The 1.0f keeps the division from being one of integers, which would give 0 for all but
        // the last tier.
        const float top =
            podium + storey * std::ceil(height * std::pow(1.0f * tier / tiers, 0.45f) / storey);
        const float cut = chamfered ? size.y * 0.2f : 0.0f;
        const Outline walls = chamfered ? Chamfered(size, cut) : Rectangle(size);
        model.Walls(walls, y, top, facade);
        AddFlatRoof(job, walls, top, White);
        // Each tier stops a drone or a view just where it is seen; a cut corner is left open.
        model.obstacles.push_back({Plot{{}, size - Vec2(0, 2 * cut)}, y, top + RoofLift});
        if (chamfered)
            model.obstacles.push_back({Plot{{}, size - Vec2(2 * cut, 0)}, y, top + RoofLift});
        // Without a chamfer the cut is 0 and this one box is the whole tier. It ends with the
        // walls, below the roof's rim.
        model.Occlude({}, size - Vec2(2 * cut, 0), y, top);
        if (chamfered) model.Occlude({}, size - Vec2(0, 2 * cut), y, top);
        y = top;
    }
    // After the loop, size and y are those of the top tier, and the copper roof starts at the flat
    // roof's surface 0.7 m above it.
    if (tiers == 3 && !chamfered) {
        Roof(model.body, {0, y + 0.7f, 0}, size, size.y * 0.7f, size.x / 2, Copper, Copper);
    } else {
        AddRoofPlant(job, size, y);
    }
    if (height > 80.0f)
        model.body.Paint(White).Cone({0, y, 0}, {0, y + 26.0f, 0}, 0.6f, 0.1f, 4, false);
}

void BuildApartments(Job& job) {
    auto& [model, lot, plan, random] = job;
    const Vec2 size = job.Size();
    const Outline walls = Rectangle(size);
    const int storeys = random.Int(3, 8);
    const float top = ShopHeight + Storey * storeys;
    const bool shops = random.Chance(0.5f);
    const Color accent = random.Chance(0.5f) ? White : Lerp(random.Pick(Accents), White, 0.25f);
    model.Walls(walls, 0, ShopHeight,
                {Kerb, shops ? Windows::Shop : Windows::Wide, 3.6f, ShopHeight});
    model.Walls(walls, ShopHeight, top, {random.Pick(Bricks), Windows::Wide, 3.6f});
    model.Obstruct({}, size, top);
    model.Occlude({}, size, 0, top);
    AddFlatRoof(job, walls, top, White);
    AddRoofPlant(job, size, top);
    if (shops) AddShops(job, 3.6f);

    const int bays = RoundToInt(size.x / 3.6f);
    // The x of a bay's middle. With five bays on 18 m, bay 2 is at 0 and has the door, and bays 1
    // and 3 have the balconies.
    const auto bayAt = [&](int bay) { return size.x * ((bay + 0.5f) / bays - 0.5f); };
    AddDoor(model.detail, bayAt(bays / 2), job.Front(), Navy);
    for (int bay : {1, bays - 2}) {
        for (int storey = 0; storey < storeys; ++storey) {
            // The box is 1.3 m deep and its centre 0.65 m out, so its back touches the wall. It
            // spans 0.1 to 1.2 m above the storey's floor.
            model.detail.Paint(accent).Box(
                {bayAt(bay), ShopHeight + Storey * storey + 0.65f, job.Front() + 0.65f},
                {3.6f, 1.1f, 1.3f});
        }
    }
}

void AddFrontGarden(Job& job, float driveX) {
    auto& [model, lot, plan, random] = job;
    const float half = job.Size().x / 2, front = job.Front();
    Fill(model.Ground(Surface::Paving, Paving), Rectangle({3.6f, 12.0f}, {driveX, front - 6.0f}),
         0.02f);
    if (random.Chance(0.6f))
        model.Place(random.Pick(ParkedCars), {driveX, 0.02f, front - 6.0f}, 180);

    // Runs from near the lot's left edge to 0.4 m short of the drive, which is 1.8 m wide to
    // either side of its middle.
    const float from = 0.3f - half, to = driveX - 2.2f;
    const bool hedge = random.Chance(0.65f);
    const Plot fence{{(from + to) / 2, front - 0.6f}, {to - from, hedge ? 0.9f : 0.15f}};
    const float top = hedge ? 1.15f : 0.8f;
    Prism(model.detail.Paint(hedge ? Hedge : White), fence.Corners(), 0, top);
    model.Obstruct(fence.center, fence.size, top);
    model.Place(random.Pick(GardenTrees), {2.5f - half, 0, front - 3.5f}, random.Range(0, 360),
                random.Range(0.75f, 1.15f));
    model.Place(Prop::Flowers, {-1.0f, 0, front - 5.0f}, 90);
}

void BuildVilla(Job& job) {
    auto& [model, lot, plan, random] = job;
    // The 9 m kept free and the shift to the left make room for the garage: on a 20 m lot the
    // house is 11 m wide, with 2 m free on its left and 2.8 m beyond the garage.
    const Vec2 size(std::min(job.Size().x - 9.0f, 12.0f), 9.0f), at(-2.5f, -1.0f);
    const Color boards = random.Pick(Boards), tiles = random.Pick(Tiles);
    // The front wall of the house, at z = 3.5, and not the edge of the lot that job.Front() gives.
    const float eaves = 3.0f * random.Int(1, 3), front = at.y + size.y / 2;
    model.Walls(Rectangle(size, at), 0, eaves, {boards, Windows::Sash, 2.9f, 3.0f});
    model.Obstruct(at, size, eaves);
    model.Occlude(at, size, 0, eaves);
    model.body.Paint(White).Box(AtHeight(at, eaves + 0.1f), AtHeight(size + 0.9f, 0.2f));
    Roof(model.body, AtHeight(at, eaves + 0.2f), size + 0.9f, 3.1f,
         random.Chance(0.5f) ? 3.5f : 0.0f, tiles, boards);
    Prism(model.body.Paint(Bricks[0]), Rectangle(Vec2(0.8f), at + Vec2(2.0f, -1.0f)), eaves,
          eaves + 4.0f);

    const Vec2 porch(at.x, front + 0.7f);
    Sides(model.detail.Paint(boards), Opened(Rectangle({2.8f, 1.4f}, porch)), 0, 2.8f);
    model.Obstruct(porch, {2.8f, 1.4f}, 2.8f);
    Roof(model.detail.Push(AtHeight(porch, 2.8f), Euler(0, 90, 0)), {}, {1.9f, 3.3f}, 1.1f, 0,
         tiles, White);
    // Undoes the turn made for the porch roof before the door is added. The door belongs to the
    // porch's face, 1.4 m ahead of the house.
    AddDoor(model.detail.Pop(), at.x, front + 1.4f, random.Pick(Accents));

    // Half of the garage's 4.2 m width past the end of the house, so the two stand wall to wall.
    const Vec2 garage(at.x + size.x / 2 + 2.1f, -3.0f);
    model.Block(garage, {4.2f, 6.0f}, 2.8f, boards.Shaded(0.92f));
    // The shutter hangs 5 cm in front of the garage's own wall, whose face is 3 m from its middle.
    model.Wall(garage + Vec2(-1.6f, 3.05f), garage + Vec2(1.6f, 3.05f), 0, 2.3f,
               {White, Windows::Shutter, 4.0f, 0.45f});
    AddFrontGarden(job, garage.x);
}

void BuildShed(Job& job) {
    auto& [model, lot, plan, random] = job;
    const Vec2 size = job.Size();
    const Outline walls = Rectangle(size);
    const Color sheeting = random.Pick(Sheeting), accent = random.Pick(Accents);
    const float top = random.Range(8.5f, 12.0f), front = job.Front();
    // Ribbed sheeting up to 2.6 m below the top, then a strip of windows to the top.
    model.Walls(walls, 0, top - 2.6f, {sheeting, Windows::Ribs, 0.7f, top});
    model.Walls(walls, top - 2.6f, top, {sheeting, Windows::Ribbon, 2.4f, 2.6f});
    model.Obstruct({}, size, top);
    model.Occlude({}, size, 0, top);
    AddCornice(model.body, size, top, 0.5f, accent);
    // Roofs about 11 m wide stand side by side with their gables to the street: 33 m gives three.
    // The first has the sign and the door, the others a loading shutter.
    const int ridges = RoundToInt(size.x / 11.0f);
    for (int i = 0; i < ridges; ++i) {
        const float x = size.x * ((i + 0.5f) / ridges - 0.5f);
        Roof(model.body.Push({x, top + 0.5f, 0}, Euler(0, 90, 0)), {}, {size.y, size.x / ridges},
             2.6f, 0, Steel, sheeting);
        model.body.Pop();
        if (i == 0) {
            model.Signboard(random.Pick(plan.firmNames), {x + 0.5f, 4.4f, front + 0.1f}, 0,
                            {9.0f, 1.9f}, accent);
            AddDoor(model.detail, x, front, accent);
        } else {
            model.Wall({x - 2.6f, front + 0.08f}, {x + 2.6f, front + 0.08f}, 0, 4.6f,
                       {Lerp(accent, White, 0.2f), Windows::Shutter, 6.0f, 0.5f});
            if (random.Chance(0.6f))
                model.Place(random.Chance(0.3f) ? Prop::WhiteVan : Prop::Pallets,
                            {x - 4.8f, 0, front + 2.4f}, 90);
        }
    }
    if (random.Chance(0.25f)) {
        model.body.Paint(Bricks[0]).Cone({0, top, -6}, {0, 34, -6}, 1.7f, 1.1f, 8, false);
        // A wider white band caps the chimney for its last 2 m.
        model.body.Paint(White).Cylinder({0, 34, -6}, {0, 36, -6}, 1.25f, 8);
    }
}

}  // namespace

// The random stream is the caller's and moves on with every building, so the order of the lots
// matters too. Land uses without a case of their own get a shed.
void BuildOnLot(Model& model, const Lot& lot, LandUse use, const Plan& plan, Random& random) {
    Job job{model, lot, plan, random};
    switch (use) {
        case LandUse::OldTown: return BuildTownHouse(job);
        case LandUse::Downtown: return BuildTower(job);
        case LandUse::Apartments: return BuildApartments(job);
        case LandUse::Suburb: return BuildVilla(job);
        default: return BuildShed(job);
    }
}

}  // namespace Tarmavion::Content::City
