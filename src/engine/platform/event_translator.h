#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Turns the window system's events into the World's input and life-cycle calls.
class EventTranslator {
public:
    explicit EventTranslator(SDL_Window& window);

    void Pump();

private:
    void Translate(const SDL_Event& event);
    void OnKey(const SDL_KeyboardEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OnMouseButton(const SDL_MouseButtonEvent& event);
    void OnFinger(const SDL_TouchFingerEvent& event);
    void OnWindow(const SDL_WindowEvent& event);
    Vec2 ToPixels(int x, int y) const;

    SDL_Window& window;
    /// The system's id of each finger that is down, at the index that is our id for it.
    std::vector<std::optional<SDL_FingerID>> fingers;
};

}  // namespace engine
