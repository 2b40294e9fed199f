#pragma once

#include <optional>

#include "engine/ui/pointer/pointer_event.h"

namespace engine::ui {

/// Moves content that is larger than its viewport, by drag, fling, wheel and bar.
class ScrollView final : public Element, public DragHandler, public ScrollHandler {
public:
    Ref<Box> content;   ///< a child of the viewport
    Ref<Box> viewport;  ///< when unset, its own box
    bool horizontal = false;
    bool vertical = true;
    Ref<ScrollBar> horizontalBar;  ///< both are hidden while there is nothing to scroll
    Ref<ScrollBar> verticalBar;
    float wheelStep = 110.0f;   ///< units a notch
    float glideDecay = 0.135f;  ///< the share of a fling's speed that is left after a second
    Signal<Vec2> changed;       ///< with the new position

    Box& Viewport() const { return viewport ? *viewport : GetBox(); }
    /// How far the content can move, in units.
    Vec2 Range() const;
    /// 0 is the left end and the bottom, 1 the right end and the top.
    Vec2 Position() const;
    /// Moves it along the axes that it scrolls on.
    void SetPosition(Vec2 position);
    void SetHorizontalPosition(float x) { SetPosition({x, Position().y}); }
    void SetVerticalPosition(float y) { SetPosition({Position().x, y}); }
    /// Scrolls as little as it takes to show a descendant of the content.
    void Reveal(const Box& item);
    void StopMotion();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    Vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    Vec2 Scrolled() const;
    Vec2 Overshoot(Vec2 scrolled) const;
    void ScrollTo(Vec2 scrolled);
    void Glide(float seconds);
    void ShowBars();

    std::optional<int> dragPointer;
    Vec2 dragStartPoint{0.0f};
    Vec2 dragStartScrolled{0.0f};
    Vec2 lastScrolled{0.0f};
    Vec2 velocity{0.0f};
    bool springingBack = false;
    Subscriptions barSubscriptions;
};

}  // namespace engine::ui
