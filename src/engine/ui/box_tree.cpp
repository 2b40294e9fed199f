/*
 * Gathers what the canvas passes need from each box, and lets them set size and position one axis
 * at a time. Neither setter touches the natural size, so repeated layouts don't feed on their own
 * results.
 */
#include "engine/ui/box_tree.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"

namespace engine::ui {

BoxTree::Node& BoxTree::Gather(Box& box) {
    Node& node = box.node;
    const Object& object = box.Owner();

    // Folds the component ids in order, so ids 5 and 7 give 162 but 7 and 5 give 222. The lookups
    // below run again only when this number changes.
    std::uint64_t stamp = 0;
    for (const Component& component : object.Components()) stamp = stamp * 31 + component.Id();
    if (std::exchange(node.componentsStamp, stamp) != stamp) {
        node.graphic = object.Get<Graphic>();
        node.outline = object.Get<Outline>();
        node.mask = object.Get<Mask>();
        node.group = object.Get<CanvasGroup>();
        node.canvas = object.Get<Canvas>();
        node.control = object.Get<Control>();
        node.layout = object.Get<Layout>();
        node.layoutSize = object.Get<LayoutSize>();
    }

    // Refilled on every call, because switching a child on or off leaves the stamp as it was.
    node.children.clear();
    for (const Object& child : object.Children()) {
        if (!child.ActiveSelf()) continue;
        if (Box* childBox = child.Get<Box>()) node.children.push_back(childBox);
    }
    return node;
}

void BoxTree::Resize(Box& box, int axis, float size) {
    const Rect parent = box.ParentRect();
    box.extraSize[axis] = size - (parent.Size() * (box.anchorMax - box.anchorMin))[axis];
    box.Resolve(parent);
}

void BoxTree::Put(Box& box, const Box& parent, int axis, float start, float size) {
    // Takes in outside movement as `Box::Edit` does, which keeps the position along the other
    // axis.
    box.anchoredPosition = box.AnchoredPosition();
    box.placedAt = box.Owner().LocalPosition();
    box.anchorMin[axis] = box.anchorMax[axis] = Anchor::TopLeft[axis];
    box.extraSize[axis] = size;
    // With y up, a start of 10 and a size of 30 span -40 to -10 below the top edge; a centred
    // pivot lies at -25.
    box.anchoredPosition[axis] = (axis == 0 ? start : -start - size) + size * box.pivot[axis];
    box.Resolve(parent.rect);
}

}  // namespace engine::ui
