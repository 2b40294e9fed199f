#pragma once

#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "shell/vehicles/menu_car_freezer.h"
#include "vehicle_sim/car/car_state.h"
#include "vehicle_views/car_component.h"

namespace engine {
class AudioSource;
class Light;
class Renderer;
}  // namespace engine

namespace Tarmavion {

class Traxvel_Light;

/// Turns a car's lamp switches into glowing glass, beams and the indicator's tick. It needs only
/// the car's fields, so it also serves a car whose controller is disabled.
class VehicleLightingController final : public CarComponent, public RefreshableLamps {
public:
    /// What lights a lamp: any of these together.
    struct Function {
        static constexpr unsigned None = 0, Head = 1, High = 2, Tail = 4, Brake = 8, Reverse = 16,
                                  Indicator = 32, Interior = 64;
    };

    struct Switches {
        bool head = false, high = false, brake = false, reverse = false;
        bool left = false, right = false, interior = false;
    };

    /// One lamp's share in the glow of a surface.
    struct Channel {
        engine::Ref<Traxvel_Light> damageSource;  ///< dark while that is broken
        unsigned function = Function::None;
        engine::Color tint = engine::Colors::White;
        float brightness = 1.0f;
        int side = 0;  ///< the half it lights: negative left, positive right, 0 both
        engine::Vec3 emissionTint{0.0f};  ///< `tint` in linear light
    };

    /// What the "Lamp" shader is told to show.
    struct Glow {
        engine::Vec3 left{0.0f}, right{0.0f};
        engine::Vec4 atlasLevels{0.0f}, atlasIndicators{0.0f};
        bool operator==(const Glow&) const = default;
    };

    /// One material slot that is drawn by the "Lamp" shader.
    struct Surface {
        engine::Ref<engine::Renderer> renderer;
        int materialIndex = 0;
        engine::Vec4 splitPlane{0.0f};  ///< the right half lies on its positive side
        float baseBrightness = 1.0f;
        bool useEmissionMap = false;
        bool atlas = false, secondAtlas = false;
        engine::Vec4 verticalPlane{0.0f}, longitudinalPlane{0.0f};
        std::vector<Channel> channels;
        std::optional<Glow> applied;
    };

    struct Beam {
        engine::Ref<Traxvel_Light> damageSource;
        engine::Ref<engine::Light> light;
        unsigned function = Function::None;
        int side = 0;            ///< its indicator: negative left, positive right, 0 either
        float intensity = 1.0f;  ///< at level 1
        engine::Quat rotation;   ///< local, before a low beam dips
    };

    std::vector<Surface> surfaces;
    std::vector<Beam> beams;

    /// How brightly a lamp of these functions burns. `side` is as a beam's.
    static float Level(unsigned function, const Switches& on, int side = 0);

    void RefreshNow() override;
    void Apply(const Switches& on);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { FindIndicatorAudio(); }
    void OnDisable() override;

    void FindIndicatorAudio();
    bool AdvanceBlink();
    void Shine(const Beam& beam, const Switches& on) const;

    engine::RoutineHandle routine;
    engine::Ref<engine::AudioSource> indicatorAudio;
    CarState::IndicatorsOn previousIndicators = CarState::IndicatorsOn::Off;
    double blinkStarted = 0.0;  ///< game time
    bool previousBlink = false;
    bool separateHigh = false;  ///< some beam is a high beam only
    bool initialized = false;
};

}  // namespace Tarmavion
