/*
 * Builds the gallery's 3D stage first, then its widgets.
 */
#include "content/dev/engine_gallery.h"

namespace Tarmavion::Content {

void BuildEngineGallery(engine::Object& top) {
    BuildGalleryStage(top);
    BuildGalleryWidgets(top);
}

}  // namespace Tarmavion::Content
