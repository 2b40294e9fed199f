#pragma once

#include <string_view>

#include "engine/scene/scenes.h"

namespace Tarmavion {

/// Lets a button load a scene directly, with no loading screen.
class Traxvel_LevelLoader final : public engine::Component {
public:
    void LoadLevel(std::string_view levelName) { engine::Scenes::Load(levelName); }
};

}  // namespace Tarmavion
