#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

/// Everything about a camera that another can copy.
struct CameraSettings {
    float fieldOfView = 60.0f;  ///< vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;          ///< half the height of the view, metres
    float nearClip = 0.3f;                  ///< metres
    float farClip = 1000.0f;                ///< metres
    float depth = 0.0f;                     ///< cameras draw from the lowest to the highest
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  ///< share of the target, from the bottom left
    ClearMode clearMode = ClearMode::Sky;
    Color background = Colors::Black;
    LayerMask cullingMask = Layers::All;
    RenderTexturePtr target;     ///< null is the screen
    bool invertCulling = false;  ///< needed with a mirrored view or projection
    bool allowMultisampling = true;
    bool allowShadows = true;
    bool allowPixelLights = true;  ///< off lights every lamp per vertex
    bool allowFog = true;
};

/// Draws the scene from its object, looking along the object's forward axis. In camera space the
/// view runs along -z, as OpenGL's projections expect.
class Camera final : public Component, public CameraSettings {
public:
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Raised for every camera before it culls, and after it has drawn.
    static Signal<Camera&>& PreCull();
    static Signal<Camera&>& PostRender();

    /// Draws now, even when disabled, and also from inside another camera's hook.
    void Render();
    void CopyFrom(const Camera& other);

    /// The viewport in pixels of the target.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    void SetAspect(float value) { customAspect = value; }
    void ResetAspect() { customAspect.reset(); }

    Mat4 WorldToCamera() const;
    void SetWorldToCamera(const Mat4& matrix) { customView = matrix; }
    void ResetWorldToCamera() { customView.reset(); }
    Mat4 Projection() const;
    void SetProjection(const Mat4& matrix) { customProjection = matrix; }
    void ResetProjection() { customProjection.reset(); }
    /// The projection with its near plane moved onto `plane` (normal, distance) in camera space.
    Mat4 ObliqueProjection(Vec4 plane) const;

    /// x and y run 0..1 over the viewport; z is the depth in metres, negative behind the camera.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    /// The same in pixels from the bottom left of the target.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec2 ScreenToViewport(Vec2 pixel) const;
    Ray ViewportToRay(Vec2 point) const;
    Ray ScreenToRay(Vec2 pixel) const { return ViewportToRay(ScreenToViewport(pixel)); }

private:
    void OnEnable() override;
    void OnDisable() override;

    bool rendering = false;
    std::optional<float> customAspect;
    std::optional<Mat4> customView;
    std::optional<Mat4> customProjection;
};

/// `fieldOfView` is vertical, in degrees.
Mat4 PerspectiveProjection(float fieldOfView, float aspect, float nearClip, float farClip);
/// Mirrors points in the plane of all p with dot(plane.xyz, p) + plane.w = 0.
Mat4 ReflectionMatrix(Vec4 plane);

}  // namespace engine
