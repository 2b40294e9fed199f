#pragma once

#include "engine/services/house_ads.h"

namespace engine {
class Sheet;
}

namespace Tarmavion::Content {

/// The game's own ads, in the formats that a sheet like assets/settings/ads.json switches on.
engine::HouseAds::Cards AdCards(const engine::Sheet& settings);

}  // namespace Tarmavion::Content
