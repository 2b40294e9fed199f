#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

struct RoutineTask;

/// A function that can wait. Start one with `Component::Run`, or `co_await` it from another.
/// Its parameters must be values, and a lambda that captures must not be one: references and
/// captures would be gone after the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct ReturnToCaller {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame done) const noexcept {
            return done.promise().caller;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(Frame caller) const {
        frame.promise().task = caller.promise().task;
        frame.promise().caller = caller;
        return frame;
    }
    void await_resume() const {
        if (frame.promise().failure) std::rethrow_exception(frame.promise().failure);
    }

private:
    friend struct RoutineTask;
    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};

/// Names one started routine. Dropping the handle does not stop it; `co_await` waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

    bool Running() const;
    /// Called from inside the routine itself, this ends it at its next wait.
    void Stop();

    bool await_ready() const { return !Running(); }
    void await_suspend(Routine::Frame waiting) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineTask> task;
};

/// Something for a routine to `co_await`.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, NextStep, EndOfFrame, GameTime, RealTime };
    Kind kind;
    double seconds = 0.0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame waiting) const;
    void await_resume() const {}
};

inline Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}
/// Until a physics step has been solved and its contacts sent.
inline Wait NextStep() {
    return {Wait::Kind::NextStep};
}
/// Until this frame has been drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// Game time: it stops at time scale 0.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::GameTime, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, seconds};
}

/// Starts a routine that belongs to no component. It ends with the World at the latest.
RoutineHandle RunDetached(Routine routine);

}  // namespace engine
