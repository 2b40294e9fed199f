#include "modes/drag/drag_display_mirror.h"

#include "engine/scene/time.h"

namespace Tarmavion::DragRacing {

void DragDisplayMirror::OnFrame() {
    const double now = engine::Time::Real();
    if (now < nextCheck) return;
    nextCheck = now + CheckSeconds;
    // The stored text is copied as it stands, so an editor phrase reaches the target untranslated.
    if (source && target && target->Text() != source->Text()) target->SetText(source->Text());
}

}  // namespace Tarmavion::DragRacing
