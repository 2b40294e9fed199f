#pragma once

#include <string_view>

namespace engine {

/// What one quality level spends time on.
struct QualitySettings {
    std::string_view name;
    int shadowMapSize;     ///< pixels a side; 0 is no shadows
    float shadowDistance;  ///< metres
    bool softShadows;
    int pixelLights;  ///< lamps lit per pixel on one surface
    int samples;      ///< per pixel, for smooth edges
    bool edgeFilter;  ///< smooths edges in the finished picture where there is only one sample
    bool postEffects;
    float drawDistanceScale;
    int anisotropy;  ///< 1 is none
};

/// The graphics quality levels: "Low", "Medium", "High", "Ultra" and "Extreme".
class Quality {
public:
    static constexpr int LevelCount = 5;
    static constexpr int DefaultLevel = 2;

    static int Level();
    /// Levels outside the range are clamped.
    static void SetLevel(int level);
    static const QualitySettings& Settings(int level);
    static const QualitySettings& Current() { return Settings(Level()); }
    /// Switches to the same levels as tuned for drawing on the processor. `Graphics` calls it.
    static void UseSoftwareLevels(bool software);
};

}  // namespace engine
