#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "localization/localization_owner.h"
#include "online/relay/multiplayer_config.h"

namespace engine {
class Camera;
class Renderer;
namespace ui {
class WorldLabel;
}
}  // namespace engine

namespace QRX::Multiplayer {

class QrxCameraFacingBillboard;

/// The pieces of a nameplate made from a template: its label, billboard and backing.
class QrxRemoteNameplateView final : public engine::Component {
public:
    engine::Ref<engine::ui::WorldLabel> label;
    engine::Ref<QrxCameraFacingBillboard> billboard;
    engine::Ref<engine::Object> background;  ///< optional; scaled to the text

    engine::ui::WorldLabel* Label() const { return label.Get(); }
    QrxCameraFacingBillboard* Billboard() const { return billboard.Get(); }
    float Height() const { return height; }  ///< metres
    /// Fits the label and its backing to the text.
    void RefreshSize();

private:
    float height = 0.0f;
};

/// A remote player's name over their car or their walking avatar, shown only within a distance.
/// The name is the player's own, so the global re-translation leaves it alone.
class QrxRemotePlayerNameplate final : public engine::Component,
                                       public Localization::IQrxLocalizationOwner {
public:
    using ConfigPtr = std::shared_ptr<const QrxMultiplayerConfig>;

    static constexpr int MaximumDisplayNameLength = 16;  ///< UTF-16 units
    static constexpr float DefaultLocalHeight = 2.0f;    ///< metres, with nothing to measure
    /// The height of the name's letters, as a share of the view's height, is held between these:
    /// a car that spawns on top of the camera does not hide the screen behind its name, and one
    /// at the far end of the names' reach is still read.
    static constexpr float SmallestEmShare = 0.028f;
    static constexpr float LargestEmShare = 0.05f;

    void Initialize(std::string_view displayName, ConfigPtr config, float observerDistanceSquared,
                    std::span<engine::Renderer* const> vehicleRenderers);
    void SetDisplayName(std::string_view displayName);
    void SetObserverDistanceSquared(float distanceSquared);
    /// Places the label over the given renderers, `verticalPadding` metres above their top.
    void RefreshPlacement(std::span<engine::Renderer* const> vehicleRenderers,
                          float verticalPadding);
    /// Hides it until the next `Initialize`.
    void ResetForPool();

    /// The text that a display name shows as.
    static std::string ShownName(std::string_view displayName);

    engine::ui::WorldLabel* Label() const { return label.Get(); }
    QrxCameraFacingBillboard* Billboard() const { return billboard.Get(); }
    bool IsShown() const;
    float MaximumDistanceSquared() const { return maximumDistanceSquared; }
    bool WithinDistance() const { return withinDistance; }
    void SetWithinDistance(bool value);

private:
    void OnEnable() override;
    void OnDisable() override;
    void EnsureLabel();
    void BuildPlainLabel();
    void RefreshVisibility();
    /// Scales the label for the camera about to draw it, keeping its letters' bottom in place.
    void FitTo(const engine::Camera& camera);

    engine::Ref<engine::ui::WorldLabel> label;
    engine::Ref<QrxRemoteNameplateView> visual;
    engine::Ref<engine::Object> labelTransform;
    engine::Ref<QrxCameraFacingBillboard> billboard;
    ConfigPtr config;
    engine::Subscription cameraHook;
    engine::Vec3 placement{0.0f};  ///< the label's local position at its own size
    engine::Vec3 ownScale{1.0f};   ///< the label's local scale as made
    float lift = 0.0f;             ///< how far the label's centre rises per unit of scale, metres
    float maximumDistanceSquared = 80.0f * 80.0f;
    bool presentationAllowed = false;
    bool billboardToCamera = true;
    bool withinDistance = false;
};

}  // namespace QRX::Multiplayer
