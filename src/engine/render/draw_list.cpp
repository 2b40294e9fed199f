#include "engine/render/draw_list.h"

#include "engine/render/camera.h"
#include "engine/render/detail_switch.h"
#include "engine/render/material.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

const PropertyId AlphaTest = "_ALPHATEST_ON";
const PropertyId DoubleSided = "_DoubleSided";
const PropertyId DepthTest = "_ZTest";

bool IsTransparent(int queue) {
    return queue >= RenderQueue::Sky;
}

float DrawDistance(const Bounds& bounds, const DrawView& view) {
    return Distance(bounds.ClosestPoint(view.eye), view.eye) / view.drawDistanceScale;
}

/// Whether the renderer's group stands so far off that none of it can be near enough.
bool GroupBeyondDrawDistance(const Renderer& renderer, const DrawView& view) {
    const Object* anchor = renderer.nearGroup->anchor.Get();
    if (!anchor) return false;
    const float distance = Distance(anchor->Position(), view.eye) - renderer.nearGroup->reach;
    return distance / view.drawDistanceScale >= renderer.maxDrawDistance;
}

bool DrawsOtherLevel(Renderer& renderer, const DrawView& view, bool chooses) {
    if (!renderer.detailSwitch) return false;
    return renderer.detailSwitch->LevelFor(view.eye, view.drawDistanceScale, chooses) !=
           renderer.detailLevel;
}

bool WithinDrawDistance(const Renderer& renderer, const Bounds& bounds, const DrawView& view) {
    const float distance = DrawDistance(bounds, view);
    return distance >= renderer.minDrawDistance && distance < renderer.maxDrawDistance;
}

/// Solid things draw from near to far so that hidden pixels are never shaded. Ground is near yet
/// hides nothing but lower ground, so it draws after the rest, from the top down.
float SolidOrder(const Bounds& bounds, float distance) {
    const bool isGround = bounds.extents.y * 20.0f < std::max(bounds.extents.x, bounds.extents.z);
    return isGround ? 10'000.0f - bounds.Max().y : distance;
}

bool TurnsDepthTestOff(const PropertyBlock& block) {
    const auto* value = std::get_if<Vec4>(block.Find(DepthTest));
    return value && value->x == 0.0f;
}

/// Whether nearer solids hide it: a mesh drawn with the depth test.
bool Occludable(const Renderer& renderer, const DrawView& view) {
    if (!view.occlusion || renderer.Kind() != RendererKind::Mesh) return false;
    const Renderer& look = renderer.Look();
    if (TurnsDepthTestOff(look.overrides)) return false;
    return std::ranges::none_of(look.materials, [](const MaterialPtr& material) {
        return material && TurnsDepthTestOff(*material);
    });
}

/// Whether a merged renderer draws it in this view.
bool DrawnMerged(const Renderer& renderer, const DrawView& view) {
    const LayerMask layers = renderer.mergedForLayers;
    return layers != 0 && (view.camera.cullingMask & layers) == layers;
}

const PropertyBlock* UnlessEmpty(const PropertyBlock* block) {
    return block && !block->Empty() ? block : nullptr;
}

}  // namespace

bool DrawView::Admits(const Renderer& renderer, const Bounds& bounds) const {
    const ShadowCasting excluded = shadowCasters ? ShadowCasting::Off : ShadowCasting::ShadowsOnly;
    return frustum.Sees(bounds) && !renderer.forcedOff && renderer.shadowCasting != excluded &&
           Layers::Contains(camera.cullingMask, renderer.Owner().Layer());
}

void DrawList::Build(std::span<Renderer* const> renderers, const DrawView& view) {
    items.clear();
    const bool choosesDetail = &view.camera == Camera::Main();
    for (Renderer* renderer : renderers) {
        if (renderer->forcedOff || DrawnMerged(*renderer, view)) continue;
        if (view.shadowCasters && renderer->Kind() != RendererKind::Mesh) continue;
        if (view.stillness != Stillness::Any &&
            renderer->isStatic != (view.stillness == Stillness::Static)) {
            continue;
        }
        if (renderer->nearGroup && GroupBeyondDrawDistance(*renderer, view)) continue;
        if (DrawsOtherLevel(*renderer, view, choosesDetail)) continue;
        const Bounds whole = renderer->WorldBounds();
        if (!view.Admits(*renderer, whole)) continue;
        // Every placement lies within the whole, so none is near enough when the whole is not:
        // a skinned mesh out of sight is then never bent.
        if (DrawDistance(whole, view) >= renderer->maxDrawDistance) continue;
        const bool occludable = Occludable(*renderer, view);
        if (occludable && view.occlusion->Hides(whole)) continue;

        const Renderer::Geometry geometry = renderer->GeometryFor(view.camera);
        for (size_t i = 0; geometry.mesh && i < geometry.placements.size(); ++i) {
            const Bounds& bounds = geometry.bounds.empty() ? whole : geometry.bounds[i];
            if (!view.frustum.Sees(bounds) || !WithinDrawDistance(*renderer, bounds, view)) {
                continue;
            }
            if (geometry.placements.size() > 1 && occludable && view.occlusion->Hides(bounds)) {
                continue;
            }
            if (view.cullPieces && !geometry.mesh->Pieces().empty()) {
                AddPieces(*renderer, *geometry.mesh, geometry.placements[i], bounds, view,
                          occludable);
            } else {
                AddCopy(*renderer, *geometry.mesh, geometry.placements[i], bounds, view);
            }
        }
    }
    GroupIntoCalls();
}

/// The pieces in sight, in a few runs of indices that each make one copy. Each run is lit, shadowed
/// and ordered as the whole copy would be, so that it draws just as it would have among the rest.
void DrawList::AddPieces(const Renderer& renderer, const Mesh& mesh, const Mat4& placement,
                         const Bounds& whole, const DrawView& view, bool occludable) {
    runs.clear();
    for (const MeshPiece& piece : mesh.Pieces()) {
        const Bounds bounds = piece.bounds.Transformed(placement);
        if (!view.frustum.Sees(bounds) || (occludable && view.occlusion->Hides(bounds))) continue;
        const IndexRun run{piece.firstIndex, piece.firstIndex + piece.indexCount};
        if (!runs.empty() && run.first <= runs.back().end + BridgedIndices) {
            runs.back().end = run.end;
        } else {
            runs.push_back(run);
        }
    }
    // Past a few calls, the hidden pieces between the runs that lie nearest are drawn after all;
    // one more call is made where the widest hidden stretch left costs more than a call.
    while (runs.size() > MaxRunsPerCopy) {
        size_t closest = 1;
        for (size_t i = 2; i < runs.size(); ++i) {
            if (runs[i].first - runs[i - 1].end < runs[closest].first - runs[closest - 1].end) {
                closest = i;
            }
        }
        const uint32_t hidden = runs[closest].first - runs[closest - 1].end;
        if (runs.size() <= MaxRunsPerCopy + 1 && hidden >= SplitIndices) break;
        runs[closest - 1].end = runs[closest].end;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(closest));
    }
    for (const IndexRun& run : runs) AddCopy(renderer, mesh, placement, whole, view, run);
}

void DrawList::AddCopy(const Renderer& renderer, const Mesh& mesh, const Mat4& placement,
                       const Bounds& bounds, const DrawView& view, IndexRun run) {
    const Renderer& look = renderer.Look();
    DrawState state{
        .sortingOrder = renderer.sortingOrder,
        .mesh = &mesh,
        .overrides = UnlessEmpty(&look.overrides),
        .lamps = view.lamps ? view.lamps->ChooseFor(bounds) : LampChoice(),
        .shadowed =
            renderer.receiveShadows && view.shadowedSpace && view.shadowedSpace->Sees(bounds),
        .mirrored = glm::determinant(glm::mat3(placement)) < 0.0f,
    };
    const float distance = Distance(bounds.center, view.eye);
    if (!IsFinite(distance)) return;

    const size_t slots = std::min(mesh.SubMeshes().size(), look.materials.size());
    for (size_t slot = 0; slot < slots; ++slot) {
        state.material = look.materials[slot].get();
        const SubMesh& part = mesh.SubMeshes()[slot];
        state.firstIndex = std::max(part.firstIndex, run.first);
        const uint32_t end = std::min(part.firstIndex + part.indexCount, run.end);
        state.indexCount = end > state.firstIndex ? end - state.firstIndex : 0;
        if (!state.material || state.indexCount == 0) continue;
        state.queue = state.material->Queue();
        state.slotOverrides = UnlessEmpty(look.FindSlotOverrides(slot));

        const bool transparent = IsTransparent(state.queue);
        const Item item{state, transparent ? -distance : SolidOrder(bounds, distance), &placement};
        if (!view.shadowCasters) {
            items.push_back(item);
        } else if (!transparent) {
            AddCaster(item);
        }
    }
}

/// Most materials make no difference to a shadow, so the slots of a mesh become one draw.
void DrawList::AddCaster(Item item) {
    DrawState& state = item.state;
    state.slotOverrides = state.overrides = nullptr;
    if (!state.material->keywords.Has(AlphaTest) && state.material->GetInt(DoubleSided) == 0) {
        state.material = nullptr;
    }
    if (!items.empty() && items.back().placement == item.placement) {
        DrawState& last = items.back().state;
        if (last.mesh == state.mesh && last.material == state.material &&
            last.firstIndex + last.indexCount == state.firstIndex) {
            last.indexCount += state.indexCount;
            return;
        }
    }
    items.push_back(item);
}

void DrawList::GroupIntoCalls() {
    sorted.clear();
    for (const Item& item : items) sorted.push_back(&item);
    std::ranges::sort(sorted, [](const Item* a, const Item* b) {
        const DrawState &x = a->state, &y = b->state;
        if (x.queue != y.queue || IsTransparent(x.queue)) {
            return std::tie(x.queue, x.sortingOrder, a->order, a) <
                   std::tie(y.queue, y.sortingOrder, b->order, b);
        }
        return std::tie(x, a->order) < std::tie(y, b->order);
    });

    calls.clear();
    placementRows.clear();
    int placed = 0;
    for (const Item* item : sorted) {
        if (calls.empty() || calls.back().state != item->state) {
            calls.push_back({item->state, item->order, placed, 0});
        }
        ++calls.back().placementCount;
        ++placed;
        const Mat4 rows = glm::transpose(*item->placement);
        placementRows.insert(placementRows.end(), {rows[0], rows[1], rows[2]});
    }

    std::ranges::sort(calls, {}, [](const Call& call) {
        return std::tuple(call.state.queue, call.state.sortingOrder, call.order,
                          call.firstPlacement);
    });
}

}  // namespace engine
