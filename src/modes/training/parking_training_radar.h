#pragma once

#include <array>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/graphic.h"
#include "modes/training/rules/parking_radar_sensors.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

class ParkingSensorAudio;

/// The parking sensors' display: bands around a car picture that light green, amber and red as
/// obstacles come near its front or back corners, and the beeper that goes with them.
class ParkingTrainingRadar final : public engine::ui::Graphic {
public:
    // The drawing's own units; the car picture is drawn to the same scale.
    static constexpr float DesignWidth = 96.0f;
    static constexpr float DesignHeight = 156.0f;
    static constexpr float CarSpriteWidth = 44.2f;
    static constexpr float CarSpriteHeight = 99.7f;
    static constexpr int Samples = 67;

    static constexpr engine::Color Idle = engine::Color::Bytes(255, 255, 255, 58);
    static constexpr engine::Color Shade = engine::Color::Bytes(0, 0, 0, 120);
    static constexpr engine::Color Green = engine::Color::Bytes(102, 204, 122, 255);
    static constexpr engine::Color Amber = engine::Color::Bytes(246, 185, 75, 255);
    static constexpr engine::Color Red = engine::Color::Bytes(238, 84, 72, 255);

    engine::Ref<ParkingSensorAudio> beeper;  ///< optional

    /// One sensor reading of the car, whose own body the sweeps see through.
    void Scan(const engine::Object& vehicle, const engine::RigidBody* body,
              const engine::Bounds& footprint);

    const ParkingRadarSensors& Sensors() const { return sensors; }

private:
    void OnCreate() override;
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;
    void DrawSide(engine::ui::ShapeMesh& mesh, const std::array<int, 3>& levels, bool rear,
                  bool shade);
    void DrawBand(engine::ui::ShapeMesh& mesh, int zone, bool rear, float inner, float outer,
                  float feather, engine::Color color);

    ParkingRadarSensors sensors;
    std::array<engine::Vec2, Samples> outline{};
    std::array<engine::Vec2, Samples> outward{};
    int outlineCount = 0;
    std::array<std::array<int, Samples>, 3> zones{};  ///< outline samples of each zone
    std::array<int, 3> zoneCount{};
    engine::Vec2 origin{0.0f};
    float unit = 1.0f;
};

}  // namespace Tarmavion
