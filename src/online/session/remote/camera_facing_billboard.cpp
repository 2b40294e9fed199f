#include "online/session/remote/camera_facing_billboard.h"

#include "engine/scene/object.h"

namespace QRX::Multiplayer {

void QrxCameraFacingBillboard::SetBillboardEnabled(bool value) {
    billboardEnabled = value;
    SetEnabled(value);
}

void QrxCameraFacingBillboard::FaceCamera(engine::Camera* targetCamera) {
    if (!billboardEnabled || targetCamera == nullptr) return;
    if (lastCamera.Get() != targetCamera) {
        lastCamera = targetCamera;
        lastCameraObject = &targetCamera->Owner();
    }
    Owner().SetRotation(lastCameraObject->Rotation());
}

void QrxCameraFacingBillboard::OnEnable() {
    // Every camera raises this before it culls, mirror cameras included, so the object turns for
    // each view even when it has no renderer of its own.
    cameraHook = engine::Camera::PreCull().Subscribe(
        [this](engine::Camera& camera) { BeforeCameraDraws(camera); });
}

void QrxCameraFacingBillboard::OnDisable() {
    cameraHook.Reset();
}

void QrxCameraFacingBillboard::BeforeCameraDraws(engine::Camera& camera) {
    if (!camera.ActiveAndEnabled()) return;
    FaceCamera(&camera);
}

}  // namespace QRX::Multiplayer
