#include "modes/free_roam/kit/street_props.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "shell/city_map.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamSmashable;
using Kind = FreeRoamSmashable::Kind;

namespace {

enum class Look { Cone, Barrier, Bin, Crate, CoinBoard, XpBoard, Count };

constexpr float Spacing = 130.0f;      ///< metres along a road between two groups
constexpr float EndClearance = 45.0f;  ///< metres kept free at each end of a road, for junctions
constexpr float KerbInset = 0.8f;      ///< from the kerb toward the lane
constexpr float SkyHeight = 140.0f;    ///< under the lid over the city

const Color Orange = Color::Hex(0xF26A1B), Red = Color::Hex(0xD8332A),
            Stripe = Color::Hex(0xF4F1EA), Steel = Color::Hex(0x8D949C),
            Wood = Color::Hex(0xB07A45), Coin = Color::Hex(0xF6B94B), Blue = Color::Hex(0x2F6FE0);

MeshPtr ConeMesh() {
    MeshBuilder cone;
    cone.Paint(Color::Hex(0x242424)).Box({0, 0.025f, 0}, {0.44f, 0.05f, 0.44f});
    cone.Paint(Orange).Cone({0, 0.05f, 0}, {0, 0.3f, 0}, 0.18f, 0.125f, 12, false);
    cone.Paint(Stripe).Cone({0, 0.3f, 0}, {0, 0.44f, 0}, 0.127f, 0.097f, 12, false);
    cone.Paint(Orange).Cone({0, 0.44f, 0}, {0, 0.72f, 0}, 0.095f, 0.03f, 12, true);
    return cone.Build();
}

MeshPtr BarrierMesh() {
    MeshBuilder barrier;
    barrier.Paint(Steel);
    for (float z : {-0.7f, 0.7f}) {
        barrier.Beam({-0.3f, 0.0f, z}, {0.0f, 1.0f, z}, Vec2(0.06f));
        barrier.Beam({0.3f, 0.0f, z}, {0.0f, 1.0f, z}, Vec2(0.06f));
    }
    for (int i = 0; i < 6; ++i) {
        const float z = -0.8f + i * (1.6f / 6) + 0.8f / 6;
        barrier.Paint(i % 2 ? Stripe : Red).Box({0, 0.82f, z}, {0.06f, 0.28f, 1.6f / 6});
    }
    return barrier.Build();
}

MeshPtr BinMesh() {
    const Color green = Color::Hex(0x2E7D4F);
    MeshBuilder bin;
    bin.Paint(green).RoundedBox({0, 0.52f, 0}, {0.58f, 0.94f, 0.66f}, 0.04f);
    bin.Paint(green.Shaded(0.75f)).Box({0, 1.01f, 0.02f}, {0.62f, 0.06f, 0.72f});
    bin.Paint(Color::Hex(0x1C1C1C));
    for (float x : {-0.24f, 0.24f})
        bin.Cylinder({x - 0.04f, 0.1f, -0.3f}, {x + 0.04f, 0.1f, -0.3f}, 0.1f, 10);
    return bin.Build();
}

MeshPtr CrateMesh() {
    MeshBuilder crate;
    crate.Paint(Wood).Box({0, 0.45f, 0}, {0.9f, 0.9f, 0.9f});
    crate.Paint(Wood.Shaded(0.7f));
    for (float y : {0.08f, 0.82f}) crate.Box({0, y, 0}, {0.94f, 0.12f, 0.94f});
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.4f, 0.4f}) crate.Box({x, 0.45f, z}, {0.12f, 0.9f, 0.12f});
    return crate.Build();
}

/// A panel on two posts, facing across the street both ways, with a coin or a star on it.
MeshPtr BoardMesh(bool coins) {
    MeshBuilder board;
    board.Paint(Steel);
    for (float z : {-0.85f, 0.85f}) board.Cylinder({0, 0, z}, {0, 1.9f, z}, 0.05f, 8);
    const Color panel = coins ? Coin : Blue;
    board.Paint(panel.Shaded(0.8f)).RoundedBox({0, 1.35f, 0}, {0.1f, 1.1f, 2.0f}, 0.03f);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 face{side * 0.06f, 1.35f, 0.0f}, normal{side, 0.0f, 0.0f};
        if (coins) {
            board.Paint(Color::Hex(0xC98A1E)).Disc(face, normal, 0.42f, 24);
            board.Paint(Color::Hex(0xFFD66B)).Disc(face + normal * 0.005f, normal, 0.33f, 24);
        } else {
            std::vector<Vec3> star;
            for (int i = 0; i < 10; ++i) {
                const float angle = (90.0f + 36.0f * i) * DegToRad * side;
                const float reach = i % 2 ? 0.17f : 0.42f;
                star.push_back(face + Vec3(0.0f, std::sin(angle), std::cos(angle)) * reach);
            }
            board.Paint(Colors::White).Disc(face, normal, 0.17f, 10).Polygon(star);
        }
    }
    return board.Build();
}

/// Metres within which the small props are drawn: as far as the city's own kerbside details.
/// A cone is then a few pixels tall, and the frame does not pay for hundreds of them.
constexpr float SmallPropDistance = 170.0f;
/// Boards are what a player looks out for, so they show from much farther.
constexpr float BoardDistance = 450.0f;

struct LookData {
    MeshPtr mesh;
    Vec3 box;  ///< the collider's size, standing on the ground
    float mass;
    Kind kind;
    float drawDistance;
};

std::array<LookData, static_cast<int>(Look::Count)> MakeLooks() {
    return {{{ConeMesh(), {0.44f, 0.72f, 0.44f}, 3.0f, Kind::Prop, SmallPropDistance},
             {BarrierMesh(), {0.6f, 1.0f, 1.7f}, 12.0f, Kind::Prop, SmallPropDistance},
             {BinMesh(), {0.62f, 1.05f, 0.72f}, 15.0f, Kind::Prop, SmallPropDistance},
             {CrateMesh(), {0.9f, 0.9f, 0.9f}, 20.0f, Kind::Prop, SmallPropDistance},
             {BoardMesh(true), {0.3f, 1.9f, 2.1f}, 25.0f, Kind::RewardBoard, BoardDistance},
             {BoardMesh(false), {0.3f, 1.9f, 2.1f}, 25.0f, Kind::XpBoard, BoardDistance}}};
}

/// The props of one look: drawn as copies while they rest, each by itself while in flight.
struct Shelf {
    Ref<InstancedRenderer> batch;
    MeshPtr mesh;
    std::vector<Ref<FreeRoamSmashable>> props;
    std::vector<Ref<MeshRenderer>> own;
    std::vector<bool> loose;
};

/// The street's surface under a point, when nothing stands over it or within `reach` of it, such
/// as a parked car, a tree or a gantry.
std::optional<float> StreetLevel(Vec2 point, float reach) {
    const auto hit = Physics::SphereCast({point.x, SkyHeight, point.y}, reach, -Axis::Up,
                                         SkyHeight + 20.0f, {.triggers = Triggers::Ignore});
    if (!hit || std::abs(hit->point.y) > 0.6f || hit->normal.y < 0.95f) return std::nullopt;
    return hit->point.y;
}

/// Whether a point lies on the carriageway of a road other than `own`, as at a junction.
bool OnAnotherRoad(const std::vector<CityRoad>& roads, const CityRoad* own, Vec2 point,
                   float margin) {
    for (const CityRoad& road : roads) {
        if (&road == own) continue;
        const float reach = road.width / 2 + margin;
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vec2 a{road.points[i - 1].x, road.points[i - 1].z};
            const Vec2 b{road.points[i].x, road.points[i].z};
            const float share = Clamp01(Dot(point - a, b - a) / std::max(Dot(b - a, b - a), 1e-6f));
            if (DistanceSquared(point, Lerp(a, b, share)) < reach * reach) return true;
        }
    }
    return false;
}

class PropBuilder {
public:
    PropBuilder(Object& parent, std::vector<Shelf>& shelves, const std::vector<CityRoad>& roads)
        : parent(parent),
          roads(roads),
          looks(MakeLooks()),
          material(Material::Lit(Colors::White, 0.25f)) {
        for (LookData& look : looks) {
            Shelf& shelf = shelves.emplace_back();
            Object& batch = parent.AddChild("Resting");
            shelf.batch = batch.Add<InstancedRenderer>();
            shelf.batch->SetMaterial(material);
            shelf.batch->maxDrawDistance = look.drawDistance;
            shelf.mesh = look.mesh;
        }
        this->shelves = &shelves;
    }

    const std::vector<Shelf>& Shelves() const { return *shelves; }

    /// The road whose kerb the next props stand by.
    void AlongRoad(const CityRoad& road) { current = &road; }

    /// Null where the spot is taken, or lies in a junction.
    FreeRoamSmashable* Add(Look look, Pose pose) {
        const LookData& data = looks[static_cast<int>(look)];
        const float reach = 0.6f * std::max(data.box.x, data.box.z) + 0.3f;
        const Vec2 spot{pose.position.x, pose.position.z};
        if (OnAnotherRoad(roads, current, spot, reach + 1.0f)) return nullptr;
        const std::optional<float> level = StreetLevel(spot, reach);
        if (!level) return nullptr;
        pose.position.y += *level;
        Object& object = parent.AddChild(Name(look), pose.position, pose.rotation);
        MeshRenderer& own = AddMesh(object, data.mesh, material);
        own.SetEnabled(false);
        own.maxDrawDistance = data.drawDistance;
        object.Add<RigidBody>(data.mass);
        object.Add<BoxCollider>(data.box, Vec3(0.0f, data.box.y / 2, 0.0f));
        FreeRoamSmashable& prop = object.AddWith<FreeRoamSmashable>(
            [&](FreeRoamSmashable& made) { made.kind = data.kind; });
        Shelf& shelf = (*shelves)[static_cast<int>(look)];
        shelf.props.emplace_back(prop);
        shelf.own.emplace_back(own);
        shelf.loose.push_back(false);
        return &prop;
    }

private:
    static std::string Name(Look look) {
        static constexpr const char* names[] = {"Cone",  "Barrier",    "Bin",
                                                "Crate", "Coin Board", "XP Board"};
        return names[static_cast<int>(look)];
    }

    Object& parent;
    const std::vector<CityRoad>& roads;
    const CityRoad* current = nullptr;
    std::array<LookData, static_cast<int>(Look::Count)> looks;
    MaterialPtr material;
    std::vector<Shelf>* shelves = nullptr;
};

/// One group at the kerb: `along` runs with the road, `across` toward the pavement.
void AddGroup(PropBuilder& props, int group, Vec3 at, Vec3 along, Vec3 across) {
    const Quat facing = LookRotation(along);
    const auto pose = [&](float forward, float out = 0.0f) {
        return Pose{at + along * forward + across * out, facing};
    };
    switch (group % 8) {
        case 0:
        case 4:
            for (int i = -2; i <= 2; ++i) props.Add(Look::Cone, pose(i * 2.2f, 0.1f * (i % 2)));
            return;
        case 1: props.Add(Look::CoinBoard, pose(0.0f, 0.2f)); return;
        case 2:
            props.Add(Look::Barrier, pose(-1.0f));
            props.Add(Look::Barrier, pose(1.0f));
            return;
        case 3: {
            // A pyramid of crates: knocking a bottom one brings the top one down too.
            FreeRoamSmashable* left = props.Add(Look::Crate, pose(-0.5f));
            FreeRoamSmashable* right = props.Add(Look::Crate, pose(0.5f));
            if (!left || !right) return;
            Pose top = pose(0.0f);
            top.position.y += 0.9f;
            FreeRoamSmashable* upper = props.Add(Look::Crate, top);
            if (!upper) return;
            left->knockWith = {*upper, *right};
            right->knockWith = {*upper};
            return;
        }
        case 5: props.Add(Look::XpBoard, pose(0.0f, 0.2f)); return;
        case 6:
            for (float forward : {-1.4f, -0.7f, 0.7f}) props.Add(Look::Bin, pose(forward, 0.1f));
            return;
        default: {
            // A coin board with two crates against it, all paid each by its own kind.
            FreeRoamSmashable* board = props.Add(Look::CoinBoard, pose(0.0f, 0.3f));
            FreeRoamSmashable* a = props.Add(Look::Crate, pose(-0.5f, -0.7f));
            FreeRoamSmashable* b = props.Add(Look::Crate, pose(0.6f, -0.7f));
            if (board && a) board->knockWith.emplace_back(*a);
            if (board && b) board->knockWith.emplace_back(*b);
            return;
        }
    }
}

void AddAlongRoad(PropBuilder& props, const CityRoad& road, int& group) {
    props.AlongRoad(road);
    float length = 0.0f;
    for (std::size_t i = 1; i < road.points.size(); ++i)
        length += Distance(road.points[i - 1], road.points[i]);
    float next = EndClearance + std::fmod(static_cast<float>(group) * 37.0f, Spacing / 2);
    float walked = 0.0f;
    for (std::size_t i = 1; i < road.points.size() && next < length - EndClearance; ++i) {
        const Vec3 from = road.points[i - 1], to = road.points[i];
        const float piece = Distance(from, to);
        for (; next < walked + piece && next < length - EndClearance; next += Spacing) {
            const Vec3 along = Normalized(to - from);
            const float side = group % 2 ? 1.0f : -1.0f;
            const Vec3 across = Vec3(along.z, 0.0f, -along.x) * side;
            const Vec3 centre = Lerp(from, to, (next - walked) / piece);
            const Vec3 kerb = centre + across * (road.width / 2 - KerbInset);
            AddGroup(props, group++, Vec3(kerb.x, 0.0f, kerb.z), along, across);
        }
        walked += piece;
    }
}

/// Plants the props along the streets once the city stands, a few groups a frame, since only
/// then can it see what already stands at the kerb; then draws those at rest as one batch of
/// copies for each look, while a prop in flight draws itself.
class PropShelves final : public Component {
public:
    std::vector<CityRoad> roads;

private:
    static constexpr int GroupsPerFrame = 6;
    static constexpr int SettlingFrames = 3;  ///< the city's first frames upload its meshes

    void OnStart() override { Run(Plant()); }

    Routine Plant() {
        for (int frame = 0; frame < SettlingFrames; ++frame) co_await NextFrame();
        PropBuilder builder(Owner(), shelves, roads);
        int group = 0, planted = 0;
        for (const CityRoad& road : roads) {
            // Roadworks have no place on the highway, the ring roads or the avenues.
            if (road.width > 14.0f || road.lanes.size() > 1) continue;
            AddAlongRoad(builder, road, group);
            if (group - planted >= GroupsPerFrame) {
                planted = group;
                co_await NextFrame();
            }
        }
        for (Shelf& shelf : shelves) Refill(shelf);
        ready = true;
    }

    void OnLateFrame() override {
        if (!ready) return;
        for (Shelf& shelf : shelves) {
            bool changed = false;
            for (std::size_t i = 0; i < shelf.props.size(); ++i) {
                const FreeRoamSmashable* prop = shelf.props[i].Get();
                const bool loose = prop && prop->IsSmashed();
                if (loose == shelf.loose[i]) continue;
                shelf.loose[i] = loose;
                if (MeshRenderer* own = shelf.own[i].Get()) own->SetEnabled(loose);
                changed = true;
            }
            if (changed) Refill(shelf);
        }
    }

    static void Refill(Shelf& shelf) {
        std::vector<Mat4> placements;
        placements.reserve(shelf.props.size());
        for (std::size_t i = 0; i < shelf.props.size(); ++i)
            if (shelf.props[i] && !shelf.loose[i])
                placements.push_back(shelf.props[i]->Owner().LocalToWorld());
        if (shelf.batch) shelf.batch->SetInstances(shelf.mesh, std::move(placements));
    }

    std::vector<Shelf> shelves;
    bool ready = false;
};

}  // namespace

Object& AddStreetProps(Object& root, const CityMap& map) {
    Object& props = root.AddChild("World Props");
    props.Add<PropShelves>().roads = map.roads;
    return props;
}

}  // namespace Tarmavion::Content
