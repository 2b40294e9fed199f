/*
 * Turns anchors, pivot and extra size into a rectangle around the pivot and a local position for
 * the object. The basic setters go through `Edit`, which takes in movement made from outside,
 * applies the change and resolves the box and then its children. A child reads its parent's
 * rectangle, so parents have to be resolved first. Screen queries work from the object's world
 * matrix instead.
 */
#include "engine/ui/box.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

Box& Box::Of(Object& object) {
    return object.GetOrAdd<Box>();
}

Box& Element::GetBox() const {
    if (!box) box = Box::Of(Owner());
    return *box;
}

Box& AddBox(Object& parent, std::string name) {
    return parent.AddChild(std::move(name)).Add<Box>();
}

void Box::OnCreate() {
    ResolveWithChildren();
}

Box* Box::ParentBox() const {
    const Object* parent = Owner().Parent();
    return parent ? parent->Get<Box>() : nullptr;
}

// Starts at the box's own object and walks to the top, each higher canvas replacing the one found
// before.
Canvas* Box::RootCanvas() const {
    Canvas* outermost = nullptr;
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        if (Canvas* canvas = object->Get<Canvas>()) outermost = canvas;
    }
    return outermost;
}

Rect Box::ParentRect() const {
    const Box* parent = ParentBox();
    return parent ? parent->rect : Rect{};
}

// The pivot also picks the point between the anchors. In a parent from -100 to 100, anchors 0 and
// 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
Vec2 Box::AnchorPoint(const Rect& parentRect) const {
    return parentRect.Min() + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

// Under the same parent, an outside move is added: placed at 10 with an anchored 3, an object now
// at 15 answers 8. Under a new parent the old difference means nothing, so the position is
// measured from the new anchor point.
Vec2 Box::AnchoredPosition() const {
    const Vec2 position = Owner().LocalPosition();
    if (position == placedAt) return anchoredPosition;
    if (placedUnder == Owner().Parent()) return anchoredPosition + (position - placedAt);
    return position - AnchorPoint(ParentRect());
}

void Box::Resolve(const Rect& parentRect) {
    // Has to come before the position is set, or an outside move would be lost.
    anchoredPosition = AnchoredPosition();
    // In a parent 400 wide, anchors 0.25 and 0.75 with an extra 20 give 220; a centred pivot then
    // puts the left edge at -110.
    const Vec2 size = parentRect.Size() * (anchorMax - anchorMin) + extraSize;
    rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    Owner().SetLocalPosition(
        {AnchorPoint(parentRect) + anchoredPosition, Owner().LocalPosition().z});
    placedAt = Owner().LocalPosition();
    placedUnder = Owner().Parent();
}

void Box::ResolveWithChildren() {
    const Rect before = rect;
    Resolve(ParentRect());
    // Children depend on this rectangle alone, so a box that only moved carries them along through
    // its transform.
    if (rect == before) return;
    for (Object& child : Owner().Children()) {
        if (Box* box = child.Get<Box>()) box->ResolveWithChildren();
    }
}

template <class Change>
void Box::Edit(Change change) {
    // Both lines fold an outside move into the stored values, so that `Resolve` finds the object
    // where it was placed and keeps what `change` sets instead of adding the move again.
    anchoredPosition = AnchoredPosition();
    placedAt = Owner().LocalPosition();
    change();
    ResolveWithChildren();
}

void Box::SetAnchors(Vec2 min, Vec2 max) {
    Edit([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void Box::SetPivot(Vec2 value) {
    Edit([&] { pivot = value; });
}

void Box::SetAnchoredPosition(Vec2 value) {
    if (IsFinite(value)) Edit([&] { anchoredPosition = value; });
}

void Box::SetExtraSize(Vec2 value) {
    // The natural size is set as well, so layouts can later start from what was asked for here.
    if (IsFinite(value)) Edit([&] { naturalSize = extraSize = value; });
}

void Box::SetOffsets(Vec2 min, Vec2 max) {
    SetExtraSize(max - min);
    // Offsets 10 and -30 with a centred pivot give an extra size of -40 and a position of -10,
    // from which `OffsetMin` gets 10 back.
    SetAnchoredPosition(min + (max - min) * pivot);
}

void Box::SetSize(Vec2 size) {
    // Holds for the parent's present size: with anchors apart, the box still grows and shrinks
    // with its parent afterwards.
    SetExtraSize(size - ParentRect().Size() * (anchorMax - anchorMin));
}

void Box::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    Edit([&] {
        anchorMin = anchorMax = pivot = anchor;
        anchoredPosition = position;
        naturalSize = extraSize = size;
    });
}

void Box::Stretch(Insets margins) {
    SetAnchors(Anchor::BottomLeft, Anchor::TopRight);
    SetOffsets(margins.Low(), -margins.High());
}

Vec2 Box::LocalToScreen(Vec2 localPoint) const {
    return Owner().TransformPoint({localPoint, 0.0f});
}

Vec2 Box::ScreenToLocal(Vec2 screenPoint) const {
    // In the plane alone, so that neither a depth nor a flattened depth scale matters.
    const Mat4& toScreen = Owner().LocalToWorld();
    const glm::mat2 basis(toScreen);
    // A box flattened to a line or a point has no inverse, so the answer is the pivot.
    if (glm::determinant(basis) == 0.0f) return Vec2(0.0f);
    return glm::inverse(basis) * (screenPoint - Vec2(toScreen[3]));
}

std::array<Vec2, 4> Box::ScreenCorners() const {
    const Vec2 min = rect.Min();
    const Vec2 max = rect.Max();
    return {LocalToScreen(min), LocalToScreen({min.x, max.y}), LocalToScreen(max),
            LocalToScreen({max.x, min.y})};
}

Rect Box::ScreenRect() const {
    const auto [a, b, c, d] = ScreenCorners();
    return Rect::FromMinMax(glm::min(glm::min(a, b), glm::min(c, d)),
                            glm::max(glm::max(a, b), glm::max(c, d)));
}

bool Box::ContainsScreenPoint(Vec2 screenPoint) const {
    return rect.Contains(ScreenToLocal(screenPoint));
}

}  // namespace engine::ui
