#include "engine/render/quality.h"

#include <array>

#include "engine/core/math.h"
#include "engine/scene/per_run.h"

namespace engine {
namespace {

using Levels = std::array<QualitySettings, Quality::LevelCount>;

// clang-format off
constexpr Levels HardwareLevels{{
    // name     shadows: map, metres, soft   lamps  samples  filter  post   distances  anisotropy
    {"Low",              0,   0,      false, 1,     1,       false,  false, 0.6f,      1},
    {"Medium",        1024,   50,     false, 2,     1,       true,   false, 0.8f,      1},
    {"High",          2048,   90,     true,  2,     4,       true,   true,  1.0f,      1},
    {"Ultra",         4096,   140,    true,  4,     4,       true,   true,  1.25f,     8},
    {"Extreme",       4096,   200,    true,  4,     8,       true,   true,  1.6f,      16},
}};
// clang-format on

/// On the processor, multisampling more than doubles a frame's cost, and anisotropy is worse.
constexpr Levels SoftwareLevels = [] {
    Levels levels = HardwareLevels;
    levels[1].edgeFilter = false;
    levels[2].samples = 1;
    for (QualitySettings& level : levels) level.anisotropy = 1;
    return levels;
}();

struct ChosenQuality {
    int level = Quality::DefaultLevel;
    const Levels* levels = &HardwareLevels;
};

}  // namespace

int Quality::Level() {
    return PerRun<ChosenQuality>().level;
}

void Quality::SetLevel(int level) {
    PerRun<ChosenQuality>().level = Clamp(level, 0, LevelCount - 1);
}

const QualitySettings& Quality::Settings(int level) {
    return (*PerRun<ChosenQuality>().levels)[Clamp(level, 0, LevelCount - 1)];
}

void Quality::UseSoftwareLevels(bool software) {
    PerRun<ChosenQuality>().levels = software ? &SoftwareLevels : &HardwareLevels;
}

}  // namespace engine
