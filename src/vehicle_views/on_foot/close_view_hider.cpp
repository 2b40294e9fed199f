/*
 * Compares the camera's distance from the walker's capsule with a limit on each correction and
 * switches the renderers off or back on. `hidden` holds just those switched off here, so renderers
 * that something else had forced off stay off.
 */
#include "vehicle_views/on_foot/close_view_hider.h"

#include "engine/physics/character_capsule.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// How far a point lies from the segment between a capsule's two inner centres.
float DistanceToAxis(const CharacterCapsule& capsule, Vec3 point) {
    const Object& body = capsule.Owner();
    // A capsule no taller than its girth is a ball, so the segment shrinks to its centre.
    const float half = std::max(0.0f, capsule.Height() * 0.5f - capsule.Radius());
    const Vec3 middle = body.TransformPoint(capsule.Center());
    const Vec3 up = body.Up();
    const float along = Clamp(Dot(point - middle, up), -half, half);
    return Length(point - (middle + up * along));
}

}  // namespace

void CloseViewHider::Correct(CameraState& state, float) {
    const auto* shot = Owner().Get<VirtualCamera>();
    const Object* target = shot && shot->follow ? shot->follow.Get() : nullptr;
    const CharacterCapsule* capsule = target ? target->GetInParents<CharacterCapsule>() : nullptr;
    if (!capsule) return Show(true);
    // The near plane counts too: a radius of 0.3, a near clip of 0.1 and a margin of 0.2 hide the
    // walker at 0.6 or closer.
    const float reach = capsule->Radius() + state.lens.nearClip + margin;
    Show(DistanceToAxis(*capsule, state.FinalPose().position) > reach);
}

void CloseViewHider::Show(bool shown) {
    if (shown) {
        for (const Ref<Renderer>& renderer : hidden) {
            if (renderer) renderer->forcedOff = false;
        }
        hidden.clear();
        return;
    }
    if (!hidden.empty()) return;
    const auto* shot = Owner().Get<VirtualCamera>();
    // Hiding is asked for only after `Correct` has found the followed object and its capsule, so
    // neither is checked again.
    const Object& walker = shot->follow->GetInParents<CharacterCapsule>()->Owner();
    for (Renderer* renderer : walker.GetAllInChildren<Renderer>()) {
        if (renderer->forcedOff) continue;
        renderer->forcedOff = true;
        hidden.emplace_back(*renderer);
    }
}

}  // namespace Tarmavion
