#pragma once

#include "engine/ui/text/label.h"

namespace engine::ui {

/// Unlit text in the scene, outside any canvas: on plates, over players, on dashboards. It reads
/// right when seen along its object's +z. Its box is in metres, and font size 10 is a metre high.
class WorldLabel final : public Label {
public:
    bool alwaysOnTop = false;  ///< shows through whatever stands before it

    /// The renderer on its object that draws it, added when there is none.
    MeshRenderer& GetRenderer();

private:
    void OnEnable() override;
    void OnDisable() override;
    float EmScale() const override { return 0.1f; }
    void Refresh();

    Ref<MeshRenderer> renderer;
    Subscription onLayout;
    std::uint32_t shownVersion = 0;
    Color shownTint;
};

}  // namespace engine::ui
