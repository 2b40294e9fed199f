#pragma once

#include <memory>
#include <vector>

#include "engine/ui/canvas_batcher.h"
#include "engine/ui/shown_graphic.h"

namespace engine::ui {

/// Lays out and draws the run's enabled canvases, and finds what is under a point.
class CanvasSystem {
public:
    static CanvasSystem& Current();

    CanvasSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    void LayOut();
    /// Every graphic on the screen, from back to front. Good until the next call.
    const std::vector<ShownGraphic>& Shown();

private:
    struct Entry {
        Canvas* canvas;
        std::unique_ptr<CanvasBatcher> batcher;
    };

    void LayOutRoots();
    void FindResized(Box& box);
    void Draw(std::vector<OverlayBatch>& batches);
    /// Visits those that sort by themselves from back to front, with `collected` filled.
    template <class Visit>
    void ForEachLayer(Visit visit);

    std::vector<Entry> entries;
    std::vector<ShownGraphic> collected;
    std::vector<ShownGraphic> allShown;
    std::vector<Ref<Box>> resized;
    bool announcing = false;
    Subscriptions subscriptions;
};

}  // namespace engine::ui
