#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Tarmavion {

/// The pictogram of the siren kit: a beacon with light rays, stretched over its whole box.
class SguBeaconIcon : public engine::ui::Graphic {
protected:
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;
    static void DrawBeacon(engine::ui::ShapeMesh& mesh, const engine::Rect& rect,
                           engine::Color color);
};

}  // namespace Tarmavion
