#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_build.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// One page of the UI gallery: a screen, or a moment of a mode, that no way through the game
/// reaches on its own, set up so that it can be looked at and tested.
struct UiGalleryPage {
    std::string id;     ///< its scene is "UIGallery/" followed by this
    std::string title;  ///< its button on the gallery's index
    std::function<engine::SceneBuild(engine::Object& top)> build;
};

/// A page small enough to build in one slice.
UiGalleryPage SimplePage(std::string id, std::string title,
                         std::function<void(engine::Object& top)> build);

/// Every page, in the order of the index. Each mode adds its own with one line.
const std::vector<UiGalleryPage>& UiGalleryPages();

/// Lists the scene "UIGallery", an index of the pages, and "UIGallery/<id>" for each page. Every
/// page has a button back to the index.
void AddUiGalleryScenes();

}  // namespace Tarmavion::Content
