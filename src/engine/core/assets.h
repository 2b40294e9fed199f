#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file under assets/ is missing or malformed. The message names it. It ends the game.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where `name`, such as "cars/truck.json", lies on this device.
std::filesystem::path AssetPath(std::string_view name);

/// The whole of an asset. Throws AssetError.
std::string ReadAsset(std::string_view name);

}  // namespace engine
