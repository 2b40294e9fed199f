#pragma once

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "support/world_test.h"

namespace support {

/// A World that is drawn offscreen. Name its suites "...Drawing", which the sanitizers leave out.
class DrawingTest : public WorldTest {
protected:
    explicit DrawingTest(int width = 320, int height = 180)
        : window({.width = width, .height = height, .offscreen = true}) {}

    engine::Window window;
    engine::Graphics graphics;
};

}  // namespace support
