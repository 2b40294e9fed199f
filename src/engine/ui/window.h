#pragma once

#include "engine/ui/box.h"

namespace engine::ui {

/// A panel that fades in and out. While off it stays active, unseen and out of the pointer's reach.
class Window final : public Element {
public:
    float fadeSeconds = 0.12f;  ///< real time

    bool IsOn() const { return on; }
    void SetOn(bool value);

private:
    void OnEnable() override;
    void OnFrame() override;
    void Show(float maxAlphaStep);

    bool on = true;
};

}  // namespace engine::ui
