#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The scene "EngineGallery": one of everything that the engine draws, to check it by eye.
void BuildEngineGallery(engine::Object& top);

/// Its 3D half, framed in the left of the view.
void BuildGalleryStage(engine::Object& top);
/// Its 2D half: every widget and icon, with text in all four languages.
void BuildGalleryWidgets(engine::Object& top);

}  // namespace Tarmavion::Content
