#pragma once

#include "engine/scene/world.h"

namespace bench {

/// An empty World whose frames are exactly one physics step long.
struct BenchWorld {
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(0.02);
            world.RunFrame();
        }
    }

    engine::ManualClock clock;
    engine::Preferences preferences;
    engine::World world{{clock, preferences, std::filesystem::temp_directory_path()}};
};

}  // namespace bench
