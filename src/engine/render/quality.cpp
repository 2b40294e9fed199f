#include "engine/render/quality.h"

#include "engine/core/math.h"
#include "engine/scene/per_run.h"

namespace engine {
namespace {

// clang-format off
constexpr QualitySettings Levels[Quality::LevelCount] = {
    // name     shadow map, distance, soft   lights  samples  post   distances  anisotropy
    {"Low",     0,    0.0f,   false,         1,      1,       false, 0.6f,      1},
    {"Medium",  1024, 50.0f,  false,         2,      1,       false, 0.8f,      1},
    {"High",    2048, 90.0f,  true,          2,      4,       true,  1.0f,      1},
    {"Ultra",   4096, 140.0f, true,          4,      4,       true,  1.25f,     4},
    {"Extreme", 4096, 200.0f, true,          4,      8,       true,  1.6f,      16},
};
// clang-format on

struct ChosenQuality {
    int level = Quality::DefaultLevel;
};

}  // namespace

int Quality::Level() {
    return PerRun<ChosenQuality>().level;
}

void Quality::SetLevel(int level) {
    PerRun<ChosenQuality>().level = Clamp(level, 0, LevelCount - 1);
}

const QualitySettings& Quality::Settings(int level) {
    return Levels[Clamp(level, 0, LevelCount - 1)];
}

}  // namespace engine
