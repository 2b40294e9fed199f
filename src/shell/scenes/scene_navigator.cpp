/*
 * Passes requests from menus on to the scene transition, which looks up the name and does the
 * loading. Choosing a car only records it; the change of scene is a separate call.
 */
#include "shell/scenes/scene_navigator.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "player_data/user_data_service.h"
#include "shell/scenes/scene_transition.h"

namespace Tarmavion {

using namespace engine;

void TarmavionSceneNavigator::LoadLevel(std::string_view sceneName) {
    // A blank name gets its own message here, instead of being reported as a scene missing from
    // the list.
    if (IsBlank(sceneName)) return LogError("Cannot load a scene without a name.");
    TarmavionSceneTransition::Load(sceneName);
}

void SceneLoader::LoadScene(std::string_view sceneName) {
    TarmavionSceneTransition::Load(sceneName);
}

void CarSelectionMenu::SelectCar(int carIndex) {
    QRX::UserData::UserDataService::SetSelectedVehicle(carIndex, {}, true);
    LogInfo("Selected car: {}", carIndex);
}

void CarSelectionMenu::LoadGameScene() {
    TarmavionSceneTransition::Load(SceneNames::Showroom);
}

}  // namespace Tarmavion
