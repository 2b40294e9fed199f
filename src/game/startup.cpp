#include "game/startup.h"

#include "engine/scene/scenes.h"

namespace Tarmavion::Startup {
namespace {

using namespace engine;

/// The game starts in the first of these.
void ListScenes() {
    Scenes::AddSimple("Empty", [](Object&) {});
}

}  // namespace

void Earliest() {
    ListScenes();
}

void BeforeFirstScene() {}

void AfterFirstScene() {}

}  // namespace Tarmavion::Startup
