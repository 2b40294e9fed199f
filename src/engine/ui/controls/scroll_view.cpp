/*
 * Scrolls content by moving its anchored position, with the current offset read back from the
 * content rather than stored. Drags, wheel, bars and `Reveal` work out a wanted offset and pass it
 * to `ScrollTo`, which moves the content and raises `changed`. The late frame measures the speed
 * during a drag, and otherwise glides and springs back. It then updates the bars silently, so they
 * do not scroll the view in return.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/scene/time.h"
#include "engine/ui/controls/scroll_bar.h"

// "Scrolled" is how far the content has moved from showing its top left corner: each axis runs
// from 0 to the range.
namespace engine::ui {
namespace {

// Content moves left to scroll right and up to scroll down, hence the opposite signs.
constexpr Vec2 ScrolledPerMove{-1.0f, 1.0f};
constexpr float RubberBand = 0.35f;  ///< how much of a drag past the end moves the content
constexpr float SpringPerSecond = 14.0f;
constexpr float RestingSpeed = 8.0f;  ///< units a second
constexpr float ShortestHandle = 0.08f;

Vec2 TopLeftOf(const Rect& rect) {
    return {rect.x, rect.y + rect.height};
}

}  // namespace

Vec2 ScrollView::Range() const {
    if (!content) return Vec2(0.0f);
    return glm::max(content->Size() - Viewport().Size(), Vec2(0.0f));
}

Vec2 ScrollView::Scrolled() const {
    if (!content) return Vec2(0.0f);
    const Vec2 corner = Vec2(content->Owner().LocalPosition()) + TopLeftOf(content->LocalRect());
    return (corner - TopLeftOf(Viewport().LocalRect())) * ScrolledPerMove;
}

// How far an offset lies outside the range, with its sign: for a range of 300, 340 gives 40 and
// -20 gives -20. Axes that do not scroll give 0.
Vec2 ScrollView::Overshoot(Vec2 scrolled) const {
    return (scrolled - glm::clamp(scrolled, Vec2(0.0f), Range())) * Axes();
}

Vec2 ScrollView::Position() const {
    const Vec2 scrolled = Scrolled();
    return {InverseLerp(0.0f, Range().x, scrolled.x),
            1.0f - InverseLerp(0.0f, Range().y, scrolled.y)};
}

void ScrollView::SetPosition(Vec2 position) {
    // Positions count y from the bottom and offsets from the top: with a range of 400, a y of 0.25
    // is an offset of 300.
    ScrollTo(Vec2(Clamp01(position.x), 1.0f - Clamp01(position.y)) * Range());
}

void ScrollView::ScrollTo(Vec2 scrolled) {
    const Vec2 step = (scrolled - Scrolled()) * Axes();
    // A step too small to see raises nothing, which keeps the per-frame call from `Glide` quiet at
    // rest.
    if (!content || Length(step) < 1e-3f) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + step * ScrolledPerMove);
    changed.Raise(Position());
}

void ScrollView::Reveal(const Box& item) {
    const Rect view = Viewport().LocalRect();
    const Rect onScreen = item.ScreenRect();
    const Vec2 below = glm::max(view.Min() - Viewport().ScreenToLocal(onScreen.Min()), Vec2(0.0f));
    const Vec2 above = glm::max(Viewport().ScreenToLocal(onScreen.Max()) - view.Max(), Vec2(0.0f));
    // An item 50 units under the viewport's bottom adds 50 to the vertical offset; one already in
    // view adds nothing.
    const Vec2 wanted = Scrolled() + (below - above) * ScrolledPerMove;
    StopMotion();
    ScrollTo(wanted - Overshoot(wanted));
}

void ScrollView::StopMotion() {
    velocity = Vec2(0.0f);
    springingBack = false;
}

void ScrollView::OnEnable() {
    const auto follow = [this](const Ref<ScrollBar>& bar, void (ScrollView::*move)(float)) {
        if (!bar) return;
        // Bars are followed from here on, so one assigned later is not heard until the view is
        // next enabled.
        barSubscriptions += bar->changed.Subscribe([this, move](float value) {
            StopMotion();
            (this->*move)(value);
        });
    };
    follow(horizontalBar, &ScrollView::SetHorizontalPosition);
    follow(verticalBar, &ScrollView::SetVerticalPosition);
}

void ScrollView::OnDisable() {
    barSubscriptions.Clear();
    dragPointer.reset();
    StopMotion();
}

void ScrollView::OnLateFrame() {
    const float seconds = std::min(Time::UnscaledDelta(), 0.1f);
    if (!dragPointer) {
        Glide(seconds);
    } else if (seconds > 0.0f) {
        // Blends in the newest speed instead of taking it whole, so one uneven frame does not
        // decide the fling. A frame of 0.02 seconds weighs 0.4.
        velocity = Lerp(velocity, (Scrolled() - lastScrolled) / seconds, seconds * 20.0f);
    }
    lastScrolled = Scrolled();
    ShowBars();
}

void ScrollView::Glide(float seconds) {
    // The power makes the slowing independent of the frame rate: at the default decay, half a
    // second leaves about 0.37 of the speed.
    velocity *= std::pow(glideDecay, seconds);
    Vec2 scrolled = Scrolled() + velocity * seconds;
    const Vec2 overshoot = Overshoot(scrolled);
    for (int axis = 0; axis < 2; ++axis) {
        // An axis stops once it passes an end or has become too slow to notice.
        if (overshoot[axis] != 0.0f || std::abs(velocity[axis]) < RestingSpeed) velocity[axis] = 0;
    }
    // Only what a drag pulled out springs back; content that shrank is simply put right.
    springingBack &= Length(overshoot) > 0.5f;
    // An overshoot of 40 loses about 9.8 in a springing frame of 0.02 seconds, and all of it at
    // once otherwise.
    scrolled -= overshoot * (springingBack ? 1.0f - std::exp(-SpringPerSecond * seconds) : 1.0f);
    ScrollTo(scrolled);
}

void ScrollView::ShowBars() {
    for (int axis = 0; axis < 2; ++axis) {
        ScrollBar* bar = (axis == 0 ? horizontalBar : verticalBar).Get();
        if (!bar) continue;
        const float range = Range()[axis];
        bar->Owner().SetActive(range > 0.5f);
        if (range <= 0.5f) continue;
        const float view = Viewport().Size()[axis];
        // A viewport of 300 with a range of 900 gives a handle of 0.25. The minimum keeps the
        // handle of very long content large enough to grab.
        bar->SetHandleSize(std::max(ShortestHandle, view / (view + range)));
        bar->SetValueSilently(Position()[axis]);
    }
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (dragPointer || !event.IsPrimary()) return;
    StopMotion();
    dragPointer = event.pointerId;
    // Taken from before this event's movement, so the content does not lag behind the pointer by
    // that distance.
    dragStartPoint = Viewport().ScreenToLocal(event.position - event.delta);
    dragStartScrolled = lastScrolled = Scrolled();
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (dragPointer != event.pointerId) return;
    const Vec2 moved = Viewport().ScreenToLocal(event.position) - dragStartPoint;
    // Measured from the start of the drag rather than step by step, so a pointer that returns
    // brings the content back exactly, even from past an end.
    const Vec2 wanted = dragStartScrolled + moved * ScrolledPerMove;
    // Being 100 units past an end shows as 35.
    ScrollTo(wanted - Overshoot(wanted) * (1.0f - RubberBand));
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (dragPointer != event.pointerId) return;
    dragPointer.reset();
    // The velocity is left as it is, for `Glide` to carry on as the fling.
    springingBack = true;
}

void ScrollView::OnScroll(PointerEvent& event) {
    const float step = -event.scroll.y * wheelStep;
    // The wheel moves the vertical axis if the view scrolls on it, and the horizontal one
    // otherwise.
    const Vec2 wanted = Scrolled() + (vertical ? Vec2(0.0f, step) : Vec2(step, 0.0f));
    StopMotion();
    ScrollTo(wanted - Overshoot(wanted));
}

}  // namespace engine::ui
