#include "game/startup.h"

#include "content/scenes/engine_gallery.h"
#include "engine/scene/scenes.h"

namespace Tarmavion::Startup {
namespace {

using namespace engine;

/// The game starts in the first of these.
void ListScenes() {
    Scenes::AddSimple("Empty", [](Object&) {});
    Scenes::AddSimple("EngineGallery", Content::BuildEngineGallery);
}

}  // namespace

void Earliest() {
    ListScenes();
}

void BeforeFirstScene() {}

void AfterFirstScene() {}

}  // namespace Tarmavion::Startup
