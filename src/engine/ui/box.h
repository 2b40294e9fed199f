#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/placement.h"
#include "engine/ui/ui_fwd.h"

namespace engine::ui {

/// The rectangle of a UI object, tied to its parent's by anchors, with y up.
///
/// It keeps the object's local position at its pivot; rotation and scale stay the object's own.
/// Under a canvas, world space is screen pixels. An object without a box hides all below it.
class Box final : public Component {
public:
    /// The object's box, added when it has none: 100 square, in the middle of its parent.
    static Box& Of(Object& object);

    Signal<> resized;  ///< raised while the canvas is laid out, once for all changes since

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    /// From the anchors to the pivot. It follows when the object is moved by other means.
    Vec2 AnchoredPosition() const;
    /// The size beyond the span of the anchors: the whole size where they coincide.
    Vec2 ExtraSize() const { return extraSize; }
    /// From the lower anchor to the lower left corner, and from the upper to the upper right.
    Vec2 OffsetMin() const { return AnchoredPosition() - extraSize * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + extraSize; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 both) { SetAnchors(both, both); }
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetExtraSize(Vec2 value);
    void SetOffsets(Vec2 min, Vec2 max);
    /// Makes it this large, whatever the anchors are.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Height()}); }
    void SetHeight(float height) { SetSize({Width(), height}); }
    /// Puts both anchors and the pivot at `anchor`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Covers the parent but for the margins.
    void Stretch(Insets margins = {});

    Vec2 Size() const { return rect.Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// In the object's own axes, whose origin is the pivot.
    Rect LocalRect() const { return rect; }

    /// Bottom left, top left, top right and bottom right, in screen pixels.
    std::array<Vec2, 4> ScreenCorners() const;
    /// The smallest upright rectangle around the corners.
    Rect ScreenRect() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    Vec2 LocalToScreen(Vec2 localPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// Null when the parent has no box.
    Box* ParentBox() const;
    /// The outermost canvas above it, or null.
    Canvas* RootCanvas() const;

private:
    friend struct BoxTree;

    void OnCreate() override;
    template <class Change>
    void Edit(Change change);
    void Resolve(const Rect& parentRect);
    void ResolveWithChildren();
    Rect ParentRect() const;
    Vec2 AnchorPoint(const Rect& parentRect) const;

    Vec2 anchorMin = Anchor::Center;
    Vec2 anchorMax = Anchor::Center;
    Vec2 pivot = Anchor::Center;
    Vec2 anchoredPosition{0.0f};
    Vec2 extraSize{100.0f};
    Vec2 naturalSize{100.0f};  ///< as last set by anything but a layout

    Rect rect{-50.0f, -50.0f, 100.0f, 100.0f};
    Vec2 placedAt{0.0f};  ///< the local position last given to the object
    const Object* placedUnder = nullptr;
    Vec2 announcedSize{-1.0f};

    /// What the passes over a canvas need of the object, gathered once instead of in each pass.
    struct Node {
        Ref<Graphic> graphic;
        Ref<Outline> outline;
        Ref<Mask> mask;
        Ref<CanvasGroup> group;
        Ref<Canvas> canvas;
        Ref<Control> control;
        Ref<Layout> layout;
        Ref<LayoutSize> layoutSize;
        std::uint64_t componentsStamp = 0;
        std::vector<Box*> children;  ///< the active ones; good only within a pass
        Vec2 minimum{0.0f};
        Vec2 preferred{0.0f};
    };
    Node node;
};

/// A base for components that sit on a UI object.
class Element : public Component {
public:
    /// The object's box, added when it has none.
    Box& GetBox() const;

private:
    mutable Ref<Box> box;
};

/// Makes a child with a box.
Box& AddBox(Object& parent, std::string name);

/// Makes a child with a box and a component: `ui::AddChild<ui::Image>(pedal, "Fill")`.
template <class T>
T& AddChild(Object& parent, std::string name) {
    return AddBox(parent, std::move(name)).Owner().Add<T>();
}

}  // namespace engine::ui
