#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_WheelCollider;

/// Switches off a car's sounds, camera mounts and particles while it is far from the camera.
class Traxvel_LOD final : public engine::Component {
public:
    /// Details that come and go together.
    class LODGroup {
    public:
        std::vector<engine::Ref<Traxvel_WheelCollider>> tyreColliderGroup;

        void Add(engine::Object& object);
        void ActivateGroup() { Switch(true); }
        void DeactivateGroup() { Switch(false); }

    private:
        void Switch(bool on);

        std::vector<engine::Ref<engine::Object>> group;
        bool active = false;
    };

    float lodBias = 2.0f;              ///< scales the distances at which the level changes
    std::array<LODGroup, 3> lodGroup;  ///< a level shows its own group and those below

    /// 2 is near, 0 is far.
    int Level() const { return level; }

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Routine FillGroups();

    float distanceToCam = 0.0f;  ///< metres
    int level = 0;
};

}  // namespace Tarmavion
