#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Shows one of several panels, and pages through them by two buttons or the arrow keys.
class WindowSelector final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> windows;
    engine::Ref<engine::ui::Button> leftArrow, rightArrow;
    int currentWindowIndex = 0;

    void SelectPreviousWindow() { Show(currentWindowIndex - 1); }
    void SelectNextWindow() { Show(currentWindowIndex + 1); }

private:
    void OnStart() override;
    void OnFrame() override;
    void Show(int index);

    engine::Subscriptions clicks;
};

}  // namespace Tarmavion
