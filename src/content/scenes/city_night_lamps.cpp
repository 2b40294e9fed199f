#include "content/scenes/city_night_lamps.h"

#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/object.h"
#include "procedural/city/kit/props.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// A kind of lamp: where its light comes from, in the lamp's own axes, and how it looks lit.
struct LampKind {
    City::Prop prop;
    MeshPtr head;
    Vec3 source;
    float poolRadius;  ///< metres
    float drawDistance;
};

const Color Warm = Color::Hex(0xFFE2B0);

std::vector<LampKind> Kinds() {
    MeshBuilder streetHead, lanternHead;
    // Just inside the white lens of the street lamp and the glass of the lantern.
    streetHead.Paint(Warm).Disc({0, 8.505f, 2.4f}, Axis::Down, 0.19f, 6);
    lanternHead.Paint(Warm).Cone({0, 3.89f, 0}, {0, 4.46f, 0}, 0.15f, 0.29f, 4, false);
    return {{City::Prop::StreetLamp, streetHead.Build(), {0, 8.5f, 2.4f}, 8.0f, 260.0f},
            {City::Prop::Lantern, lanternHead.Build(), {0, 4.2f, 0}, 4.5f, 180.0f}};
}

/// Every placement of the city's props of this kind.
std::vector<Mat4> PlacementsOf(const Object& top, City::Prop prop) {
    const MeshPtr& mesh = City::ShapeOf(prop).mesh;
    std::vector<Mat4> placements;
    for (const InstancedRenderer* props : top.GetAllInChildren<InstancedRenderer>()) {
        if (props->Mesh() != mesh) continue;
        placements.insert(placements.end(), props->Placements().begin(), props->Placements().end());
    }
    return placements;
}

/// A pool on the ground under a lamp, lying on what is there: road, pavement or grass.
Mat4 PoolUnder(const Mat4& lamp, const LampKind& kind) {
    const Vec3 source(lamp * Vec4(kind.source, 1.0f));
    Vec3 at(lamp * Vec4(kind.source.x, 0.0f, kind.source.z, 1.0f));
    Vec3 up = Axis::Up;
    const QueryFilter solids{Layers::All, Triggers::Ignore};
    if (const auto ground = Physics::Raycast(source, Axis::Down, kind.source.y + 2.0f, solids)) {
        at = ground->point;
        up = ground->normal;
    }
    const Quat lie = FromToRotation(Axis::Up, Normalized(up));
    return Compose(at + up * 0.04f, lie, Vec3(kind.poolRadius));
}

/// Lays the pools once the city stands in the world, since the ground is found by rays.
class LampPools final : public Component {
public:
    struct Kind {
        Ref<InstancedRenderer> pools;
        LampKind lamp;
        std::vector<Mat4> lamps;
    };
    std::vector<Kind> kinds;

private:
    void OnStart() override {
        for (Kind& kind : kinds) {
            if (!kind.pools) continue;
            std::vector<Mat4> placements;
            placements.reserve(kind.lamps.size());
            for (const Mat4& lamp : kind.lamps) placements.push_back(PoolUnder(lamp, kind.lamp));
            kind.pools->SetInstances(kind.pools->Mesh(), std::move(placements));
        }
        kinds.clear();
    }
};

InstancedRenderer& AddCopies(Object& parent, const char* name, MeshPtr mesh,
                             std::vector<Mat4> placements, MaterialPtr material, float distance) {
    auto& copies = parent.AddChild(name).Add<InstancedRenderer>();
    copies.SetInstances(std::move(mesh), std::move(placements));
    copies.SetMaterial(std::move(material));
    copies.shadowCasting = ShadowCasting::Off;
    copies.receiveShadows = false;
    copies.maxDrawDistance = distance;
    return copies;
}

}  // namespace

void LightStreetLamps(Object& top) {
    Object& lights = top.AddChild("Street Lights");
    const MaterialPtr glow = Material::Unlit(Colors::White);
    glow->name = "Lamp Glow";
    // The soft spot of the particle shader, added onto the ground's own colour.
    const MaterialPtr pool = Material::Particle(Blending::Additive);
    pool->name = "Lamp Pool";
    pool->SetColor("_Color", Color::Hex(0xFFC27A, 0.6f));
    const MeshPtr disc = MeshBuilder()
                             .Quad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {0, 0}, {1, 1})
                             .AddBackFaces()
                             .Build();

    auto& layer = lights.Add<LampPools>();
    for (const LampKind& kind : Kinds()) {
        std::vector<Mat4> lamps = PlacementsOf(top, kind.prop);
        if (lamps.empty()) continue;
        std::vector<Mat4> pools;
        pools.reserve(lamps.size());
        for (const Mat4& lamp : lamps) pools.push_back(PoolUnder(lamp, kind));
        auto& laid =
            AddCopies(lights, "Pools", disc, std::move(pools), pool, kind.drawDistance * 0.6f);
        layer.kinds.push_back({laid, kind, lamps});
        AddCopies(lights, "Heads", kind.head, std::move(lamps), glow, kind.drawDistance);
    }
}

}  // namespace Tarmavion::Content
