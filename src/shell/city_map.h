#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace Tarmavion {

/// A named rectangle of the city.
struct CityPlace {
    std::string id;
    engine::Pose pose;  ///< its middle, on the ground
    engine::Vec2 size;  ///< metres across and along the pose's forward axis
};

/// A named road, by its centre line.
struct CityRoad {
    std::string id;
    std::vector<engine::Vec3> points;
    float width = 0.0f;  ///< metres from kerb to kerb
    /// Metres from the centre line to the middle of each lane on its right, the inner one first.
    std::vector<float> lanes;
};

/// A named part of the city. Where two overlap, the earlier one holds.
struct CityDistrict {
    std::string id;
    engine::Rect area;  ///< x and z
};

/// Tells where things are in the city whose scenery it stands on.
class CityMap final : public engine::Component {
public:
    std::vector<CityPlace> places;
    std::vector<CityRoad> roads;
    std::vector<CityDistrict> districts;
    /// Each stands on the road, in a lane, facing the way its traffic goes.
    std::vector<engine::Ref<engine::Object>> spawnPoints;

    engine::TexturePtr picture;  ///< from above, with north at the top
    engine::Rect pictureArea;    ///< the x and z that the picture covers

    /// Null for an id that the city does not have.
    const CityPlace* FindPlace(std::string_view id) const;
    const CityRoad* FindRoad(std::string_view id) const;
    /// Where a point of the world lies in the picture, 0..1 from the bottom left.
    engine::Vec2 ToPicture(engine::Vec3 point) const;
};

}  // namespace Tarmavion
