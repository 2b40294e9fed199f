#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Tarmavion::Career {

/// The kinds of work that a board may offer, as flags.
enum class CityJobOffer : int {
    None = 0,
    Delivery = 1,
    Parking = 2,
    Sprint = 4,
    Cache = 8,
    Taxi = 16,
};

constexpr CityJobOffer operator|(CityJobOffer a, CityJobOffer b) {
    return static_cast<CityJobOffer>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasOffer(CityJobOffer set, CityJobOffer offer) {
    return (static_cast<int>(set) & static_cast<int>(offer)) != 0;
}

/// A job board in the city, opened on foot or at a crawl.
class CareerJobPoint final : public engine::Component {
public:
    std::string nameKey;  ///< its name among the board phrases, and the waypoint's label
    CityJobOffer offers = CityJobOffer::None;
    engine::Ref<engine::Object> marker;  ///< shown while boards are offered
    float radius = 8.0f;                 ///< metres

    engine::Vec3 Position() const { return Owner().Position(); }
    bool Contains(engine::Vec3 position) const;
    void SetVisible(bool visible);
};

}  // namespace Tarmavion::Career
