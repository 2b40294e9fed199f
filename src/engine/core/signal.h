#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Keeps a handler subscribed for as long as it lives. It may outlive its signal.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> live) : live(std::move(live)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        live = std::move(other.live);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (live) *std::exchange(live, nullptr) = false;
    }
    explicit operator bool() const { return live && *live; }

private:
    std::shared_ptr<bool> live;
};

/// Several subscriptions that end together: `subscriptions += signal.Subscribe(...)`.
class Subscriptions {
public:
    void operator+=(Subscription subscription) { all.push_back(std::move(subscription)); }
    void Clear() { all.clear(); }

private:
    std::vector<Subscription> all;
};

/// A notice that calls its handlers at once, in the order they subscribed. A handler may raise it
/// again, subscribe (and is first called by the next raise), unsubscribe, or destroy the signal.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    Subscription Subscribe(Handler handler) {
        const std::shared_ptr<Slot> slot = Append(std::move(handler));
        return Subscription({slot, &slot->live});
    }

    /// Subscribes for the signal's whole life: for a handler that cannot outlive what it captures.
    void Connect(Handler handler) { Append(std::move(handler)); }

    void Raise(Args... args) const {
        const std::shared_ptr<const Slots> present = slots;
        if (!present) return;
        for (const std::shared_ptr<Slot>& slot : *present) {
            if (slot->live) slot->handler(args...);
        }
    }

    bool HasSubscribers() const {
        if (!slots) return false;
        for (const std::shared_ptr<Slot>& slot : *slots) {
            if (slot->live) return true;
        }
        return false;
    }

private:
    struct Slot {
        Handler handler;
        bool live = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    std::shared_ptr<Slot> Append(Handler handler) {
        // A raise in progress walks the list it began with.
        if (!slots) slots = std::make_shared<Slots>();
        if (slots.use_count() > 1) slots = std::make_shared<Slots>(*slots);
        std::erase_if(*slots, [](const std::shared_ptr<Slot>& slot) { return !slot->live; });
        return slots->emplace_back(std::make_shared<Slot>(Slot{std::move(handler)}));
    }

    std::shared_ptr<Slots> slots;
};

}  // namespace engine
