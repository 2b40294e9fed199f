#pragma once

#include <string_view>

#include "engine/scene/component.h"

// Actions for menu buttons that end in a change of scene.

namespace Tarmavion {

/// Takes the player from a menu to a level.
class TarmavionSceneNavigator final : public engine::Component {
public:
    void LoadLevel(std::string_view sceneName);
};

/// Hands any scene's name to the loading screen.
class SceneLoader final : public engine::Component {
public:
    void LoadScene(std::string_view sceneName);
};

/// Picks a car by its number and opens the showroom.
class CarSelectionMenu final : public engine::Component {
public:
    /// Does not ask whether the player owns the car: offer it for free cars only.
    void SelectCar(int carIndex);
    void LoadGameScene();
};

}  // namespace Tarmavion
