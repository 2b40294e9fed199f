#include "procedural/city/kit/scenery.h"

#include "engine/physics/collider.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occluders.h"
#include "engine/scene/object.h"
#include "procedural/cars/ground_material.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

struct SurfaceNames {
    const char* object;
    const char* grip;
};
constexpr SurfaceNames Surfaces[SurfaceCount] = {{"Asphalt", "Asphalt"},
                                                 {"Paving", "Asphalt"},
                                                 {"Grass", "Grass"},
                                                 {"Gravel", "Gravel"},
                                                 {"Sand", "Sand"}};

/// Metres from which the bodies, the far trees and the ground draw their coarse levels, at the
/// middle quality. Scaled down for the lowest quality, and less the margin of a level's switch, it
/// is still past 150 m.
constexpr float DetailDistance = 280.0f;
/// Seen from afar, a building's body loses its faces thinner than this, in metres, or smaller
/// than this, in square metres: cornices, rims, chimneys, masts and the plant on flat roofs. Its
/// roofs and the tops of its walls stay.
constexpr float ThinnestFarFace = 1.0f;
constexpr float SmallestFarFace = 10.0f;

/// What is left of a mesh's first slot seen from afar.
Mesh WithoutSmallFaces(const Mesh& mesh) {
    std::vector<uint32_t> kept;
    const std::vector<Vertex>& vertices = mesh.Vertices();
    const std::vector<uint32_t>& indices = mesh.Indices();
    const SubMesh part = mesh.SubMeshes().empty() ? SubMesh{} : mesh.SubMeshes()[0];
    for (uint32_t i = part.firstIndex; i + 3 <= part.firstIndex + part.indexCount; i += 3) {
        const Vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        // Twice the area over the longest side is the height of the triangle over that side.
        const float longest = std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
        const float doubleArea = Length(Cross(b - a, c - a));
        if (doubleArea < ThinnestFarFace * longest || doubleArea < 2.0f * SmallestFarFace) continue;
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    return Mesh(vertices, std::move(kept));
}

/// Places a level mesh and gives it the texture coordinates of the ground it lies on.
MeshBuilder LaidOnGround(MeshBuilder mesh, const Mat4& placement) {
    mesh.Transform(placement).Edit([](Vertex& vertex) { vertex.uv = OnGround(vertex.position); });
    return mesh;
}

MeshCollider& AddCollider(Object& object, const MeshBuilder& shape) {
    const MeshPtr mesh = shape.Build();
    std::vector<Vec3> positions;
    for (const Vertex& vertex : mesh->Vertices()) positions.push_back(vertex.position);
    const auto triangles = std::make_shared<CollisionMesh>(std::move(positions), mesh->Indices());
    // Left alone, every tree of triangles would be built in the frame that wakes the scene.
    triangles->Tree();
    return object.Add<MeshCollider>(triangles);
}

}  // namespace

void Scenery::Layer::Add(const Mesh& mesh, const Mat4& placement) {
    batch.Add(mesh, material, placement);
}

void Scenery::Layer::Add(const MeshBuilder& mesh, const Mat4& placement) {
    if (!mesh.Empty()) Add(*mesh.Build(), placement);
}

void Scenery::Layer::Add(const Mesh& near, const Mesh& far, const Mat4& placement) {
    batch.Add(near, far, material, placement);
}

void Scenery::Layer::Add(const MeshBuilder& near, const MeshBuilder& far, const Mat4& placement) {
    if (!near.Empty()) Add(*near.Build(), *far.Build(), placement);
}

void Scenery::Layer::Build(Object& parent) {
    for (MeshRenderer* renderer : batch.Build(parent.AddChild(name))) {
        renderer->maxDrawDistance = drawDistance;
        renderer->shadowCasting = shadows;
    }
}

SceneBuild PaintGroundLooks(GroundLooks& looks) {
    for (size_t i = 0; i < SurfaceCount; ++i) {
        looks.grounds.push_back(GroundLook(static_cast<Surface>(i)));
        co_yield static_cast<float>(i + 1) / (SurfaceCount + 1);
    }
    looks.water = WaterLook();
}

Scenery::Scenery(Object& root, const GroundLooks& looks)
    : root(root),
      obstacles(root.AddChild("Obstacles")),
      plain(Material::Lit(Colors::White)),
      bodies{"Bodies", plain, StaticBatch(200, DetailDistance), Infinity, ShadowCasting::On},
      facades{"Facades", Material::Create("Facade"), StaticBatch(240), Infinity, ShadowCasting::On},
      foliage{"Far Trees", plain, StaticBatch(200, DetailDistance), 700, ShadowCasting::Off},
      details{"Details", plain, StaticBatch(80), 170, ShadowCasting::On},
      markings{"Markings", MarkingLook(), StaticBatch(175), 260, ShadowCasting::Off},
      lettering{"Lettering", atlas.Look(), StaticBatch(160), 130, ShadowCasting::Off},
      water{"Water", looks.water, StaticBatch(700), Infinity, ShadowCasting::Off} {
    for (size_t i = 0; i < SurfaceCount; ++i) {
        grounds.push_back({Surfaces[i].object, looks.grounds[i], StaticBatch(470, DetailDistance),
                           Infinity, ShadowCasting::Off});
    }
}

void Scenery::Add(const Model& model, const Pose& pose) {
    const Mat4 placement = Compose(pose.position, pose.rotation);
    if (!model.body.Empty()) {
        const MeshPtr body = model.body.Build();
        bodies.Add(*body, WithoutSmallFaces(*body), placement);
    }
    bodies.Add(model.solid, placement);
    solids.Push(placement).Append(model.solid).Pop();
    facades.Add(model.facades, placement);
    details.Add(model.detail, placement);
    markings.Add(model.markings, placement);
    const MeshBuilder surface = LaidOnGround(model.water, placement);
    water.Add(surface);
    surfaces.Append(surface);
    barriers.Push(placement).Append(model.barrier).Pop();
    fences.Push(placement).Append(model.fence).Pop();
    const bool farGround = std::ranges::any_of(
        model.farGrounds, [](const MeshBuilder& ground) { return !ground.Empty(); });
    for (size_t i = 0; i < SurfaceCount; ++i) {
        const MeshBuilder laid = LaidOnGround(model.grounds[i], placement);
        if (farGround) {
            grounds[i].Add(laid, LaidOnGround(model.farGrounds[i], placement));
        } else {
            grounds[i].Add(laid);
        }
        groundShapes[i].Append(laid);
    }
    for (const Model::Obstacle& obstacle : model.obstacles) AddObstacle(obstacle, pose);
    for (const Model::Obstacle& box : model.occluders) {
        const Pose middle = pose * box.plot.PoseAt((box.bottom + box.top) / 2);
        const Vec3 half = AtHeight(box.plot.size, box.top - box.bottom) / 2.0f;
        occluders.push_back(Compose(middle.position, middle.rotation, half));
    }
    for (const Model::PlacedProp& prop : model.props) AddProp(prop, pose);
    for (const Model::Sign& sign : model.signs) AddSign(sign, placement);
}

void Scenery::AddObstacle(const Model::Obstacle& obstacle, const Pose& pose) {
    const Pose middle = pose * obstacle.plot.PoseAt((obstacle.bottom + obstacle.top) / 2);
    obstacles.AddChild("Obstacle", middle.position, middle.rotation)
        .Add<BoxCollider>(AtHeight(obstacle.plot.size, obstacle.top - obstacle.bottom));
}

void Scenery::AddProp(const Model::PlacedProp& placed, const Pose& pose) {
    const PropShape& shape = ShapeOf(placed.prop);
    const Pose stand = pose * Pose{placed.position, Euler(0, placed.heading, 0)};
    const Mat4 placement = Compose(stand.position, stand.rotation, Vec3(placed.scale));
    props[placed.prop].push_back(placement);
    if (shape.farMesh && shape.card) {
        foliage.Add(*shape.farMesh, *shape.card, placement);
    } else if (shape.farMesh) {
        foliage.Add(*shape.farMesh, placement);
    }
    if (!placed.solid) return;
    for (const Bounds& box : shape.solid) {
        const Vec3 low = box.Min() * placed.scale, high = box.Max() * placed.scale;
        AddObstacle({{OnGround(box.center) * placed.scale, OnGround(high - low)}, low.y, high.y},
                    stand);
    }
}

void Scenery::AddSign(const Model::Sign& sign, const Mat4& placement) {
    const Rect uv = atlas.Find(sign.text);
    const float y = sign.height / 2, x = y * SignAtlas::Aspect;
    MeshBuilder quad;
    quad.Push(sign.center, Euler(0, sign.heading, 0)).Paint(sign.color);
    quad.Quad({x, -y, 0}, {x, y, 0}, {-x, y, 0}, {-x, -y, 0}, uv.Min(), uv.Max());
    lettering.Add(quad, placement);
}

void Scenery::BuildProps() {
    Object& object = root.AddChild("Props");
    for (auto& [prop, placements] : props) {
        auto& renderer = object.Add<InstancedRenderer>();
        renderer.SetInstances(ShapeOf(prop).mesh, std::move(placements));
        renderer.SetMaterial(plain);
        renderer.maxDrawDistance = ShapeOf(prop).drawDistance;
    }
}

SceneBuild Scenery::Finish() {
    for (Layer* layer : {&bodies, &facades, &foliage, &details, &markings, &lettering, &water}) {
        layer->Build(root);
        co_yield 0.2f;
    }
    BuildProps();
    root.AddChild("Occluders").Add<Occluders>().SetBoxes(std::move(occluders));

    Object& ground = root.AddChild("Ground");
    for (size_t i = 0; i < SurfaceCount; ++i) {
        grounds[i].Build(ground);
        if (groundShapes[i].Empty()) continue;
        AddCollider(ground, groundShapes[i]).SetMaterial(GroundMaterial(Surfaces[i].grip));
        co_yield 0.7f;
    }
    if (!solids.Empty()) AddCollider(root.AddChild("Solids"), solids);
    // Cameras and probes that look for the scenery must not find what cannot be seen.
    Object& barrier = root.AddChild("Barriers");
    barrier.SetLayer(Layers::IgnoreRaycast);
    AddCollider(barrier, barriers);
    // These stop views and the drone too: none may look out from a hill beyond the city's wall or
    // fly through a barrier that it sees.
    if (!fences.Empty()) AddCollider(root.AddChild("Fences"), fences);
    // Nothing is meant to go in, but a drone that dives or a view that dips stops on the top.
    if (!surfaces.Empty()) AddCollider(root.AddChild("Water Surface"), surfaces);
}

}  // namespace Tarmavion::Content::City
