#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/routine.h"
#include "engine/ui/box.h"

namespace QRX::Multiplayer {

/// Keeps one panel over the part of the screen that notches and rounded corners leave free. Its
/// parent must cover the screen.
class QrxSafeAreaFitter final : public engine::Component {
public:
    engine::Ref<engine::ui::Box> target;  ///< its own box when unset

    /// Fits the target to this safe area, unless it is the one fitted last.
    void Apply(const engine::Rect& safeArea, engine::Vec2 screenSize);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Poll();
    void ApplyScreen();

    engine::Rect lastSafeArea;
    engine::Vec2 lastScreenSize{0.0f};
    bool applying = false;
    engine::RoutineHandle polling;
    engine::Subscription resizes;
};

/// Squeezes a layout that was designed for the whole screen into the safe area, by its anchors.
class QrxSafeAreaAnchorLayout final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Box>> targets;

    void ApplySafeArea(const engine::Rect& safeArea, engine::Vec2 screenSize);

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Poll();
    void ApplyScreen();

    std::vector<engine::Vec2> originalMin, originalMax;  ///< the anchors as designed
    engine::Rect lastSafeArea;
    engine::Vec2 lastScreenSize{0.0f};
    bool applying = false;
    engine::RoutineHandle polling;
    engine::Subscription resizes;
};

}  // namespace QRX::Multiplayer
