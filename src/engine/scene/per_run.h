#pragma once

#include <cstddef>
#include <memory>

namespace engine {

namespace detail {
std::size_t NewRunSlot();
void* FindRunState(std::size_t slot);
void KeepRunState(std::size_t slot, std::shared_ptr<void> state);
}  // namespace detail

/// The one T of the current World: made on first use, and destroyed with the World, after its
/// objects and in reverse order of making. This is where run-wide state lives instead of a static.
template <class T>
T& PerRun() {
    static const std::size_t slot = detail::NewRunSlot();
    if (!detail::FindRunState(slot)) detail::KeepRunState(slot, std::make_shared<T>());
    return *static_cast<T*>(detail::FindRunState(slot));
}

}  // namespace engine
