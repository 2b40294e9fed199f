#pragma once

#include <coroutine>
#include <utility>

namespace engine {

/// The work of filling a scene, cut into slices so that no frame of loading is long. A builder
/// ends each slice with `co_yield progress`, which runs from 0 to 1. Keep a slice under 50 ms.
class [[nodiscard]] SceneBuild {
public:
    struct promise_type {
        float progress = 0.0f;

        SceneBuild get_return_object() { return SceneBuild(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(float reached) {
            progress = reached;
            return {};
        }
        void return_void() { progress = 1.0f; }
        void unhandled_exception() const { throw; }
    };

    SceneBuild(SceneBuild&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    ~SceneBuild() {
        if (frame) frame.destroy();
    }

    /// Runs one slice; false once the work is done. One builder nests another with
    /// `for (auto part = Other(top); part.Advance();) co_yield part.Progress();`.
    bool Advance() {
        if (!frame.done()) frame.resume();
        return !frame.done();
    }
    float Progress() const { return frame.promise().progress; }

private:
    using Frame = std::coroutine_handle<promise_type>;
    explicit SceneBuild(Frame frame) : frame(frame) {}

    Frame frame;
};

}  // namespace engine
