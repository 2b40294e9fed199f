/*
 * Runs one camera's drawing and converts positions between the world, the viewport and pixels.
 * Render raises the pre-cull signal, notifies the renderers in view, lets the backend draw and
 * then raises the post-render signal. The matrices are worked out anew at each call from the
 * settings and the owner's pose, unless a custom one is set, so a change made by a pre-cull
 * handler already counts for the notices that follow.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/input/screen.h"
#include "engine/render/frustum.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/guard.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

/// The renderers still to be told, for every camera that is rendering; inner ones come last.
struct PendingNotices {
    std::vector<Ref<Renderer>> renderers;
};

// Gathers the renderers first and raises their signals afterwards, so that a handler which adds or
// removes renderers does not disturb the loop over the scene's list.
void TellRenderersInView(Camera& camera) {
    std::vector<Ref<Renderer>>& pending = PerRun<PendingNotices>().renderers;
    // The list is shared with outer cameras that are still rendering. This call owns only the
    // entries from here on, and cuts the list back to this length when it is done.
    const size_t first = pending.size();
    const Frustum frustum(camera.Projection() * camera.WorldToCamera());
    for (Renderer* renderer : RenderScene::Current().Renderers()) {
        if (renderer->aboutToDraw.HasSubscribers() && !renderer->forcedOff &&
            Layers::Contains(camera.cullingMask, renderer->Owner().Layer()) &&
            frustum.Sees(renderer->WorldBounds())) {
            pending.emplace_back(renderer);
        }
    }
    // Goes by index because a handler may render another camera, whose entries can make the vector
    // grow and move. That inner call removes its entries again, so size() is back to this call's
    // end.
    for (size_t i = first; i < pending.size(); ++i) {
        Renderer* renderer = pending[i].Get();
        if (renderer) Guarded(renderer, [&] { renderer->aboutToDraw.Raise(camera); });
    }
    pending.resize(first);
}

}  // namespace

Mat4 PerspectiveProjection(float fieldOfView, float aspect, float nearClip, float farClip) {
    // The limits keep the tangent of the half angle above zero and finite.
    return glm::perspectiveRH_NO(Clamp(fieldOfView, 0.01f, 179.0f) * DegToRad, aspect, nearClip,
                                 farClip);
}

Mat4 ReflectionMatrix(Vec4 plane) {
    // Maps p to p - 2(n·p + d)n, which needs a normal of unit length. For the plane (0, 1, 0, -1),
    // the level y = 1, a point at y = 3 lands at 3 - 2 * 2 = -1.
    return Mat4(1.0f) - 2.0f * glm::outerProduct(Vec4(Vec3(plane), 0.0f), plane);
}

Camera* Camera::Main() {
    for (Camera* camera : RenderScene::Current().cameras) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Signal<Camera&>& Camera::PreCull() {
    static Signal<Camera&> signal;
    return signal;
}

Signal<Camera&>& Camera::PostRender() {
    static Signal<Camera&> signal;
    return signal;
}

void Camera::Render() {
    // A handler that renders this same camera again gets an immediate return instead of endless
    // recursion; rendering a different camera from a handler still works.
    if (std::exchange(rendering, true)) return;
    Guarded(this, [&] { PreCull().Raise(*this); });
    TellRenderersInView(*this);
    if (RenderBackend* backend = RenderScene::Current().backend) {
        Guarded(this, [&] { backend->Draw(*this); });
    }
    Guarded(this, [&] { PostRender().Raise(*this); });
    rendering = false;
}

void Camera::CopyFrom(const Camera& other) {
    // The cast limits the assignment to the settings; the custom overrides are not among them and
    // follow one by one.
    static_cast<CameraSettings&>(*this) = other;
    customAspect = other.customAspect;
    customView = other.customView;
    customProjection = other.customProjection;
    Owner().SetWorldPose(other.Owner().WorldPose());
}

Rect Camera::PixelRect() const {
    const Vec2 size = target ? Vec2(target->Width(), target->Height()) : Screen::Size();
    const Rect shown = viewport.Intersection({0, 0, 1, 1});
    // Rounds the edges rather than the size, so viewports that share an edge meet without a gap or
    // overlap: two halves of a target 101 pixels wide get 51 and 50.
    return Rect::FromMinMax(glm::round(shown.Min() * size), glm::round(shown.Max() * size));
}

int Camera::PixelWidth() const {
    return RoundToInt(PixelRect().width);
}

int Camera::PixelHeight() const {
    return RoundToInt(PixelRect().height);
}

float Camera::Aspect() const {
    const Vec2 size = glm::max(PixelRect().Size(), 1.0f);
    return customAspect.value_or(size.x / size.y);
}

Mat4 Camera::WorldToCamera() const {
    if (customView) return *customView;
    // The view looks along -z while the object faces +z, so z is flipped: a point 5 in front ends
    // up at z = -5. The owner's scale is left out.
    return glm::inverse(Compose(Owner().Position(), Owner().Rotation(), {1, 1, -1}));
}

Mat4 Camera::Projection() const {
    if (customProjection) return *customProjection;
    if (!orthographic) return PerspectiveProjection(fieldOfView, Aspect(), nearClip, farClip);
    // orthographicSize is half the height: a size of 5 at an aspect of 2 shows 20 by 10 units.
    const Vec2 half(orthographicSize * Aspect(), orthographicSize);
    return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

// Lengyel's oblique frustum: the third row is replaced so that the near plane is `plane`, scaled
// so that the far plane still passes through the corner of the view that lies opposite.
Mat4 Camera::ObliqueProjection(Vec4 plane) const {
    const Mat4 projection = Projection();
    // The plane is given in camera space. Planes transform by the inverse transpose of the matrix
    // that moves points, and the signs of the result pick the far corner opposite.
    const Vec4 inClip = glm::transpose(glm::inverse(projection)) * plane;
    const Vec4 corner = glm::inverse(projection) * Vec4(Sign(inClip.x), Sign(inClip.y), 1, 1);
    Mat4 rows = glm::transpose(projection);
    // The near plane is where the third and fourth rows add up to zero, and here their sum is a
    // multiple of the plane. The corner has a clip w of 1, so its depth becomes 2 - 1 = 1, exactly
    // on the far plane.
    rows[2] = plane * (2.0f / Dot(plane, corner)) - rows[3];
    return glm::transpose(rows);
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec4 seen = WorldToCamera() * Vec4(point, 1.0f);
    const Vec4 clip = Projection() * seen;
    // A point level with the camera has no place in a perspective picture; it gets the centre
    // instead of a division by nearly zero.
    const Vec2 centred = std::abs(clip.w) > 1e-7f ? Vec2(clip) / clip.w : Vec2(0.0f);
    return {centred * 0.5f + 0.5f, -seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    const Mat4 projection = Projection();
    // Undoes WorldToViewport for a known depth. The point on the axis at that depth supplies the
    // clip w and any sideways offset of the projection, which leaves a 2 by 2 system for x and y.
    // This holds as long as w depends on depth alone.
    const Vec4 onAxis = projection * Vec4(0.0f, 0.0f, -point.z, 1.0f);
    const Vec2 clip = (Vec2(point) * 2.0f - 1.0f) * onAxis.w - Vec2(onAxis);
    const Vec2 across = glm::inverse(glm::mat2(projection)) * clip;
    return TransformPoint(glm::inverse(WorldToCamera()), {across, -point.z});
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec3 inViewport = WorldToViewport(point);
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vec2(inViewport) * pixels.Size(), inViewport.z};
}

Vec2 Camera::ScreenToViewport(Vec2 pixel) const {
    const Rect pixels = PixelRect();
    return (pixel - pixels.Min()) / glm::max(pixels.Size(), 1.0f);
}

Ray Camera::ViewportToRay(Vec2 point) const {
    const Vec3 origin = ViewportToWorld({point, nearClip});
    // Two points at different depths give the direction for both kinds of projection: they spread
    // apart in perspective, and in an orthographic view they differ only in depth, so the rays run
    // parallel.
    return {origin, Normalized(ViewportToWorld({point, nearClip + 100.0f}) - origin)};
}

void Camera::OnEnable() {
    RenderScene::Current().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(RenderScene::Current().cameras, this);
}

}  // namespace engine
