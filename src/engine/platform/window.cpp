#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/platform/event_translator.h"

namespace engine {
namespace {

constexpr int hiddenFrameRate = 60;
/// What the usual software renderer on Linux reads its shader cache's folder from.
constexpr const char* ShaderCacheVariable = "MESA_SHADER_CACHE_DIR";

[[noreturn]] void Fail(std::string_view problem) {
    throw std::runtime_error(fmt::format("{} ({})", problem, SDL_GetError()));
}

SDL_Window* OpenWindow(const WindowOptions& options) {
    const auto open = [&] {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        return SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
            options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    };
    SDL_Window* window = open();
    // An X server without GLX still offers a context through EGL. The video system takes the
    // choice when it starts, and forgets the context's attributes when it stops.
    if (!window && std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) window = open();
    }
    if (!window) Fail("No window with OpenGL ES 3.0 could be opened.");
    return window;
}

void OpenInBrowser(const std::string& address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        return LogWarning("Only web addresses are opened, and this is none: {}", address);
    }
    if (SDL_OpenURL(address.c_str()) != 0)
        LogWarning("Cannot open {}: {}", address, SDL_GetError());
}

/// The driver reads its cache's folder when the first context is made. A folder given in the
/// environment is the player's choice, and is left alone.
void PointShaderCacheAt(const std::filesystem::path& folder) {
    static const bool chosenOutside = std::getenv(ShaderCacheVariable) != nullptr;
    if (folder.empty() || chosenOutside) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    setenv(ShaderCacheVariable, folder.c_str(), 1);
}

}  // namespace

Window::Libraries::Libraries(const WindowOptions& options) {
    const bool offscreen = options.offscreen;
    PointShaderCacheAt(options.shaderCache);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // On X11 the window's context comes through GLX wherever the system offers an ES context
    // there: a renderer on the processor then hands each frame to the display in shared memory,
    // where through EGL it writes the whole picture down the display's socket, about a third of
    // a frame at 1280x720.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);

    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    if (!started || driver == "dummy" || (driver == "offscreen" && !offscreen)) {
        SDL_Quit();
        throw std::runtime_error("There is no display to open a window on. Try --offscreen.");
    }
    // A device without sensors is no failure.
    SDL_InitSubSystem(SDL_INIT_SENSOR);
}

Window::Libraries::~Libraries() {
    SDL_Quit();
}

Window::Window(const WindowOptions& options)
    : offscreen(options.offscreen),
      libraries(options),
      window(OpenWindow(options), SDL_DestroyWindow),
      context(SDL_GL_CreateContext(window.get()), SDL_GL_DeleteContext),
      frameLog(options.frameLog) {
    if (!context) Fail("This device has no usable OpenGL ES 3.0.");
    events = std::make_unique<EventTranslator>(*window);
    links = Device::Current().openLink.Subscribe(OpenInBrowser);
    SDL_StopTextInput();
    DescribeDevice();
    MeasureScreen();
    FollowDevice(true);
}

Window::~Window() = default;

void Window::DescribeDevice() {
    if (offscreen) return;
    Device& device = Device::Current();
    device.hasTouchScreen = SDL_GetNumTouchDevices() > 0;
    const std::string_view platform = SDL_GetPlatform();
    device.isMobile = platform == "Android" || platform == "iOS";
    const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
    if (locales && locales->language) device.language = locales->language;

    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window.get());
    if (SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 && dpi > 0.0f) Screen::SetDpi(dpi);
}

void Window::MeasureScreen() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window.get(), &width, &height);
    if (width != Screen::Width() || height != Screen::Height()) Screen::Resize(width, height);
}

void Window::FollowDevice(bool everything) {
    const Device& wanted = Device::Current();
    const auto changed = [&](bool Device::*setting) {
        return std::exchange(applied.*setting, wanted.*setting) != wanted.*setting || everything;
    };
    if (changed(&Device::verticalSync)) SDL_GL_SetSwapInterval(wanted.verticalSync);
    if (changed(&Device::fullScreen)) {
        SDL_SetWindowFullscreen(window.get(),
                                wanted.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (changed(&Device::cursorLocked)) SDL_SetRelativeMouseMode(SDL_bool(wanted.cursorLocked));
    if (changed(&Device::cursorVisible)) SDL_ShowCursor(wanted.cursorVisible);
    if (changed(&Device::keepAwake))
        wanted.keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    if (Input::HasTextFocus() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        Input::HasTextFocus() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void Window::PumpEvents() {
    FollowDevice(false);
    events->Pump();
    MeasureScreen();
}

bool Window::Hidden() const {
    return (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Window::Present() {
    if (offscreen) {
        // Nothing else would wait for the drawing, and a frame's time should include it.
        reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
    } else if (!Hidden()) {
        // Showing a hidden window's frame can block until the window is seen again.
        SDL_GL_SwapWindow(window.get());
    }
    frameLog.NoteShown();
}

void Window::WaitForNextFrame() {
    using namespace std::chrono;
    int rate = Device::Current().targetFrameRate;
    if (rate <= 0 && (offscreen || Hidden())) rate = hiddenFrameRate;
    if (rate <= 0) return;
    nextFrame = std::max(nextFrame + nanoseconds(1s) / rate, steady_clock::now());
    std::this_thread::sleep_until(nextFrame);
}

void ShowFailureWindow(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace engine
