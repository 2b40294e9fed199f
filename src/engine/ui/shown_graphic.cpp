/*
 * Walks a canvas's tree and lists its graphics with the alpha, clip and pointer access that they
 * inherit. CollectGraphics first takes in the groups above the canvas, then Collect goes down,
 * handing each child its own copy of the state, so that siblings do not affect each other. The hit
 * tests read the finished entries.
 */
#include "engine/ui/shown_graphic.h"

#include "engine/input/screen.h"
#include "engine/ui/box_tree.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/graphic.h"

namespace engine::ui {
namespace {

void Inherit(ShownGraphic& state, const CanvasGroup* group) {
    if (!group || !group->Enabled()) return;
    state.alpha *= Clamp01(group->alpha);
    state.reachable &= group->blocksPointer;
}

void Narrow(ScreenClip& clip, const Box& box, const Mask& mask) {
    const float scale = std::abs(box.Owner().WorldScale().x);
    const Rect whole = box.ScreenRect();
    const Rect rect = Rect::FromMinMax(whole.Min() + mask.padding.Low() * scale,
                                       whole.Max() - mask.padding.High() * scale);
    // Bounds shrink with every mask, while the round shape is replaced by each inner mask that has
    // one. The radius is held to half the shorter side.
    clip.bounds = clip.bounds.Intersection(rect);
    if (mask.cornerRadius <= 0.0f) return;
    clip.rounded = rect;
    clip.radius = std::min(mask.cornerRadius * scale, std::min(rect.width, rect.height) * 0.5f);
}

void Collect(Box& box, const Canvas& top, ShownGraphic state, std::vector<ShownGraphic>& shown) {
    const BoxTree::Node& node = BoxTree::Gather(box);
    if (const Canvas* canvas = node.canvas.Get()) {
        if (canvas != &top && (!canvas->Enabled() || canvas->overrideSorting)) return;
        state.reachable &= canvas->takesPointer;
    }
    Inherit(state, node.group.Get());

    state.graphic = IfEnabled(node.graphic);
    state.outline = IfEnabled(node.outline);
    // Listed before the mask and the control's fading apply, so both affect the children but not
    // this object's own graphic.
    if (state.graphic) shown.push_back(state);

    if (const Mask* mask = IfEnabled(node.mask)) Narrow(state.clip, box, *mask);
    const Control* control = IfEnabled(node.control);
    if (control && !control->interactable) state.alpha *= control->disabledContentAlpha;
    for (Box* child : node.children) Collect(*child, top, state, shown);
}

}  // namespace

bool ScreenClip::Contains(Vec2 point) const {
    if (!bounds.Contains(point)) return false;
    if (radius <= 0.0f) return true;
    // For a rectangle of 100 by 60 with radius 10, the point (48, 28) from its center is (8, 8)
    // beyond the corner's center. That is 11.3 away, so it is outside.
    const Vec2 beyondCorner = glm::abs(point - rounded.Center()) - (rounded.Size() * 0.5f - radius);
    return Length(glm::max(beyondCorner, Vec2(0.0f))) <= radius;
}

bool ShownGraphic::IsHitAt(Vec2 screenPoint) const {
    if (!reachable || !graphic->pointerTarget || !clip.Contains(screenPoint)) return false;
    const Box& box = graphic->GetBox();
    const Vec3 scale = box.Owner().WorldScale();
    return scale.x * scale.y != 0.0f &&
           graphic->hitPadding.Shrink(box.LocalRect()).Contains(box.ScreenToLocal(screenPoint));
}

void CollectGraphics(Canvas& canvas, std::vector<ShownGraphic>& shown) {
    shown.clear();
    ShownGraphic state{.clip = {Rect::FromMinMax(Vec2(0.0f), Screen::Size())}};
    for (const Object* above = canvas.Owner().Parent(); above; above = above->Parent()) {
        const Canvas* outer = above->Get<Canvas>();
        // A disabled canvas further up hides this one too, and the list stays empty.
        if (outer && !outer->Enabled()) return;
        Inherit(state, above->Get<CanvasGroup>());
    }
    Collect(canvas.GetBox(), canvas, state, shown);
}

}  // namespace engine::ui
