#pragma once

#include <memory>
#include <vector>

#include "engine/render/light.h"
#include "vehicle_sim/core/core.h"
#include "vehicle_sim/lamps/emission.h"

namespace engine {
class AudioSource;
class LensFlare;
class TrailRenderer;
}  // namespace engine

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// One lamp of a car or a trailer: drives the light on its object from the car's state.
class Traxvel_Light final : public Traxvel_Core {
public:
    enum class LightType {
        HeadLight,
        BrakeLight,
        ReverseLight,
        Indicator,
        ParkLight,
        HighBeamHeadLight,
        External,
        Interior,
    };
    enum class IndicatorSide { Automatic, Left, Right };

    LightType lightType = LightType::HeadLight;
    IndicatorSide indicatorSide = IndicatorSide::Automatic;
    bool externallyManaged = false;  ///< something else drives the light
    float defaultIntensity = 1.0f;   ///< when on; taken from the light at creation
    float inertia = 1.0f;            ///< how fast it fades in
    engine::LightRenderMode renderMode = engine::LightRenderMode::Automatic;
    bool overrideRenderMode = false;  ///< keeps `renderMode`, whatever the settings say

    std::shared_ptr<const engine::Flare> flare;  ///< for the lens flare on the same object
    float flareBrightness = 1.5f;
    int refreshRate = 30;  ///< of the lens flare, per second

    std::vector<Traxvel_Emission> emission;
    bool useEmissionTexture = false;

    bool isBreakable = true;
    int breakPoint = 35;  ///< the strength at which it breaks
    float strength = 100.0f;
    bool broken = false;

    /// The car above the lamp, or the one that tows it; null when there is neither.
    Traxvel_CarControllerV3* CarController();
    void SetCarController(Traxvel_CarControllerV3* vehicle);
    engine::Light* LightSource();
    bool IsBroken() const { return broken; }

    void Initialize();
    /// Turns a lamp that points into its car to face outward.
    void VerifyRotation();
    /// `impulse` is on the damage scale of 0..10.
    void ProcessOnCollision(float impulse);
    void ProcessOnRepair();

private:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void ChooseRenderMode();
    void JoinCar(Traxvel_CarControllerV3& vehicle);

    void Follow(Traxvel_CarControllerV3& vehicle);
    void BothBeams(const Traxvel_CarControllerV3& vehicle);
    void Indicators(Traxvel_CarControllerV3& vehicle);
    bool Indicates(const Traxvel_CarControllerV3& vehicle) const;
    float IntensityWhen(bool on) const { return on ? defaultIntensity : 0.0f; }
    void Lighting(float target);
    void Lighting(float target, float range, float spotAngle);
    void TickLensFlare();

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::Light> light;
    engine::Ref<engine::LensFlare> txLensFlare;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::AudioSource> indicatorClipQ;  ///< shared by a car's indicators
    bool parkLampFound = false;
    bool highBeamLampFound = false;
    float txOrgStrength = 100.0f;
    float txFinalFlareBrightness = 0.0f;
    float sinceFlareRefresh = 0.0f;  ///< seconds
};

}  // namespace Tarmavion
