#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/input/device.h"
#include "engine/platform/frame_log.h"

struct SDL_Window;

namespace engine {

class EventTranslator;

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool offscreen = false;          ///< draws into memory and needs no display
    std::filesystem::path frameLog;  ///< where to write when each frame was shown; empty for none
    /// Where a driver that compiles shaders on the processor keeps what it compiled, so that the
    /// next start skips that work; empty leaves the driver to its own folder.
    std::filesystem::path shaderCache;
};

/// The World's window. Its OpenGL ES 3.0 context is current for as long as it lives.
class Window {
public:
    /// Throws `std::runtime_error`, with one line fit for the player, when there is no display or
    /// no usable OpenGL.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Hands what has happened to the World's input, and follows the `Device` settings.
    void PumpEvents();
    /// Shows the frame that was drawn.
    void Present();
    /// Sleeps for what is left of the frame at the target frame rate.
    void WaitForNextFrame();
    FrameLog& Frames() { return frameLog; }

private:
    struct Libraries {
        explicit Libraries(const WindowOptions& options);
        ~Libraries();
    };

    void DescribeDevice();
    void MeasureScreen();
    void FollowDevice(bool everything);
    bool Hidden() const;

    bool offscreen;
    Libraries libraries;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    std::unique_ptr<EventTranslator> events;
    Device applied;
    Subscription links;
    std::chrono::steady_clock::time_point nextFrame;
    FrameLog frameLog;
};

/// Shows a failure in a small window of its own and waits until the player closes it; nothing
/// happens where there is no display. For a failure that ends the program before it has a window.
void ShowFailureWindow(const std::string& title, const std::string& text);

}  // namespace engine
