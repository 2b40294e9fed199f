/*
 * Draws one camera's view, from its shadows to its flares. Draw turns the camera, the environment
 * and the sun into frame uniforms, lets the shadow pass add its part to them, and gathers lamps
 * and occluders into one DrawView from which the draw list is built. All of that has to be ready
 * before the list is, as the list is chosen by it. The list is then drawn in two halves with the
 * sky between them, and DrawCalls packs each call's lamps from the same set that Draw gathered.
 */
#include "engine/render/gl/scene_pass.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/render_scene.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine::gl {
namespace {

/// Turns (x, y, 1, 0) in clip space into the direction of that pixel. It reads only the first two
/// rows of the projection, which an oblique near plane leaves alone.
Mat4 ClipToRay(const Camera& camera, const Mat4& cameraToWorld) {
    // The rays of an orthographic camera are parallel and would give every pixel one direction, so
    // a fixed perspective stands in. Its near and far planes do not matter, as they affect only
    // rows that are not read.
    const Mat4 p = camera.orthographic ? PerspectiveProjection(60.0f, camera.Aspect(), 1.0f, 2.0f)
                                       : camera.Projection();
    Mat4 toCamera(1.0f);
    toCamera[0].x = 1.0f / p[0].x;
    toCamera[1].y = 1.0f / p[1].y;
    // At a depth of z = -1, clip x is p[0].x * x - p[2].x, so x is (clip x + p[2].x) / p[0].x, and
    // the input's third component of 1 brings in the offset. With p[0].x = 2 and no offset, the
    // right edge gives x = 0.5.
    toCamera[2] = {p[2].x / p[0].x, p[2].y / p[1].y, -1.0f, 0.0f};
    return cameraToWorld * toCamera;
}

FrameUniforms UniformsOf(const Camera& camera, const Light* sun) {
    const EnvironmentSettings& environment = Environment::Current();
    const Mat4 view = camera.WorldToCamera();
    const Mat4 cameraToWorld = glm::inverse(view);
    const float hazeDistance = std::min(environment.fogDistance, camera.farClip);
    // Also keeps a distance of zero out of the division below.
    const bool hazy = camera.allowFog && hazeDistance > 0.0f;
    // The view's third row gives a point's z before the camera, negative ahead. So hazePlane
    // dotted with (x, y, z, 1) is 0 at the eye and 1 at hazeDistance: a point 50 ahead with a
    // distance of 200 gives 0.25. A zero plane gives 0 everywhere.
    return {
        .worldToClip = camera.Projection() * view,
        .clipToRay = ClipToRay(camera, cameraToWorld),
        .eye = {Vec3(cameraToWorld[3]), static_cast<float>(Time::Now())},
        .hazePlane = hazy ? -glm::transpose(view)[2] / hazeDistance : Vec4(0.0f),
        .sunDirection = {sun ? -sun->Owner().Forward() : Axis::Up, 0.0f},
        .sunColor = {sun ? Radiance(*sun) : Vec3(0.0f), 0.0f},
        .ambientSky = environment.ambientSky.ToLinear(),
        .ambientGround = environment.ambientGround.ToLinear(),
        .horizon = environment.horizon.ToLinear(),
        .zenith = {Vec3(environment.zenith.ToLinear()), environment.cloudCover},
    };
}

// Draw and DrawCalls both ask here, so that the lamps gathered and the program features chosen
// rest on the same limit.
int PixelLampLimit(const Camera& camera) {
    return camera.allowPixelLights ? Quality::Current().pixelLights : 0;
}

/// Only the player's own view leaves out what it cannot see: a mirror or a picture in a texture
/// looks from elsewhere.
bool Occludes(const Camera& camera, const RenderScene& scene) {
    return scene.occlusionCulling && &camera == Camera::Main() && !camera.orthographic &&
           !camera.target && !camera.invertCulling;
}

}  // namespace

ScenePass::ScenePass(Device& device)
    : device(device), shadows(device), flares(device), sky(Shader::Get("Sky")) {}

void ScenePass::Draw(const Camera& camera, const Destination& destination) {
    const RenderScene& scene = RenderScene::Current();
    const Light* sun = scene.Sun();
    FrameUniforms uniforms = UniformsOf(camera, sun);
    DrawView view{camera, Frustum(uniforms.worldToClip), uniforms.eye,
                  Quality::Current().drawDistanceScale};
    // Writes the shadow fields of the uniforms, so it must run before they go to the device. The
    // view points into this optional, which therefore has to live until the list is built.
    const std::optional<Frustum> shadowedSpace = shadows.Draw(view, sun, uniforms);
    lamps.Gather(scene.lights, sun, view.frustum, view.eye, PixelLampLimit(camera));
    view.shadowedSpace = shadowedSpace ? &*shadowedSpace : nullptr;
    view.lamps = &lamps;
    if (Occludes(camera, scene)) {
        // A view that stands still over a city that does too keeps its picture.
        occlusion.Draw(uniforms.worldToClip, view.eye, camera.Aspect(), camera.nearClip,
                       scene.occluders, view.frustum, camera.cullingMask);
        view.occlusion = &occlusion;
        view.cullPieces = true;
    }
    list.Build(scene.Renderers(), view);

    device.BeginPass(RenderPass::Solid);
    // A view with nothing of its own to draw, such as a loading screen's, spares the sky's
    // reflection its baking.
    if (!list.Calls().empty()) {
        device.BindTexture(ReflectionUnit, reflection.For(Environment::Current()));
    }
    // The shadow pass may have left the sun's frame and its casters' placements on the device, so
    // both are set anew.
    device.SetFrame(uniforms);
    device.SetPlacements(list.PlacementRows());
    device.Clear(destination,
                 camera.clearMode == ClearMode::SolidColor ? &camera.background : nullptr,
                 camera.clearMode != ClearMode::Nothing);

    const std::span<const DrawList::Call> calls = list.Calls();
    // A binary search, which relies on the list holding every call of a queue below Sky before the
    // others.
    const auto transparent = std::ranges::partition_point(
        calls, [](const DrawList::Call& call) { return call.state.queue < RenderQueue::Sky; });
    DrawCalls({calls.begin(), transparent}, camera);
    if (camera.clearMode == ClearMode::Sky &&
        device.Use(sky, {.mainTexture = CloudTexture().get()})) {
        device.DrawFullScreen();
    }
    device.BeginPass(RenderPass::Transparent);
    DrawCalls({transparent, calls.end()}, camera);
    if (&camera == Camera::Main()) flares.Draw(camera);
}

void ScenePass::DrawCalls(std::span<const DrawList::Call> calls, const Camera& camera) {
    const bool softShadows = Quality::Current().softShadows;
    const int pixelLamps = PixelLampLimit(camera);
    for (const DrawList::Call& call : calls) {
        const DrawState& state = call.state;
        // A call with any per-pixel lamp asks for the full limit, not its own count, which keeps
        // variants few: under a limit of 4, one lamp and three lamps share a program. A mirrored
        // object under inverted culling is flipped twice, so it counts as not mirrored.
        const DrawOptions options{
            .overrides = {state.slotOverrides, state.overrides},
            .features = {state.shadowed, softShadows, state.lamps.perPixel ? pixelLamps : 0,
                         state.lamps.perVertex != 0},
            .mirrored = state.mirrored != camera.invertCulling,
        };
        const Program* program = device.Use(*state.material, options);
        if (!program) continue;

        if (state.lamps != LampChoice()) {
            program->SetLamps(lamps.Pack(state.lamps.perPixel), lamps.Pack(state.lamps.perVertex));
        }
        device.DrawMesh(*state.mesh, {state.firstIndex, state.indexCount}, call.firstPlacement,
                        call.placementCount);
    }
}

}  // namespace engine::gl
