#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/data_folder.h"
#include "engine/core/sqlite_preferences.h"
#include "engine/scene/world.h"

namespace engine {
struct SceneOperation;
}

namespace Tarmavion {

/// One run of the game on one data folder. Whoever owns it adds the devices and runs the frames.
class Game {
public:
    /// Throws `std::runtime_error`, with one line fit for the player, when the folder cannot be
    /// used.
    Game(const std::filesystem::path& dataFolder, engine::Clock& clock, std::uint64_t seed);

    /// Starts the services and begins to load a scene: the first listed, if none is named.
    /// Throws `std::runtime_error` for an unknown one.
    void Start(std::string_view sceneName);
    /// Whether that scene is up. Throws `std::runtime_error` when it could not be built.
    bool FirstSceneLoaded() const;

    engine::World& TheWorld() { return world; }

private:
    engine::DataFolder folder;
    engine::SqlitePreferences preferences;
    engine::World world;
    std::shared_ptr<engine::SceneOperation> firstLoad;
    engine::Subscription firstSceneNotice;
};

}  // namespace Tarmavion
