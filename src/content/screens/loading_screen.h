#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// The template of `TarmavionSceneTransition`.
void BuildLoadingScreen(engine::Object& root);

/// The game's first scene. It looks like the loading screen, which takes over from it unnoticed.
void BuildLoaderScene(engine::Object& top);

}  // namespace Tarmavion::Content
