/*
 * Drives the enabled canvases through each frame: pointer input, layout, then draw batches when
 * the overlay collects them. Layout fits and rebuilds the root canvases, tells boxes whose size
 * changed, and lays out once more for what the listeners did. Drawing and `Shown` walk the same
 * sorted layers, so both see graphics in one order.
 */
#include "engine/ui/canvas_system.h"

#include "engine/scene/guard.h"
#include "engine/scene/world.h"
#include "engine/ui/box_tree.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/pointer/pointer_router.h"

namespace engine::ui {

CanvasSystem& CanvasSystem::Current() {
    return PerRun<CanvasSystem>();
}

CanvasSystem::CanvasSystem() {
    World& world = World::Current();
    subscriptions += world.On(Phase::Pointer).Subscribe([] { PointerRouter::Current().Update(); });
    subscriptions += world.On(Phase::Layout).Subscribe([this] { LayOut(); });
    subscriptions += Overlay::Collect().Subscribe([this](auto& batches) { Draw(batches); });
}

void CanvasSystem::Add(Canvas& canvas) {
    // Held by pointer because draw batches refer to the batcher's mesh, which must not move when
    // this list grows or is sorted.
    entries.push_back({&canvas, std::make_unique<CanvasBatcher>()});
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.canvas == &canvas; });
}

void CanvasSystem::LayOut() {
    LayOutRoots();
    // A resize handler may ask for a layout itself. It gets one, but must not go on to clear the
    // list being walked below; sizes it changes are announced by a later call.
    if (announcing) return;

    resized.clear();
    for (const Entry& entry : entries) {
        if (entry.canvas->IsRoot()) FindResized(entry.canvas->GetBox());
    }
    if (resized.empty()) return;
    announcing = true;
    for (const Ref<Box>& box : resized) {
        // An earlier handler may have destroyed this box, hence the test.
        if (box) Guarded(box.Get(), [&] { box->resized.Raise(); });
    }
    announcing = false;
    LayOutRoots();  // for what the handlers changed
}

void CanvasSystem::LayOutRoots() {
    for (const Entry& entry : entries) {
        if (!entry.canvas->IsRoot()) continue;
        entry.canvas->FitScreen();
        RebuildLayout(entry.canvas->GetBox());
    }
}

void CanvasSystem::FindResized(Box& box) {
    // The size is taken first, even without subscribers, so that a later subscriber isn't told of
    // an old change. The children are those last gathered, so a layout has to come before this.
    if (BoxTree::TakeResize(box) && box.resized.HasSubscribers()) resized.push_back(box);
    for (Box* child : BoxTree::NodeOf(box).children) FindResized(*child);
}

template <class Visit>
void CanvasSystem::ForEachLayer(Visit visit) {
    std::ranges::sort(entries, {}, [](const Entry& entry) {
        // The id settles equal sort orders, so their layers don't swap between frames.
        return std::pair(entry.canvas->sortOrder, entry.canvas->Id());
    });
    for (const Entry& entry : entries) {
        if (!entry.canvas->overrideSorting && !entry.canvas->IsRoot()) continue;
        // Each layer overwrites the same buffer, so `visit` has to use or copy it at once.
        CollectGraphics(*entry.canvas, collected);
        visit(entry);
    }
}

const std::vector<ShownGraphic>& CanvasSystem::Shown() {
    allShown.clear();
    ForEachLayer(
        [&](const Entry&) { allShown.insert(allShown.end(), collected.begin(), collected.end()); });
    // The list is reused, so the reference shows new contents after the next call.
    return allShown;
}

void CanvasSystem::Draw(std::vector<OverlayBatch>& batches) {
    ForEachLayer(
        [&](const Entry& entry) { entry.batcher->Draw(collected, entry.canvas->Id(), batches); });
}

}  // namespace engine::ui
