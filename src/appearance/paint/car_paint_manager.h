#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace QRX::UserData {
struct UserDataVehicleCosmetics;
}

namespace Tarmavion {

/// Gives one car its own copies of the body and wheel paint and keeps their colours and finish in
/// the player document, so that painting one car never reaches another of the same kind.
class CarPaintManager final : public engine::Component {
public:
    /// The body paint that the car's renderers share; once the car has its own copy, that copy.
    engine::MaterialPtr carMaterial;
    /// The rim paint under the four tyre transforms; may be empty.
    engine::MaterialPtr wheelMaterial;
    engine::MaterialPtr instancedMaterial, instancedWheelMaterial;
    std::string vehicleId;

    engine::Color BodyColor() const;
    /// White while the wheels have no paint of their own.
    engine::Color WheelColor() const;
    float Metallic() const;
    float Smoothness() const;
    const engine::MaterialPtr& BodyPaintInstance() const { return instancedMaterial; }

    void SetStandardPaint() { ApplyPaint("standard", 0.0f, 1.0f); }
    void SetMattePaint() { ApplyPaint("matte", 0.0f, 0.5f); }
    void SetMetallicPaint() { ApplyPaint("metallic", 0.5f, 0.5f); }
    /// Both are kept within 0..1, under the finish "custom".
    void SetPaintProperties(float metallic, float smoothness);
    void SetBaseColor(const engine::Color& color);
    void SetWheelColor(const engine::Color& color);
    void ConfigureWheelMaterial(const engine::MaterialPtr& source);
    /// Puts the wheel paint on the wheel models that are there now, in the saved colour.
    void RefreshWheelPaint();
    /// Shows another player's paint without saving it. What the profile lacks shows as this
    /// car's kind comes.
    void ApplyNetworkProfile(const QRX::UserData::UserDataVehicleCosmetics* cosmetics);

    /// A copy of `source` in the body paint that `cosmetics` keep, as `LoadSavedPaint` would give
    /// it: for a picture of the car, which has no manager of its own.
    static engine::MaterialPtr SavedBodyPaint(
        const engine::Material& source, const QRX::UserData::UserDataVehicleCosmetics& cosmetics);

    // The property rules that every paint follows, also the window tint's.

    /// To "_Color" and to "_BaseColor", wherever the material has them.
    static void WriteColor(engine::Material* material, const engine::Color& color);
    /// "_Color", else "_BaseColor", else white.
    static engine::Color ReadColor(const engine::Material* material);
    static bool HasPaintColor(const engine::Material* material);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void EnsureInstancedMaterial();
    void LoadSavedPaint();
    void ApplyPaint(std::string_view mode, float metallic, float smoothness);
    engine::MaterialPtr CreateAndAssignInstance(const engine::MaterialPtr& source,
                                                std::string_view suffix);
    int ReplaceMaterial(const engine::MaterialPtr& source, const engine::MaterialPtr& instance);
    void ReplaceWheelMaterial(const engine::MaterialPtr& source,
                              const engine::MaterialPtr& instance);
    /// What the body and wheels showed before any profile was applied: the kind's own look.
    void RememberStockLook();

    struct StockLook {
        bool taken = false;
        engine::Color body, wheels;
        float metallic = 0.0f, smoothness = 0.0f;
    } stock;
    std::optional<engine::Color> peerWheels;  ///< set once another player's look is shown
};

}  // namespace Tarmavion
