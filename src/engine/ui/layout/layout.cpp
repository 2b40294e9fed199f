/*
 * Sizes and places a box and all below it. Measure stores what each box needs in its tree node,
 * and Arrange reads that back while handing out the room. Children that a layout does not place
 * follow their parent instead. The order of the passes matters, since measuring heights reads
 * widths that are already final.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/box_tree.h"
#include "engine/ui/graphics/graphic.h"

// Each axis takes two walks: sizes are asked for from the leaves up, then handed out from the top
// down. Widths go first, because the height of a text depends on its width.
namespace engine::ui {
namespace {

using Node = BoxTree::Node;

bool FollowsLayout(const Node& node) {
    const LayoutSize* size = IfEnabled(node.layoutSize);
    return !size || !size->ignoreLayout;
}

bool FitsItself(const Node& node, int axis) {
    const LayoutSize* size = IfEnabled(node.layoutSize);
    return size && (axis == 0 ? size->fitWidth : size->fitHeight);
}

/// The children that a layout places, as last measured. Good until the next call.
std::span<LayoutItem> ItemsOf(const Node& parent, int axis) {
    // One buffer serves the whole recursion: each caller is done with its items before it descends
    // to another box.
    thread_local std::vector<LayoutItem> items;
    items.clear();
    for (Box* child : parent.children) {
        const Node& node = BoxTree::NodeOf(*child);
        if (!FollowsLayout(node)) continue;
        const LayoutSize* size = IfEnabled(node.layoutSize);
        items.push_back({node.minimum[axis], node.preferred[axis], size ? size->flexible[axis] : 0,
                         size && size->preferred[axis] >= 0.0f});
    }
    return items;
}

// A layout decides before a graphic does, and the box's natural size is used when neither gives an
// answer.
LayoutItem MeasureContent(Box& box, const Node& node, int axis) {
    if (const Layout* layout = IfEnabled(node.layout)) {
        const LayoutItem inner = layout->Measure(Orientation{axis}, ItemsOf(node, axis));
        const float padding = layout->padding.Total()[axis];
        return {inner.minimum + padding, inner.preferred + padding};
    }
    float wanted = -1.0f;
    if (Graphic* graphic = IfEnabled(node.graphic)) {
        wanted = axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeightAt(box.Width());
    }
    if (wanted < 0.0f) wanted = BoxTree::NaturalSize(box)[axis];
    // Content may be squeezed in width, down to 0, but not in height.
    return {axis == 0 ? 0.0f : wanted, wanted};
}

void Measure(Box& box, int axis, bool asked) {
    // Nodes are gathered on the width walk only; the height walk reuses them.
    Node& node = axis == 0 ? BoxTree::Gather(box) : BoxTree::NodeOf(box);
    const bool asksChildren = IfEnabled(node.layout) != nullptr;
    // Children come first, even when this box is not asked, since a box further down may fit
    // itself.
    for (Box* child : node.children) Measure(*child, axis, asksChildren);
    if (!asked && !FitsItself(node, axis)) return;

    const LayoutSize* size = IfEnabled(node.layoutSize);
    const bool fixed = size && size->preferred[axis] >= 0.0f;
    LayoutItem item = fixed ? LayoutItem{size->preferred[axis], size->preferred[axis]}
                            : MeasureContent(box, node, axis);
    if (size && size->minimum[axis] >= 0.0f) item.minimum = size->minimum[axis];
    node.minimum[axis] = item.minimum;
    // A minimum of 80 lifts a preferred size of 50 to 80.
    node.preferred[axis] = std::max(item.minimum, item.preferred);
}

void PlaceChildren(Box& box, const Layout& layout, int axis) {
    const Node& node = BoxTree::NodeOf(box);
    const std::span<LayoutItem> items = ItemsOf(node, axis);
    const float room = std::max(0.0f, box.Size()[axis] - layout.padding.Total()[axis]);
    layout.Arrange(Orientation{axis}, room, items);

    const float edge = axis == 0 ? layout.padding.left : layout.padding.top;
    auto item = items.begin();
    for (Box* child : node.children) {
        // Must skip the same children as ItemsOf, or the items would go to the wrong boxes.
        if (!FollowsLayout(BoxTree::NodeOf(*child))) continue;
        BoxTree::Put(*child, box, axis, edge + item->start, item->size);
        ++item;
    }
}

void Arrange(Box& box, int axis, bool placedByLayout) {
    const Node& node = BoxTree::NodeOf(box);
    // Comes before the children are placed, because their room is taken from this box's size. A
    // size given by a layout above wins.
    if (!placedByLayout && FitsItself(node, axis)) BoxTree::Resize(box, axis, node.preferred[axis]);
    const Layout* layout = IfEnabled(node.layout);
    if (layout) PlaceChildren(box, *layout, axis);
    for (Box* child : node.children) {
        const bool placed = layout && FollowsLayout(BoxTree::NodeOf(*child));
        if (!placed) BoxTree::Follow(*child, box);
        Arrange(*child, axis, placed);
    }
}

}  // namespace

void RebuildLayout(Box& box) {
    // Brings the box up to date with its parent first, since the walks only go downward.
    if (const Box* parent = box.ParentBox()) BoxTree::Follow(box, *parent);
    for (int axis = 0; axis < 2; ++axis) {
        Measure(box, axis, true);
        Arrange(box, axis, false);
    }
}

// Really lays out the box and all below it, so their sizes and places may change.
Vec2 PreferredSize(Box& box) {
    RebuildLayout(box);
    return BoxTree::NodeOf(box).preferred;
}

}  // namespace engine::ui
