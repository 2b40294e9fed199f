/*
 * Draws the overlay's batches in their given order, but spares the work for layers that stand
 * still. Batches are first grouped into runs, and each run's layer is compared with what it
 * painted last frame. Live runs go straight to the screen, while neighbouring still ones share a
 * picture that is redrawn only when it is out of date. A picture is shown through a mesh of the
 * tiles it paints. The frame counter ties this together: layers and stacks carry the frame of
 * their last change, drawing and use, and whatever the current frame did not touch is dropped at
 * its end.
 */
#include "engine/render/gl/overlay_pass.h"

#include "engine/input/screen.h"
#include "engine/render/shader.h"

namespace engine::gl {
namespace {

/// Pictures are shown tile by tile, so that the empty middle of a screen costs no pixels.
constexpr int TilePixels = 32;
/// Pictures of stacks that went away, kept for the next to come, since a new target is also new
/// work for the driver.
constexpr size_t SparePictures = 2;

bool FitsTheScreen(const RenderTexture& picture) {
    return picture.Width() == Screen::Width() && picture.Height() == Screen::Height();
}

}  // namespace

OverlayPass::OverlayPass(Device& device)
    : device(device), plain(Shader::Get("Overlay")), shown(Shader::Get("OverlayLayer")) {}

// With still runs A and B, a live C and a still D, this shows a picture of A and B, draws C, then
// shows a picture of D, so that C stays between them. The counter must grow first, because the
// steps below compare their stamps with it.
void OverlayPass::Draw(std::span<const OverlayBatch> batches, const Destination& screen) {
    ++frame;
    keptLayers = 0;
    SplitIntoRuns(batches);
    for (size_t first = 0; first < runs.size();) {
        if (IsLive(runs[first])) {
            DrawBatches(runs[first].batches, screen, false);
            ++first;
            continue;
        }
        size_t end = first + 1;
        while (end < runs.size() && !IsLive(runs[end])) ++end;
        ShowStack(std::span(runs).subspan(first, end - first), screen);
        first = end;
    }
    // Comes last because the runs refer to layers by index, and erasing layers shifts the indices.
    Forget();
}

// Layer ids 7, 7, 0, 9 make three runs. Batches with id 0 belong to no layer and get index -1,
// which makes them live.
void OverlayPass::SplitIntoRuns(std::span<const OverlayBatch> batches) {
    runs.clear();
    for (size_t first = 0; first < batches.size();) {
        const std::uint64_t id = batches[first].layer;
        size_t end = first + 1;
        while (end < batches.size() && batches[end].layer == id) ++end;
        const auto run = batches.subspan(first, end - first);
        // An index rather than a pointer, since a later `Update` may grow `layers` and move its
        // contents.
        runs.push_back({run, id != 0 ? Update(id, run) : -1});
        first = end;
    }
}

// Builds a key for each batch and compares the list with last frame's. Returns the layer's index,
// or -1 if the run has to be drawn straight away.
int OverlayPass::Update(std::uint64_t id, std::span<const OverlayBatch> batches) {
    keys.clear();
    bool keepable = true;
    const ShaderGlobals& globals = ShaderGlobals::Current();
    for (const OverlayBatch& batch : batches) {
        const Material& material = batch.material ? *batch.material : plain;
        const DrawOptions options{.overrides = {batch.overrides}, .mainTexture = batch.texture};
        // One batch that cannot blend into a picture keeps its whole layer out of one.
        keepable &= device.BlendsIntoLayer(material, options);
        // One stamp stands for all that the batch reads. This needs the stamps to come from one
        // growing count: with separate counts, a material going from 5 to 6 would stay hidden
        // behind a mesh at 9.
        std::uint64_t latest = material.LastChange();
        if (batch.mesh) latest = std::max(latest, batch.mesh->LastChange());
        if (batch.texture) latest = std::max(latest, batch.texture->LastChange());
        if (batch.overrides) latest = std::max(latest, batch.overrides->LastChange());
        const Shader& shader = material.GetShader();
        // Globals count only for shaders that read them; otherwise a global that changes in each
        // frame would keep unrelated layers live.
        if (shader.ReadsGlobals()) latest = std::max(latest, globals.values.LastChange());
        std::uint32_t globalKeywords = 0;
        for (const PropertyId keyword : shader.Keywords()) {
            // One bit for each keyword, the first one highest: of three keywords with the first
            // and third set, this gives binary 101, or 5.
            globalKeywords = globalKeywords << 1 | globals.keywords.Has(keyword);
        }
        keys.push_back({batch.mesh, batch.firstIndex, batch.indexCount, batch.material,
                        batch.texture, batch.overrides, batch.clip, latest, globalKeywords});
    }

    const auto known = std::ranges::find(layers, id, &Layer::id);
    // A layer met twice in one frame is split by another, and is drawn straight away.
    if (known != layers.end() && known->seenAt == frame) return -1;
    const bool isNew = known == layers.end();
    Layer& layer = isNew ? layers.emplace_back(Layer{id, {}, frame, frame, false}) : *known;
    // A layer first seen in frame 10 is drawn directly, unchanged in 11 it goes into a picture,
    // and from 12 that picture can be shown again. The swap hands the old list back to `keys`, so
    // its memory is reused.
    if (isNew || layer.keys != keys) {
        layer.changedAt = frame;
        std::swap(layer.keys, keys);
    }
    layer.seenAt = frame;
    layer.keepable = keepable;
    return static_cast<int>(&layer - layers.data());
}

/// A layer that changed in this frame may well change in the next too, and then drawing it
/// straight away costs less than drawing it into a picture first. It also keeps a new screen's
/// first frame, and a start-up's, free of the work that a picture's first draws cost the driver.
bool OverlayPass::IsLive(const Run& run) const {
    return run.layer < 0 || !layers[run.layer].keepable || layers[run.layer].changedAt == frame;
}

void OverlayPass::ShowStack(std::span<const Run> stacked, const Destination& screen) {
    Stack& stack = StackOf(stacked);
    stack.usedAt = frame;
    if (IsCurrent(stack, stacked)) {
        keptLayers += static_cast<int>(stacked.size());
    } else {
        DrawIntoPicture(stack, stacked);
    }
    if (stack.cover.indices.empty()) return;

    // Drawing into the picture has bound the picture's framebuffer, so the screen must be bound
    // again.
    screen.Bind();
    const Program* program = device.Use(shown, {.mainTexture = stack.picture.get()});
    if (!program) return;
    program->SetScreenSize(Screen::Size());
    device.DrawOverlay(stack.cover, {0, static_cast<std::uint32_t>(stack.cover.indices.size())});
}

// Stacks are matched by the exact sequence of layer ids, as indices do not outlast a frame. If the
// middle one of three still layers goes live, the outer two become stacks of their own. The
// reference holds only until the next stack is added.
OverlayPass::Stack& OverlayPass::StackOf(std::span<const Run> stacked) {
    const auto sameLayers = [&](const Stack& stack) {
        return std::ranges::equal(stack.layers, stacked, {}, {},
                                  [&](const Run& run) { return layers[run.layer].id; });
    };
    if (const auto known = std::ranges::find_if(stacks, sameLayers); known != stacks.end()) {
        return *known;
    }
    Stack& stack = stacks.emplace_back();
    for (const Run& run : stacked) stack.layers.push_back(layers[run.layer].id);
    return stack;
}

// A picture drawn in frame 11 serves a layer last changed in 10, but not one changed in 12. One
// with draws left out has -1 and is drawn again.
bool OverlayPass::IsCurrent(const Stack& stack, std::span<const Run> stacked) const {
    if (stack.drawnAt < 0 || !stack.picture || !FitsTheScreen(*stack.picture)) return false;
    return std::ranges::all_of(
        stacked, [&](const Run& run) { return layers[run.layer].changedAt <= stack.drawnAt; });
}

void OverlayPass::DrawIntoPicture(Stack& stack, std::span<const Run> stacked) {
    if (!stack.picture || !FitsTheScreen(*stack.picture)) {
        // Spares made for a former screen size can no longer be used, so they go before one is
        // picked.
        std::erase_if(spare, [](const RenderTexturePtr& old) { return !FitsTheScreen(*old); });
        if (!spare.empty()) {
            stack.picture = std::move(spare.back());
            spare.pop_back();
        } else {
            stack.picture = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
            // The picture is as large as the screen, so texels meet pixels one to one and need no
            // smoothing.
            stack.picture->filter = TextureFilter::Point;
        }
    }
    const Destination target = device.DestinationOf(*stack.picture);
    // A spare, or the stack's own picture, still holds its former contents.
    device.Clear(target, &Colors::Clear, false);
    const int leftOutBefore = device.LeftOutDraws();
    for (const Run& run : stacked) DrawBatches(run.batches, target, true);
    device.FinishDrawingTo(*stack.picture);
    // A draw that a warm-up left for later must not stay missing from the picture.
    stack.drawnAt = device.LeftOutDraws() == leftOutBefore ? frame : -1;
    FindCover(stack, stacked);
}

// Marks the tiles touched by each triangle's bounding box, then joins marked tiles into few
// rectangles. The result may cover more than was painted, but should not cover less. Rectangles
// must not overlap, or see-through pixels would be laid over the screen twice.
void OverlayPass::FindCover(Stack& stack, std::span<const Run> stacked) {
    const int width = Screen::Width(), height = Screen::Height();
    const int columns = (width + TilePixels - 1) / TilePixels;
    // Rounded up, so that a partly filled tile counts: a height of 1080 gives 34 rows, the last
    // only 24 pixels high.
    const int rows = (height + TilePixels - 1) / TilePixels;
    tiles.assign(static_cast<size_t>(columns) * rows, 0);
    const Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    for (const Run& run : stacked) {
        for (const OverlayBatch& batch : run.batches) {
            const OverlayMesh* mesh = batch.mesh;
            // The sum is widened to `size_t` where that is 64 bits, so that it cannot wrap around
            // and pass the test.
            if (!mesh || size_t{batch.firstIndex} + batch.indexCount > mesh->indices.size()) {
                continue;
            }
            const Rect clip = batch.clip ? whole.Intersection(*batch.clip) : whole;
            const uint32_t* corner = mesh->indices.data() + batch.firstIndex;
            for (uint32_t i = 0; i + 3 <= batch.indexCount; i += 3, corner += 3) {
                Vec2 low(Infinity), high(-Infinity);
                for (int k = 0; k < 3; ++k) {
                    if (corner[k] >= mesh->vertices.size()) continue;
                    low = glm::min(low, mesh->vertices[corner[k]].position);
                    high = glm::max(high, mesh->vertices[corner[k]].position);
                }
                // A pixel is painted when its centre is inside, so a pixel's margin is plenty.
                low = glm::max(low - 1.0f, clip.Min());
                high = glm::min(high + 1.0f, clip.Max());
                // Drops triangles that the clip leaves nothing of, and those without a valid
                // corner, whose bounds are still infinite and reversed. What remains is not
                // negative, so the casts below round down.
                if (!(low.x < high.x && low.y < high.y)) continue;
                const int x0 = static_cast<int>(low.x) / TilePixels;
                const int y0 = static_cast<int>(low.y) / TilePixels;
                // With the margin, x from 40 to 100 becomes 39 to 101 and marks tiles 1 to 3. A
                // right edge at 1920 would give tile 60 of 0 to 59, hence the limit.
                const int x1 = std::min(static_cast<int>(high.x) / TilePixels, columns - 1);
                const int y1 = std::min(static_cast<int>(high.y) / TilePixels, rows - 1);
                for (int y = y0; y <= y1; ++y) {
                    std::fill_n(&tiles[static_cast<size_t>(y) * columns + x0], x1 - x0 + 1, 1);
                }
            }
        }
    }

    // Rows of tiles become strips, and a strip that the next row repeats grows into it.
    struct Strip {
        // In tiles, with `x1` and the later `y1` exclusive. An `x1` of -1 marks a strip that the
        // next row has taken over.
        int x0, x1, y0;
    };
    std::vector<Strip> open, next;
    OverlayMesh& cover = stack.cover;
    cover.vertices.clear();
    cover.indices.clear();
    const auto emit = [&](const Strip& strip, int y1) {
        const Vec2 low(strip.x0 * TilePixels, strip.y0 * TilePixels);
        const Vec2 high(std::min(strip.x1 * TilePixels, width), std::min(y1 * TilePixels, height));
        const auto first = static_cast<uint32_t>(cover.vertices.size());
        for (const Vec2& point : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) {
            cover.vertices.push_back({.position = point});
        }
        cover.indices.insert(cover.indices.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    // One turn past the last row finds no tiles and so closes the strips that are still open.
    for (int y = 0; y <= rows; ++y) {
        next.clear();
        for (int x = 0; y < rows && x < columns;) {
            if (!tiles[static_cast<size_t>(y) * columns + x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < columns && tiles[static_cast<size_t>(y) * columns + end]) ++end;
            const auto same = std::ranges::find_if(
                open, [&](const Strip& strip) { return strip.x0 == x && strip.x1 == end; });
            // The copy keeps the old `y0` and must be taken before the original is marked. Equal
            // strips in rows 2 and 3 only are emitted at y = 4 as one rectangle from pixel 64 to
            // 128.
            next.push_back(same != open.end() ? *same : Strip{x, end, y});
            if (same != open.end()) same->x1 = -1;
            x = end;
        }
        for (const Strip& strip : open) {
            if (strip.x1 >= 0) emit(strip, y);
        }
        std::swap(open, next);
    }
    // The mesh is refilled in place, so its address does not tell that its contents are new.
    cover.MarkChanged();
}

void OverlayPass::DrawBatches(std::span<const OverlayBatch> batches, const Destination& destination,
                              bool intoLayer) {
    destination.Bind();
    glEnable(GL_SCISSOR_TEST);
    for (const OverlayBatch& batch : batches) {
        // A batch's clip is counted from the framebuffer's corner, not from that of the
        // destination.
        const Destination clip =
            batch.clip ? Destination::Of(destination.framebuffer, *batch.clip) : destination;
        if (!batch.mesh || batch.indexCount == 0 || clip.width < 1 || clip.height < 1) continue;
        const DrawOptions options{
            .overrides = {batch.overrides}, .mainTexture = batch.texture, .intoLayer = intoLayer};
        const Program* program = device.Use(batch.material ? *batch.material : plain, options);
        if (!program) continue;
        program->SetScreenSize(Screen::Size());
        glScissor(clip.x, clip.y, clip.width, clip.height);
        device.DrawOverlay(*batch.mesh, {batch.firstIndex, batch.indexCount});
    }
    // Clears obey the scissor too, so one left on would cut the next clear down to the last
    // batch's clip.
    glDisable(GL_SCISSOR_TEST);
}

// A layer missing for a single frame is forgotten and counts as new when it returns. Pictures must
// be moved to the spares before their stacks are erased; those beyond the limit go with their
// stacks.
void OverlayPass::Forget() {
    std::erase_if(layers, [&](const Layer& layer) { return layer.seenAt != frame; });
    for (Stack& stack : stacks) {
        if (stack.usedAt == frame || !stack.picture) continue;
        if (spare.size() < SparePictures) spare.push_back(std::move(stack.picture));
    }
    std::erase_if(stacks, [&](const Stack& stack) { return stack.usedAt != frame; });
}

}  // namespace engine::gl
