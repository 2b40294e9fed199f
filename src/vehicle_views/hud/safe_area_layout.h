#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/routine.h"
#include "engine/ui/box.h"

namespace QRX::Multiplayer {

/// Follows the screen's safe area: on enable, every 0.25 s of real time, and when its box is
/// resized. What it does with the area is the subclass's.
class SafeAreaFollower : public engine::Component {
protected:
    virtual void ApplyScreen() = 0;
    virtual engine::ui::Box* WatchedBox() const = 0;

    engine::Rect lastSafeArea;
    engine::Vec2 lastScreenSize{0.0f};
    bool applying = false;

    /// Whether this area and screen are the ones applied last; if not, they become so.
    bool StoreIfNew(const engine::Rect& safeArea, engine::Vec2 screenSize);

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Poll();

    engine::RoutineHandle polling;
    engine::Subscription resizes;
};

/// Keeps one panel over the part of the screen that notches and rounded corners leave free. Its
/// parent must cover the screen.
class QrxSafeAreaFitter final : public SafeAreaFollower {
public:
    engine::Ref<engine::ui::Box> target;  ///< its own box when unset

    /// Fits the target to this safe area, unless it is the one fitted last.
    void Apply(const engine::Rect& safeArea, engine::Vec2 screenSize);

private:
    void OnCreate() override;
    void ApplyScreen() override;
    engine::ui::Box* WatchedBox() const override { return target.Get(); }
};

/// Squeezes a layout that was designed for the whole screen into the safe area, by its anchors.
class QrxSafeAreaAnchorLayout final : public SafeAreaFollower {
public:
    std::vector<engine::Ref<engine::ui::Box>> targets;

    void ApplySafeArea(const engine::Rect& safeArea, engine::Vec2 screenSize);

private:
    void ApplyScreen() override;
    engine::ui::Box* WatchedBox() const override { return Owner().Get<engine::ui::Box>(); }

    std::vector<engine::Vec2> originalMin, originalMax;  ///< the anchors as designed
};

}  // namespace QRX::Multiplayer
