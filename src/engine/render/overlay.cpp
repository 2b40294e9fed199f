/*
 * Holds one signal, created on first use and shared by callers.
 */
#include "engine/render/overlay.h"

namespace engine {

Signal<std::vector<OverlayBatch>&>& Overlay::Collect() {
    static Signal<std::vector<OverlayBatch>&> signal;
    return signal;
}

}  // namespace engine
