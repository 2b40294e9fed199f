#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace engine {

/// Makes `mirror` see what `viewer` sees reflected in a plane, and nothing behind that plane.
/// The other settings of `mirror` stay as they are.
void AimThroughMirror(Camera& mirror, const Camera& viewer, Vec3 planePoint, Vec3 planeNormal);

/// Reflects the scene in its object's renderer, whose up axis is the mirror's normal. The picture
/// goes to the renderer as "_MirrorTex", which the "Mirror" shader shows.
class PlanarMirror final : public Component {
public:
    float resolutionScale = 0.5f;  ///< of the viewing camera's

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void DrawFor(const Camera& viewer);

    Ref<Renderer> surface;
    Ref<Camera> camera;
    RenderTexturePtr picture;
    Subscription aboutToDraw;
};

}  // namespace engine
