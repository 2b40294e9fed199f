#pragma once

#include <future>
#include <memory>
#include <span>
#include <stop_token>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class NavigationMesh;

/// Who a navigation mesh is made for, and how finely.
struct BakeSettings {
    float agentRadius = 1.5f;  ///< metres kept clear of walls and edges
    float agentHeight = 2.0f;  ///< metres of headroom
    float maxClimb = 0.3f;     ///< metres; a higher ledge is a wall
    float maxSlope = 35.0f;    ///< degrees
    float cellSize = 0.5f;     ///< metres
    float cellHeight = 0.1f;   ///< metres
};

/// Lets agents find their way over the solid scenery at and below its object. It starts baking in
/// its first frame, on another thread.
class NavigationSurface final : public Component {
public:
    BakeSettings settings;
    LayerMask layers = Layers::All;  ///< of the colliders to bake

    NavigationSurface();
    ~NavigationSurface() override;

    static std::span<NavigationSurface* const> AllEnabled();

    /// Null until the bake is done.
    NavigationMesh* Mesh();
    /// Blocks until the bake is done, for when results must not depend on timing.
    void FinishBake();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void BeginBake();

    std::stop_source cancel;
    std::future<std::unique_ptr<NavigationMesh>> bake;
    std::unique_ptr<NavigationMesh> mesh;
};

}  // namespace engine
