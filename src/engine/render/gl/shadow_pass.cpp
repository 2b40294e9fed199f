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

/// The camera's view up to as far along it as the map reaches: every point of the view that the
/// map can shadow lies within it.
Frustum::Corners ViewWithinMap(const Mat4& cameraClip, const Mat4& sunClip, Vec3 eye) {
    const auto unproject = [](const Mat4& toWorld, Vec3 clip) {
        const Vec4 point = toWorld * Vec4(clip, 1.0f);
        return Vec3(point) / point.w;
    };
    const Mat4 viewToWorld = glm::inverse(cameraClip), mapToWorld = glm::inverse(sunClip);
    const Vec3 forward =
        Normalized(unproject(viewToWorld, {0, 0, 1}) - unproject(viewToWorld, {0, 0, -1}));
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 clip(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        reach = std::max(reach, Dot(unproject(mapToWorld, clip) - eye, forward));
    }
    Frustum::Corners box;
    for (int edge = 0; edge < 4; ++edge) {
        const Vec2 across(edge & 1 ? 1 : -1, edge & 2 ? 1 : -1);
        const Vec3 near = unproject(viewToWorld, {across, -1}),
                   far = unproject(viewToWorld, {across, 1});
        const float nearDepth = Dot(near - eye, forward), farDepth = Dot(far - eye, forward);
        // Kept a little deeper than its near side, so that the box never flattens.
        const float share =
            farDepth > nearDepth
                ? glm::clamp((reach - nearDepth) / (farDepth - nearDepth), 0.01f, 1.0f)
                : 1.0f;
        box[edge] = near;
        box[edge + 4] = Lerp(near, far, share);
    }
    return box;
}

/// How far the camera may turn and still find all that it needs in the kept map, in radians.
/// A chase camera swings more than a degree a frame in a bend.
constexpr float TurnAllowed = 0.3f;

/// The box with each corner moved away from its middle by `margin`, and by as far as a turn of
/// `TurnAllowed` about `eye` moves it.
Frustum::Corners Widened(Frustum::Corners box, Vec3 eye, float margin) {
    Vec3 middle(0.0f);
    for (const Vec3& corner : box) middle += corner / 8.0f;
    for (Vec3& corner : box) {
        corner += Normalized(corner - middle) * (margin + TurnAllowed * Distance(corner, eye));
    }
    return box;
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

    const Frustum mapSpace(worldToClip);
    const Vec3 sunward = sun->Owner().Forward();
    const bool culls = RenderScene::Current().shadowCasterCulling;
    wanted.worldToClip = worldToClip;
    // The kept casters serve while the map stays put and the camera's view within the reach that
    // they were gathered for.
    const Frustum::Corners seen = ViewWithinMap(uniforms.worldToClip, worldToClip, view.eye);
    if (kept.worldToClip == worldToClip && kept.culled == culls && keptCasters &&
        (!culls || keptReach->Contains(seen))) {
        GatherStatics(view, *keptCasters, culls);
        keptStatic = wanted == kept;
    }
    if (!keptStatic) {
        const Frustum::Corners wider = Widened(seen, view.eye, 2.0f * Slack * focus.radius);
        keptReach = Frustum::Of(wider);
        keptCasters = mapSpace;
        if (culls) keptCasters->KeepCastersOf(wider, sunward);
        GatherStatics(view, *keptCasters, culls);
    }
    // What moves is drawn only where it can throw a shadow into the view itself.
    DrawView moverView{view.camera, mapSpace,         view.eye, view.drawDistanceScale,
                       true,        Stillness::Moving};
    if (culls) moverView.frustum.KeepCastersOf(seen, sunward);
    movers.Build(renderers, moverView);

    device.BeginPass(RenderPass::Shadows);
    device.SetFrame({.worldToClip = worldToClip});
    if (!keptStatic) {
        const int leftOutBefore = device.LeftOutDraws();
        DrawCasters(statics, staticMap, true);
        std::swap(kept, wanted);
        overdrawn.reset();
        // A caster that a warm-up left for later must not stay missing from the kept map.
        if (device.LeftOutDraws() != leftOutBefore) kept.worldToClip = Mat4(0.0f);
    }
    const Map* shown = &staticMap;
    if (!movers.Calls().empty()) {
        AddMovers(worldToClip);
        shown = &fullMap;
    }
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shown->depth);

    uniforms.worldToShadow = Compose(Vec3(0.5f), Quat(), Vec3(0.5f)) * worldToClip;
    uniforms.shadow = {1.0f / size, texel, sun->shadowStrength, 0.0f};
    return Frustum(worldToClip);
}

void ShadowPass::GatherStatics(const DrawView& view, const Frustum& space, bool culled) {
    DrawView staticView{view.camera,      space, view.eye, view.drawDistanceScale, true,
                        Stillness::Static};
    staticView.cullPieces = culled;
    statics.Build(RenderScene::Current().Renderers(), staticView);
    wanted.culled = culled;
    DescribeStatics(wanted);
}

void ShadowPass::AddMovers(const Mat4& worldToClip) {
    // The squares that each copy can land in, from the box around its mesh, and a texel more on
    // each side for the edges that the rasteriser rounds outward.
    const float margin = 2.0f / size;
    const auto square = [](float clip) {
        return std::clamp(static_cast<int>((clip * 0.5f + 0.5f) * Squares), 0, Squares - 1);
    };
    SquareRows drawnNow{};
    const std::span<const Vec4> rows = movers.PlacementRows();
    for (const DrawList::Call& call : movers.Calls()) {
        const Bounds& local = call.state.mesh->LocalBounds();
        for (int i = call.firstPlacement; i < call.firstPlacement + call.placementCount; ++i) {
            const Mat4 toClip = worldToClip * glm::transpose(Mat4(rows[3 * i], rows[3 * i + 1],
                                                                  rows[3 * i + 2], {0, 0, 0, 1}));
            Vec2 low(1.0f), high(-1.0f);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                const Vec2 at = Vec2(toClip * Vec4(local.center + sign * local.extents, 1.0f));
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
            if (high.x + margin < -1.0f || high.y + margin < -1.0f || low.x - margin > 1.0f ||
                low.y - margin > 1.0f) {
                continue;
            }
            const int x0 = square(low.x - margin), x1 = square(high.x + margin);
            const std::uint16_t across =
                static_cast<std::uint16_t>(((2u << x1) - 1u) & ~((1u << x0) - 1u));
            for (int y = square(low.y - margin); y <= square(high.y + margin); ++y) {
                drawnNow[y] |= across;
            }
        }
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticMap.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fullMap.framebuffer);
    if (overdrawn) {
        Mend(*overdrawn);
    } else {
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    DrawCasters(movers, fullMap, false);
    overdrawn = drawnNow;
}

void ShadowPass::Mend(const SquareRows& squares) {
    const auto edge = [&](int square) { return square * size / Squares; };
    // Rows alike in a band are copied as one rectangle for each run of squares.
    int bandStart = 0;
    for (int y = 1; y <= Squares; ++y) {
        if (y < Squares && squares[y] == squares[bandStart]) continue;
        for (int x = 0; x < Squares;) {
            if (!(squares[bandStart] >> x & 1u)) {
                ++x;
                continue;
            }
            const int runStart = x;
            while (x < Squares && squares[bandStart] >> x & 1u) ++x;
            glBlitFramebuffer(edge(runStart), edge(bandStart), edge(x), edge(y), edge(runStart),
                              edge(bandStart), edge(x), edge(y), GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        bandStart = y;
    }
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
    overdrawn.reset();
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
