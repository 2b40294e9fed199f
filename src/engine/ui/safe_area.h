#pragma once

#include "engine/ui/box.h"

namespace engine::ui {

/// Anchors its box to the part of the screen that notches and rounded corners leave free. Its
/// parent must cover the screen.
class SafeArea final : public Element {
private:
    void OnEnable() override;
    void OnDisable() override { onResized.Reset(); }
    void Apply();

    Subscription onResized;
};

}  // namespace engine::ui
