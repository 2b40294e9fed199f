/*
 * Moves a real camera to follow the foremost virtual camera, with a cut or a blend when that
 * changes. Tick is called on two clocks: the one matching updateClock takes fresh shots, and the
 * one matching blendClock advances the blend and shows the result. The picture last shown is kept,
 * because the next blend starts from it.
 */
#include "engine/animation/camera_brain.h"

#include "engine/render/camera.h"
#include "engine/scene/guard.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

CameraState Blend(const CameraState& from, const CameraState& to, float t) {
    // Starting from the target means that whatever is not mixed below, such as the orthographic
    // flag, switches at once.
    CameraState mixed = to;
    mixed.pose = {Lerp(from.pose.position, to.pose.position, t),
                  Slerp(from.pose.rotation, to.pose.rotation, t)};
    // Turning the short way between two level shots tilts the horizon on the way; this levels it.
    const Vec3 forward = mixed.pose.rotation * Axis::Forward;
    const auto bank = [](Quat rotation) { return EulerAngles(rotation).z; };
    const float roll = LerpAngle(bank(from.pose.rotation), bank(to.pose.rotation), t);
    // Looking almost straight up or down, the forward direction gives no steady heading, so the
    // turned rotation is left as it is.
    if (std::abs(forward.y) < 0.99f)
        mixed.pose.rotation = LookRotation(forward) * Euler(0, 0, roll);

    mixed.positionCorrection = Lerp(from.positionCorrection, to.positionCorrection, t);
    mixed.orientationCorrection = Slerp(from.orientationCorrection, to.orientationCorrection, t);
    for (float Lens::*value : {&Lens::fieldOfView, &Lens::orthographicSize, &Lens::nearClip,
                               &Lens::farClip, &Lens::roll}) {
        mixed.lens.*value = Lerp(from.lens.*value, to.lens.*value, t);
    }
    return mixed;
}

}  // namespace

VirtualCamera* CameraBrain::LiveCamera() const {
    return live.Get();
}

void CameraBrain::Cut() {
    // During a blend this ends it now; otherwise the request waits for the next change of camera.
    if (IsBlending()) {
        blendSeconds = 0.0f;
    } else {
        cutNext = true;
    }
}

void CameraBrain::OnEnable() {
    live = nullptr;
    // The first camera after enabling must not blend from a picture left over from before.
    cutNext = true;
    World& world = World::Current();
    ticks +=
        world.On(Phase::AfterStep).Subscribe([this] { Tick(CameraClock::Step, Time::Step()); });
    ticks += world.On(Phase::Camera).Subscribe([this] {
        // Unscaled time keeps a blend on this clock moving when game time is slowed or stopped.
        Tick(CameraClock::Frame, Time::UnscaledDelta());
    });
}

void CameraBrain::OnDisable() {
    ticks.Clear();
}

void CameraBrain::Tick(CameraClock clock, float realDelta) {
    VirtualCamera* foremost = VirtualCamera::Foremost();
    if (!foremost) return;

    const bool changed = live != foremost;
    if (changed) ChangeTo(*foremost);
    // A new camera is shot on either clock, since liveState would otherwise still hold the former
    // camera's picture.
    if (changed || clock == updateClock) {
        if (foremost->cutRequested) blendSeconds = 0.0f;
        liveState = foremost->Shoot(Time::Delta());
        // If the outgoing camera is gone or disabled, the blend goes on from its last state.
        if (IsBlending() && outgoing && outgoing->ActiveAndEnabled()) {
            outgoingState = outgoing->Shoot(Time::Delta());
        }
    }
    if (clock != blendClock) return;

    blendElapsed += realDelta;
    shown = IsBlending() ? Blend(outgoingState, liveState,
                                 SmoothStep(0.0f, 1.0f, blendElapsed / blendSeconds))
                         : liveState;
    Show(shown);
}

void CameraBrain::ChangeTo(VirtualCamera& next) {
    // A blend that is interrupted goes on from the picture on the screen.
    outgoing = IsBlending() ? nullptr : live;
    // When `outgoing` is null Tick does not refresh this, so an interrupted blend starts from a
    // still picture.
    outgoingState = shown;

    // A rule may remove itself while it is being asked.
    const std::shared_ptr<const BlendRule> rule = blendRule;
    blendSeconds = defaultBlendSeconds;
    // The rule needs the old camera, so `live` is replaced only afterwards. If the rule fails, the
    // default length stands.
    if (rule) Guarded(this, [&] { blendSeconds = (*rule)(live.Get(), next); });
    // Checked after the rule, so a requested cut overrides its answer; the exchange uses the
    // request up in one change.
    if (std::exchange(cutNext, false)) blendSeconds = 0.0f;
    blendElapsed = 0.0f;
    next.continues = false;
    live = next;
}

void CameraBrain::Show(const CameraState& state) {
    Owner().SetWorldPose(state.FinalPose());
    // Looked up on first use and then kept; without a camera the object still takes the pose.
    if (!camera) camera = Owner().Get<Camera>();
    if (!camera) return;
    camera->fieldOfView = state.lens.fieldOfView;
    camera->orthographic = state.lens.orthographic;
    camera->orthographicSize = state.lens.orthographicSize;
    camera->nearClip = state.lens.nearClip;
    camera->farClip = state.lens.farClip;
}

}  // namespace engine
