#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_layer.h"
#include "support/test_car.h"
#include "support/world_test.h"

namespace Tarmavion {

/// An empty world that steps at 50 Hz with the destruction layer, on a flat ground 400 m across.
class CrushGroundTest : public support::WorldTest {
protected:
    CrushGroundTest() {
        engine::Time::SetStep(0.02f);
        frameSeconds = 0.02f;
        AddCrushLayer();
        static const engine::CollisionMeshPtr mesh = support::GridMesh(400, 40);
        engine::Object::Create("Ground").Add<engine::MeshCollider>(mesh);
    }
};

}  // namespace Tarmavion
