/*
 * Lights the site, lays the grass, scatters trees over the free ground and closes the edge with
 * hills and walls. Tree and hill meshes are built once and placed many times through Site, while
 * the colliders of trees and walls sit on child objects of their own. Trees and hills draw from
 * separate random sources with fixed seeds, so a change to one does not disturb the other.
 */
#include "content/dev/proving_ground/site.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

constexpr Color Bark = Color::Hex(0x6B4F38);

void AddDaylight(Object& top) {
    Object& sun = top.AddChild("Sun", {}, Euler(42.0f, 35.0f, 0.0f));
    Light& light = sun.Add<Light>();
    light.kind = LightKind::Directional;
    light.color = {1.0f, 0.96f, 0.88f};
    light.intensity = 1.1f;
    sun.Add<Environment>().fogDistance = 1100.0f;
}

MeshPtr MakeFir(Color needles) {
    MeshBuilder fir;
    fir.Paint(Bark).Cylinder({}, {0, 2, 0}, 0.3f, 4, false);
    fir.Paint(needles).Cone({0, 1.6f, 0}, {0, 7, 0}, 2.7f, 0.0f, 7);
    fir.Paint(needles.Shaded(1.12f)).Cone({0, 4.8f, 0}, {0, 10, 0}, 1.9f, 0.0f, 7, false);
    return fir.Build();
}

MeshPtr MakeBroadleaf(Color leaves) {
    MeshBuilder tree;
    tree.Paint(Bark).Cylinder({}, {0, 3.5f, 0}, 0.32f, 4, false);
    tree.Paint(leaves).Ellipsoid({0, 5.2f, 0}, {3.1f, 2.7f, 3.1f}, 7);
    tree.Paint(leaves.Shaded(1.12f)).Ellipsoid({0.9f, 7.0f, 0.4f}, {2.0f, 1.8f, 2.0f}, 6);
    return tree.FlatNormals().Build();
}

bool IsOpenCountry(Vec2 point) {
    constexpr float margin = 14.0f;
    constexpr Rect roughGround{Straight.x, SlopeYard.y, Terrain.x + Terrain.width, 190};
    // The pits stand behind the apron's edge and so outside its rectangle; without this strip
    // trees could grow in them.
    constexpr Rect pits{Apron.x, Apron.y - 14, Apron.width, 14};
    // Widens the point to a square of 28, so a tree keeps 14 away from the areas along both axes.
    // A point 10 beside the apron is refused; one 15 beside it passes that area.
    const Rect clearing{point.x - margin, point.y - margin, 2 * margin, 2 * margin};
    return std::ranges::none_of(std::array{Straight, Apron, pits, roughGround, Park},
                                [&](const Rect& area) { return area.Overlaps(clearing); });
}

/// In copses, thickest where the player passes.
void PlantTrees(Site& site) {
    const std::array kinds{MakeFir(Color::Hex(0x2F6240)), MakeFir(Color::Hex(0x3A7044)),
                           MakeBroadleaf(Color::Hex(0x4F8A3A)),
                           MakeBroadleaf(Color::Hex(0x7C9E3C))};
    Random random(11);
    const auto scatter = [&](const Rect& area, int tries) {
        for (int i = 0; i < tries; ++i) {
            // Braces fix the order of the two draws, x before y. As arguments in round brackets
            // they could be drawn in either order, and the trees could differ between compilers.
            const Vec2 at = area.Min() + area.Size() * Vec2{random.Value(), random.Value()};
            // Dividing by 90 makes the noise change slowly from place to place, so near points
            // tend to pass or fail together, which forms the copses. A refused point draws no
            // turn, scale or kind, so changing this test moves the trees that come after it.
            if (!IsOpenCountry(at) || Noise(at.x / 90 + 30, at.y / 90 + 30) < 0.47f) continue;
            const Vec3 foot(at.x, GrassGround.height, at.y);
            const Quat turn = Euler(0.0f, random.Range(0.0f, 360.0f), 0.0f);
            const Vec3 scale(random.Range(0.8f, 1.5f));
            site.Place(*random.Pick(kinds), Compose(foot, turn, scale));
            site.scenery.AddChild("Tree", foot).Add<CapsuleCollider>(0.35f, 8.0f);
        }
    };
    // The last number counts tries, not trees, since many points are refused.
    scatter({-520, -140, 940, 840}, 1300);
    scatter({Start.x - 90, 200, 180, Straight.height - 100}, 1300);
}

/// Hills hide the edge of the world, and unseen walls keep cars from it.
void Enclose(Site& site) {
    const MeshPtr hill = MeshBuilder().Paint(Color::Hex(0x557F4B)).Sphere({}, 1.0f, 12).Build();
    const Vec2 low = Grounds.Min(), high = Grounds.Max();
    // In this order the inside of the grounds is on the right of each edge, so negative x in an
    // edge's own frame points outwards. The wall and the hills below depend on that.
    const std::array<Vec3, 4> corners{
        {{low.x, 0, low.y}, {low.x, 0, high.y}, {high.x, 0, high.y}, {high.x, 0, low.y}}};
    Random random(3);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 from = corners[i], to = corners[(i + 1) % corners.size()];
        const Pose edge{from, LookRotation(to - from)};
        const float length = Distance(from, to);
        // The box is 10 thick and centred 5 outwards, so its inner face lies on the edge itself.
        // It reaches from 10 below zero height to 90 above.
        site.scenery.AddChild("Boundary", edge.position, edge.rotation)
            .Add<BoxCollider>(Vec3(10.0f, 100.0f, length), Vec3(-5.0f, 40.0f, length / 2.0f));

        // The step of 150 is less than the smallest half length of a hill, 170, so neighbours
        // overlap and leave no gap.
        for (float along = 0.0f; along <= length; along += 150.0f) {
            const Vec3 size{random.Range(150, 200), random.Range(45, 110), random.Range(170, 240)};
            // Taking off size.x brings a hill's inner side 25 inside the edge however wide it is.
            // Its centre is sunk by 0.35 of its height, so a hill of 100 rises 65.
            const Vec3 middle = edge.TransformPoint({25.0f - size.x, -0.35f * size.y, along});
            site.Place(*hill, Compose(middle, edge.rotation, size));
        }
    }
}

}  // namespace

void BuildLandscape(Site& site) {
    AddDaylight(site.top);
    site.Lay("Grass", GrassGround, Grounds);
    PlantTrees(site);
    Enclose(site);
}

}  // namespace Tarmavion::Content::ProvingGround
