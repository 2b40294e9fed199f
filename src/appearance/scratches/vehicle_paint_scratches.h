#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "appearance/scratches/scratch_snapshot_codec.h"
#include "engine/core/signal.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
class Shader;
struct Collision;
}  // namespace engine

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Scratches a car's body paint where it hits something hard: up to six stamped boxes on each
/// painted part, drawn by a scratch-capable paint. They live on the car alone, never in the save,
/// and travel to other players as a snapshot text.
class VehiclePaintScratches final : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "VehiclePaintScratchesEnabled";
    static constexpr int StampsPerSurface = 6;
    static constexpr float MinimumNormalSpeed = 1.25f;     ///< m/s into the car
    static constexpr float MinimumContactSpacing = 0.75f;  ///< metres between contacts of one hit
    static constexpr float NewScratchScale = 0.75f;
    static constexpr float RepeatHitDistance = 0.35f;  ///< metres: a hit this near strengthens
    static constexpr float MaximumHalfWidth = 0.6f;    ///< metres
    static constexpr float ProjectionDepth = 0.42f;    ///< half depth of a stamp, metres

    /// The device's setting, on unless switched off.
    static bool Enabled();
    /// Saves at once and tells `PreferenceChanged`.
    static void SetEnabled(bool enabled);
    static engine::Signal<bool>& PreferenceChanged();
    static engine::Signal<VehiclePaintScratches&>& LocalScratchesChanged();
    /// Start-up: the player's car is scratched from now on.
    static void Install();
    static void OnPlayerCollision(Traxvel_CarControllerV3& car, const engine::Collision& collision);

    /// The key of a part of the car, the same on every device for the same kind of car.
    static std::uint32_t GetPanelKey(const engine::Object& renderer, const engine::Object* car);

    /// Finds the parts that wear the body paint again, and clears every scratch.
    void BindPaint();
    /// The most recent stamps that fit in so many characters; none for a clean car.
    std::optional<std::string> EncodeSnapshot(int maximumChars);
    void ApplyRemoteSnapshot(std::string_view snapshot);
    void ClearRemoteSnapshot() { Clear(); }

    /// Presses in at `normalSpeed`; whether any part was marked.
    bool AddImpact(engine::Vec3 point, engine::Vec3 normal, engine::Vec3 relativeVelocity,
                   float normalSpeed);
    bool Scratched() const { return scratched; }
    /// How many stamps a part shows, by the part's renderer.
    int StampCount(const engine::Renderer& renderer) const;

private:
    struct Stamp {
        engine::Mat4 Projection{1.0f};
        engine::Vec3 Center{0.0f};
        float HalfWidth = 0.0f;
        std::uint64_t UpdatedAt = 0;
    };

    struct Surface {
        engine::Ref<engine::Renderer> Renderer;
        std::uint32_t PanelKey = 0;
        std::vector<int> Slots;
        std::unique_ptr<std::array<Stamp, StampsPerSurface>> Stamps;
        int Count = 0;
        int Next = 0;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A repeat hit grows the stamp and darkens it; false when neither changes.
    static bool Strengthen(Stamp& stamp, float halfLength, float opacity, float severity);
    bool UseScratchShader();
    bool Clear();
    void ApplyPreference(bool enabled);
    int FindNearbyStamp(const Surface& surface, engine::Vec3 localCenter,
                        engine::Vec3 localFacing) const;
    void WriteSurface(Surface& surface);

    std::vector<Surface> surfaces;
    std::array<engine::Mat4, StampsPerSurface> shaderStamps{};
    engine::MaterialPtr paint;
    const engine::Shader* cleanShader = nullptr;
    engine::KeywordSet cleanKeywords;
    bool scratched = false;
    std::uint64_t impactSequence = 0;
    std::vector<std::pair<std::uint32_t, const Stamp*>> exportStamps;
    std::vector<QRX::Multiplayer::ScratchSnapshotCodec::Mark> exportMarks;
    std::array<QRX::Multiplayer::ScratchSnapshotCodec::Mark,
               QRX::Multiplayer::ScratchSnapshotCodec::MaxMarks>
        decoded{};
    engine::Subscription preferenceChanged;
};

}  // namespace Tarmavion
