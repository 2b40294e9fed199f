#pragma once

#include <string_view>

#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// Makes a sleeping root the drivable car that an asset such as "cars/saloon.json" describes,
/// without a player's equipment. Throws AssetError, naming the key, if the sheet is malformed.
CarModel BuildCar(engine::Object& root, std::string_view sheetAsset);

/// Gives one built car a paint of its own.
void Repaint(CarModel& model, engine::Color color);

/// Makes a sleeping root the trailer of such an asset, with its coupling at the origin's x and z.
void BuildTrailer(engine::Object& root, std::string_view sheetAsset);

/// Stands a sleeping trailer behind a sleeping vehicle, to start out hitched to it.
void Couple(engine::Object& trailer, const engine::Object& vehicle);

inline constexpr std::string_view TruckSheet = "cars/truck.json";
inline constexpr std::string_view TruckTrailerSheet = "cars/truck_trailer.json";
inline constexpr std::string_view CarTrailerSheet = "cars/car_trailer.json";

}  // namespace Tarmavion::Content
