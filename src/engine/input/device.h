#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/per_run.h"

namespace engine {

/// What the game knows of the device and asks of it. A window, if there is one, follows each frame.
struct Device {
    static Device& Current() { return PerRun<Device>(); }

    std::string language = "en";  ///< the system's, as an ISO 639-1 code
    bool hasTouchScreen = false;
    bool isMobile = false;  ///< a phone or a tablet

    int targetFrameRate = 0;  ///< frames a second; 0 for no limit
    bool verticalSync = true;
    bool fullScreen = false;
    bool cursorLocked = false;
    bool cursorVisible = true;
    bool keepAwake = true;

    /// Raise it with a web address to have the system's browser open it.
    Signal<const std::string&> openLink;
};

}  // namespace engine
