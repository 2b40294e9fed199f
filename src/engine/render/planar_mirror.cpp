/*
 * Draws the reflected scene into a texture shortly before a viewing camera draws the surface that
 * shows it. Enabling subscribes to the surface's `aboutToDraw` signal, and disabling drops the
 * subscription. Each signal leads to `DrawFor`, which fits the picture to the viewer, aims a child
 * camera through the plane and renders it.
 */
#include "engine/render/planar_mirror.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

const PropertyId MirrorTexture = "_MirrorTex";
/// Metres that the reflecting plane lies above the surface, so that the surface is clipped away.
constexpr float Lift = 0.005f;

}  // namespace

void AimThroughMirror(Camera& mirror, const Camera& viewer, Vec3 planePoint, Vec3 planeNormal) {
    // The last component is chosen so that points on the plane give zero: an upward normal through
    // height 2 makes (0, 1, 0, -2).
    const Vec4 plane(planeNormal, -Dot(planeNormal, planePoint));
    const Mat4 reflection = ReflectionMatrix(plane);
    const Mat4 view = viewer.WorldToCamera() * reflection;
    const Object& eye = viewer.Owner();
    mirror.Owner().SetWorldPose({TransformPoint(reflection, eye.Position()),
                                 LookRotation(TransformVector(reflection, eye.Forward()))});
    // A rotation cannot hold a reflection, so the pose alone would not flip the picture; the
    // explicit view matrix does.
    mirror.SetWorldToCamera(view);
    // A plane is carried into camera space by the inverse transpose of the view, not by the view
    // itself.
    mirror.SetProjection(viewer.ObliqueProjection(glm::transpose(glm::inverse(view)) * plane));
    // A reflection reverses the winding of triangles, so without this their back faces would be
    // drawn.
    mirror.invertCulling = !viewer.invertCulling;
}

void PlanarMirror::OnCreate() {
    surface = Owner().Get<Renderer>();
    camera = Owner().AddChild("Mirror Camera").Add<Camera>();
    // Stays disabled, because `DrawFor` calls `Render` itself.
    camera->SetEnabled(false);
}

void PlanarMirror::OnEnable() {
    aboutToDraw = surface->aboutToDraw.Subscribe([this](const Camera& viewer) { DrawFor(viewer); });
}

void PlanarMirror::OnDisable() {
    aboutToDraw.Reset();
}

void PlanarMirror::DrawFor(const Camera& viewer) {
    // A mirror seen in a mirror keeps its last picture.
    if (viewer.invertCulling) return;

    const int width = std::max(RoundToInt(viewer.PixelWidth() * resolutionScale), 1);
    const int height = std::max(RoundToInt(viewer.PixelHeight() * resolutionScale), 1);
    if (!picture || picture->Width() != width || picture->Height() != height) {
        picture = std::make_shared<RenderTexture>(width, height);
        // The overrides would otherwise keep the previous texture after a change of size.
        surface->overrides.SetTexture(MirrorTexture, picture);
    }

    camera->CopyFrom(viewer);
    // These settings follow `CopyFrom` so that the viewer's own do not replace them.
    camera->target = picture;
    camera->viewport = {0, 0, 1, 1};
    camera->allowShadows = false;
    AimThroughMirror(*camera, viewer, Owner().Position() + Owner().Up() * Lift, Owner().Up());
    // Keeps the surface out of its own picture. The old value is put back afterwards, so a surface
    // that was already forced off stays so.
    const bool wasForcedOff = std::exchange(surface->forcedOff, true);
    camera->Render();
    surface->forcedOff = wasForcedOff;
}

}  // namespace engine
