#pragma once

#include <vector>

#include "engine/ui/box.h"

namespace engine::ui {

/// The toolkit's own way into boxes, for the passes that walk a whole canvas.
struct BoxTree {
    using Node = Box::Node;

    /// The components of the box's object and its active children, as they are now.
    static Node& Gather(Box& box);
    /// As last gathered.
    static Node& NodeOf(Box& box) { return box.node; }

    static Vec2 NaturalSize(const Box& box) { return glm::max(box.naturalSize, Vec2(0.0f)); }
    static void Follow(Box& box, const Box& parent) { box.Resolve(parent.rect); }
    /// Sets the size along an axis, leaving the natural size as it is.
    static void Resize(Box& box, int axis, float size);
    /// Puts the box `start` from its parent's left or top edge.
    static void Put(Box& box, const Box& parent, int axis, float start, float size);
    /// True once for each change of size.
    static bool TakeResize(Box& box) {
        return std::exchange(box.announcedSize, box.Size()) != box.Size();
    }
};

/// The component, when it is there and switched on.
template <class T>
T* IfEnabled(const Ref<T>& component) {
    T* present = component.Get();
    return present && present->Enabled() ? present : nullptr;
}

}  // namespace engine::ui
