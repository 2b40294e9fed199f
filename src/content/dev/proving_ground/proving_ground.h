#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/scene_build.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// A test track for everything a car can do. The player starts at the foot of a 3 km straight; the
/// apron with its zones and crash rigs is to the left, loose ground and slopes are to the right,
/// and the AI drivers' park lies ahead on the left.
engine::SceneBuild BuildProvingGround(engine::Object& top);

/// Where things are, on the ground. Rectangles run along x and z.
namespace ProvingGround {

inline constexpr engine::Rect Grounds{-600, -400, 1200, 4000};
inline constexpr engine::Rect Straight{8, -20, 24, 3320};
inline constexpr engine::Vec3 Start{20, 0, 10};
inline constexpr engine::Vec3 Teleporter{20, 0, 3260};  ///< back to the start

/// Its lanes are entered along +z.
inline constexpr engine::Rect Apron{-152, -20, 160, 270};
inline constexpr engine::Vec3 FuelStation{-8, 0, 55};
inline constexpr engine::Vec3 RepairStation{-24, 0, 55};
inline constexpr engine::Vec3 SpeedLimiter{-42, 0, 70};
inline constexpr engine::Vec3 Wall{-68, 0, 80};  ///< the middle of its face
inline constexpr engine::Vec3 Hammer{-94, 0, 70};
inline constexpr engine::Vec3 Press{-112, 0, 70};
inline constexpr engine::Vec3 Shredder{-130, 0, 70};
inline constexpr engine::Vec3 SkidPad{-85, 0, 182};
inline constexpr engine::Vec3 ParkedTrailer{2.5f, 0, 2};

inline constexpr engine::Rect Sand{44, 30, 32, 65};
inline constexpr engine::Rect Gravel{44, 95, 32, 65};
inline constexpr engine::Rect SlopeYard{32, -20, 118, 40};
inline constexpr engine::Vec3 SpikeStrip{86, 0, 45};
inline constexpr engine::Vec3 Slopes{104, 0, 20};  ///< the foot of the gentlest
inline constexpr engine::Rect Terrain{170, 0, 160, 160};

inline constexpr engine::Rect Park{-440, 280, 420, 340};

}  // namespace ProvingGround

}  // namespace Tarmavion::Content
