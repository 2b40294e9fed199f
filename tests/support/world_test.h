#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace support {

/// An empty World on a manual clock, with no window and no game in it.
class WorldTest : public testing::Test {
protected:
    // Objects go while the derived fixture's members, which they may use, are still there.
    void TearDown() override { world.Quit(); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(frameSeconds);
            world.RunFrame();
        }
    }
    /// Runs the frames of so many seconds of real time.
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / frameSeconds))); }

    double frameSeconds = 1.0 / 60.0;
    TempFolder folder;
    engine::ManualClock clock;
    engine::Preferences preferences;
    engine::World world{{clock, preferences, folder.Path()}};
};

}  // namespace support
