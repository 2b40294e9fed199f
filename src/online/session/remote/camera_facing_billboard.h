#pragma once

#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace QRX::Multiplayer {

/// Keeps a world-space label or marker square to every camera that draws it, by giving its object
/// that camera's rotation just before the camera draws.
class QrxCameraFacingBillboard final : public engine::Component {
public:
    /// Whether the object follows the drawing camera.
    bool billboardEnabled = false;

    /// Stores the flag and switches the component with it.
    void SetBillboardEnabled(bool value);
    /// Gives the object the camera's world rotation; nothing when disabled or given no camera.
    void FaceCamera(engine::Camera* targetCamera);

    engine::Camera* LastCamera() const { return lastCamera.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void BeforeCameraDraws(engine::Camera& camera);

    engine::Ref<engine::Camera> lastCamera;
    engine::Object* lastCameraObject = nullptr;
    engine::Subscription cameraHook;
};

}  // namespace QRX::Multiplayer
