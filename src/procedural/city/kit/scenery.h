#pragma once

#include "engine/render/static_batch.h"
#include "engine/scene/scene_build.h"
#include "procedural/city/kit/materials.h"

namespace Tarmavion::Content::City {

/// The textured materials of the ground and the water, whose textures are painted pixel by pixel.
struct GroundLooks {
    std::vector<engine::MaterialPtr> grounds;  ///< one for each `Surface`
    engine::MaterialPtr water;
};

/// Paints the looks one at a time, yielding after each, since together they take a long frame.
engine::SceneBuild PaintGroundLooks(GroundLooks& looks);

/// Gathers models and turns them into few renderers and the colliders that go with them.
class Scenery {
public:
    Scenery(engine::Object& root, const GroundLooks& looks);

    /// `pose` may only turn about the upright.
    void Add(const Model& model, const engine::Pose& pose = {});
    /// Makes the renderers and the ground's colliders. Nothing can be added afterwards.
    engine::SceneBuild Finish();

private:
    /// Geometry that is drawn alike.
    struct Layer {
        std::string name;
        engine::MaterialPtr material;
        engine::StaticBatch batch;
        float drawDistance;
        engine::ShadowCasting shadows;

        void Add(const engine::Mesh& mesh, const engine::Mat4& placement = engine::Mat4(1.0f));
        void Add(const MeshBuilder& mesh, const engine::Mat4& placement = engine::Mat4(1.0f));
        /// `far` stands in for `near` from the layer's detail distance on.
        void Add(const engine::Mesh& near, const engine::Mesh& far,
                 const engine::Mat4& placement = engine::Mat4(1.0f));
        void Add(const MeshBuilder& near, const MeshBuilder& far,
                 const engine::Mat4& placement = engine::Mat4(1.0f));
        void Build(engine::Object& parent);
    };

    void AddObstacle(const Model::Obstacle& obstacle, const engine::Pose& pose);
    void AddProp(const Model::PlacedProp& placed, const engine::Pose& pose);
    void AddSign(const Model::Sign& sign, const engine::Mat4& placement);
    void BuildProps();

    engine::Object& root;
    engine::Object& obstacles;
    SignAtlas atlas;
    engine::MaterialPtr plain;
    Layer bodies, facades, foliage, details, markings, lettering, water;
    std::vector<Layer> grounds;
    std::array<MeshBuilder, SurfaceCount> groundShapes;
    MeshBuilder solids, barriers, fences, surfaces;
    std::vector<engine::Mat4> occluders;
    std::map<Prop, std::vector<engine::Mat4>> props;
};

}  // namespace Tarmavion::Content::City
