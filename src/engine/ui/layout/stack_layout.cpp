/*
 * Sizes and places the children of a stack. Measure reports what the stack needs along an axis,
 * and Arrange writes a size and start into each item for the room that it is given. Along the
 * stack's own orientation the children and the gaps between them add up; across it each child is
 * placed by itself.
 */
#include "engine/ui/layout/layout.h"

namespace engine::ui {

LayoutItem StackLayout::Measure(Orientation axis, std::span<const LayoutItem> items) const {
    LayoutItem sum;
    LayoutItem largest;
    for (const LayoutItem& item : items) {
        sum.minimum += item.minimum;
        sum.preferred += item.preferred;
        largest.minimum = std::max(largest.minimum, item.minimum);
        largest.preferred = std::max(largest.preferred, item.preferred);
    }
    if (axis != orientation || items.empty()) return largest;
    // The widest child sets the size of all. Preferred sizes 20, 50 and 30 ask for 150, and two
    // gaps of 5 make it 160.
    if (expand) sum.preferred = largest.preferred * items.size();
    const float gaps = spacing * (items.size() - 1);
    return {sum.minimum + gaps, sum.preferred + gaps};
}

void StackLayout::Arrange(Orientation axis, float room, std::span<LayoutItem> items) const {
    if (axis == orientation) return ArrangeAlong(room, items);
    for (LayoutItem& item : items) {
        const bool fills = item.flexible > 0.0f || (stretch && !item.fixed);
        item.size = fills ? room : Clamp(room, item.minimum, item.preferred);
        item.start = (room - item.size) * Lead(axis);
    }
}

// Flexible children start from their minimum, so that equal shares come out equal whatever they
// hold. The others get their preferred size, or give way together down to their minimums.
void StackLayout::ArrangeAlong(float room, std::span<LayoutItem> items) const {
    if (items.empty()) return;
    room -= spacing * (items.size() - 1);
    LayoutItem total;
    for (LayoutItem& item : items) {
        if (expand) item = {.flexible = 1.0f};
        if (item.flexible > 0.0f) item.preferred = item.minimum;
        total.minimum += item.minimum;
        total.preferred += item.preferred;
        total.flexible += std::max(item.flexible, 0.0f);
    }
    // With minimums 20 and 40, preferred sizes 40 and 80 and a room of 90, this is 0.5, which
    // gives sizes 30 and 60.
    const float granted = InverseLerp(total.minimum, total.preferred, room);
    const float spare = std::max(0.0f, room - total.preferred);

    // Flexible children use up the spare room, so only a stack without them is shifted by its
    // alignment.
    float next = total.flexible > 0.0f ? 0.0f : spare * Lead(orientation);
    for (LayoutItem& item : items) {
        item.size = Lerp(item.minimum, item.preferred, granted);
        if (item.flexible > 0.0f) item.size += spare * item.flexible / total.flexible;
        item.start = next;
        next += item.size + spacing;
    }
}

}  // namespace engine::ui
