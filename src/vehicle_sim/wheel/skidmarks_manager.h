#pragma once

#include <vector>

#include "vehicle_sim/core/singleton.h"

namespace Tarmavion {

class Traxvel_Skidmarks;

/// Keeps a surface of tyre marks for each kind of ground, shared by all the scene's wheels.
class Traxvel_SkidmarksManager final : public Traxvel_Singleton<Traxvel_SkidmarksManager> {
public:
    /// Returns the `lastIndex` for the wheel's next mark. A change of ground begins a new strip.
    int AttachSkidMark(engine::Vec3 position, engine::Vec3 normal, float intensity, float width,
                       int lastIndex, int groundIndex);
    void ProcessCleanSkidmarks();
    void ProcessCleanSkidmarks(int index);

private:
    void OnCreate() override;
    Traxvel_Skidmarks* Surface(int index) const;

    std::vector<engine::Ref<Traxvel_Skidmarks>> skidmarks;  ///< in the ground table's order
    int lastGroundSlot = 0;
};

}  // namespace Tarmavion
