#pragma once

#include "engine/scene/component.h"
#include "modes/drag/drag_texture_display.h"

namespace Tarmavion::DragRacing {

/// Shows one board's text on another, such as the second face of the same sign.
class DragDisplayMirror final : public engine::Component {
public:
    engine::Ref<DragTextureDisplay> source, target;

private:
    static constexpr double CheckSeconds = 0.1;

    void OnFrame() override;

    double nextCheck = 0.0;
};

}  // namespace Tarmavion::DragRacing
