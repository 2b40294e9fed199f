#include "engine/render/gl/shadow_pass.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/render_scene.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"

namespace engine::gl {
namespace {

const PropertyId AlphaTest = "_ALPHATEST_ON", DoubleSided = "_DoubleSided";

/// The ball that the shadow map takes in.
struct Focus {
    Vec3 center;
    float radius;
};

Focus FocusOf(const DrawView& view) {
    const Camera& camera = view.camera;
    const Vec3 forward = -Vec3(glm::transpose(camera.WorldToCamera())[2]);
    const float distance = std::min({Quality::Current().shadowDistance, camera.farClip,
                                     Environment::Current().maxShadowDistance});
    if (!camera.orthographic) return {view.eye + forward * (0.42f * distance), 0.58f * distance};

    // A flat view is as sharp far away as near, so the map goes where it meets the ground.
    const float toGround = forward.y < -0.1f ? view.eye.y / -forward.y : 0.5f * distance;
    const float halfWidth = camera.orthographicSize * std::max(camera.Aspect(), 1.0f);
    return {view.eye + forward * toGround, std::max(0.58f * distance, 1.5f * halfWidth)};
}

/// How much wider than the ball the map is on each side, as a share of the ball's radius. The
/// map's centre moves in steps of twice that, which keeps the ball inside and the map in place
/// while the camera moves within a step.
constexpr float Slack = 0.125f;

/// The map moves in whole steps of a whole number of texels, or the edges of shadows would crawl
/// as the camera moves.
Mat4 WorldToSunClip(Quat sunRotation, Vec3 focus, float reach, float step) {
    const Mat4 view = glm::inverse(Compose(Vec3(0.0f), sunRotation, {1, 1, -1}));
    const Vec3 center = glm::round(TransformPoint(view, focus) / step) * step;
    const float r = reach, depth = 3.0f * r;
    return glm::orthoRH_NO(center.x - r, center.x + r, center.y - r, center.y + r,
                           -center.z - depth, -center.z + depth) *
           view;
}

}  // namespace

ShadowPass::ShadowPass(Device& device)
    : device(device), solidCaster(Shader::Get("ShadowCaster")), cutoutCaster(solidCaster) {
    solidCaster.SetDepthOffset(-1.5f);
    cutoutCaster.SetDepthOffset(-1.5f);
    cutoutCaster.keywords.Enable(AlphaTest);
}

std::optional<Frustum> ShadowPass::Draw(const DrawView& view, const Light* sun,
                                        FrameUniforms& uniforms) {
    const int wantedSharpness = Quality::Current().shadowMapSize;
    if (wantedSharpness != sharpness) Resize(wantedSharpness);
    keptStatic = false;
    if (size == 0 || !sun || !sun->castShadows || !view.camera.allowShadows) return std::nullopt;
    const Focus focus = FocusOf(view);
    if (!(focus.radius > 0.0f)) return std::nullopt;

    const float reach = focus.radius * (1.0f + Slack);
    const float texel = 2.0f * reach / size;
    const Mat4 worldToClip =
        WorldToSunClip(sun->Owner().Rotation(), focus.center, reach, 2.0f * Slack * focus.radius);
    const std::span<Renderer* const> renderers = RenderScene::Current().Renderers();

    // The kept map holds every static caster in the map, whichever way the camera looks; what
    // moves is drawn only where it can throw a shadow into the view.
    const DrawView staticView{view.camera, Frustum(worldToClip), view.eye, view.drawDistanceScale,
                              true,        Stillness::Static};
    statics.Build(renderers, staticView);
    DrawView moverView{view.camera, Frustum(worldToClip), view.eye, view.drawDistanceScale,
                       true,        Stillness::Moving};
    moverView.frustum.KeepCastersOf(view.frustum, sun->Owner().Forward());
    movers.Build(renderers, moverView);

    device.BeginPass(RenderPass::Shadows);
    device.SetFrame({.worldToClip = worldToClip});
    wanted.worldToClip = worldToClip;
    DescribeStatics(wanted);
    keptStatic = wanted == kept;
    if (!keptStatic) {
        const int leftOutBefore = device.LeftOutDraws();
        DrawCasters(statics, staticMap, true);
        std::swap(kept, wanted);
        // A caster that a warm-up left for later must not stay missing from the kept map.
        if (device.LeftOutDraws() != leftOutBefore) kept.worldToClip = Mat4(0.0f);
    }
    const Map* shown = &staticMap;
    if (!movers.Calls().empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticMap.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fullMap.framebuffer);
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        DrawCasters(movers, fullMap, false);
        shown = &fullMap;
    }
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shown->depth);

    uniforms.worldToShadow = Compose(Vec3(0.5f), Quat(), Vec3(0.5f)) * worldToClip;
    uniforms.shadow = {1.0f / size, texel, sun->shadowStrength, 0.0f};
    return Frustum(worldToClip);
}

void ShadowPass::DescribeStatics(StaticKey& key) const {
    key.states.clear();
    key.meshChanges.clear();
    for (const DrawList::Call& call : statics.Calls()) {
        key.states.push_back(call.state);
        std::uint64_t latest = call.state.mesh->LastChange();
        if (call.state.material) latest = std::max(latest, call.state.material->LastChange());
        key.meshChanges.push_back(latest);
    }
    const std::span<const Vec4> rows = statics.PlacementRows();
    key.placements.assign(rows.begin(), rows.end());
}

void ShadowPass::DrawCasters(const DrawList& casters, const Map& into, bool clear) {
    const Destination whole{into.framebuffer, 0, 0, size, size};
    if (clear) {
        device.Clear(whole, nullptr, true);
    } else {
        whole.Bind();
    }
    device.SetPlacements(casters.PlacementRows());
    for (const DrawList::Call& call : casters.Calls()) {
        const Material* own = call.state.material;
        const bool cutout = own && own->keywords.Has(AlphaTest);
        Material& caster = cutout ? cutoutCaster : solidCaster;
        caster.SetInt(DoubleSided, own ? own->GetInt(DoubleSided) : 0);
        const DrawOptions options{.overrides = {cutout ? own : nullptr},
                                  .mirrored = call.state.mirrored};
        if (!device.Use(caster, options)) continue;
        device.DrawMesh(*call.state.mesh, {call.state.firstIndex, call.state.indexCount},
                        call.firstPlacement, call.placementCount);
    }
}

void ShadowPass::Resize(int newSharpness) {
    sharpness = newSharpness;
    size = sharpness + ToInt(sharpness * Slack);
    kept = {};
    Allocate(staticMap);
    Allocate(fullMap);
}

void ShadowPass::Allocate(Map& map) {
    const int side = std::max(size, 1);
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, map.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, side, side, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
}

}  // namespace engine::gl
