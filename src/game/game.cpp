/*
 * Builds the data folder, preferences and world in that order, since each needs the one before,
 * then starts the first scene and wires the services around its load.
 */
#include "game/game.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/scenes.h"
#include "game/startup.h"

namespace Tarmavion {

using namespace engine;

namespace {

[[noreturn]] void RefuseScene(std::string_view name) {
    std::vector<std::string_view> known;
    for (const SceneEntry& entry : Scenes::List()) known.push_back(entry.name);
    throw std::runtime_error(
        fmt::format("There is no scene \"{}\". The scenes are: {}.", name, fmt::join(known, ", ")));
}

}  // namespace

Game::Game(const std::filesystem::path& dataFolder, Clock& clock, std::uint64_t seed)
    : folder(dataFolder),
      preferences(folder.Path() / "preferences.db"),
      world({clock, preferences, folder.Path(), seed}) {
    Startup::Earliest();
}

void Game::Start(std::string_view sceneName) {
    firstLoad = Scenes::Load(sceneName.empty() ? Scenes::List().front().name : sceneName);
    if (!firstLoad) RefuseScene(sceneName);
    Startup::BeforeFirstScene();
    // Later loads raise this notice too, so the subscription ends itself after the first.
    firstSceneNotice = Scenes::OnLoaded().Subscribe([this](Scene&) {
        firstSceneNotice.Reset();
        Startup::AfterFirstScene();
    });
}

// Call it only after `Start`, which sets `firstLoad`; a failed load throws here, frames later.
bool Game::FirstSceneLoaded() const {
    if (firstLoad->failed) throw std::runtime_error("The first scene could not be built.");
    return firstLoad->done;
}

}  // namespace Tarmavion
