#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace engine {

/// Something that a Ref can point to.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    /// Never 0, and never given out twice.
    std::uint64_t Id() const { return id; }

protected:
    Tracked();
    ~Tracked() { Expire(); }
    /// Kills every Ref to this, ahead of its destructor.
    void Expire();

private:
    template <class T>
    friend class Ref;

    std::uint64_t id;
    std::uint64_t* slot;  ///< holds `id` while this lives; the slot itself is never freed
};

class DeadRefError : public std::logic_error {
public:
    DeadRefError() : std::logic_error("A reference to a missing or destroyed object was used.") {}
};

[[noreturn]] void ThrowDeadRef();

/// A weak handle to an object or a component. It tests false once its target is destroyed, and
/// using it then throws. It keeps its identity, so a dead one still works as a map key.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& alive) : target(&alive), slot(alive.Tracked::slot), id(alive.Tracked::id) {}
    Ref(T* maybe) {
        if (maybe) *this = Ref(*maybe);
    }
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
        Ref(const Ref<Derived>& other)
        : target(other.Get()), slot(other.slot), id(other.id) {}

    explicit operator bool() const { return slot && *slot == id; }
    /// Null when empty or dead.
    T* Get() const { return *this ? target : nullptr; }
    T& operator*() const {
        if (!*this) ThrowDeadRef();
        return *target;
    }
    T* operator->() const { return &**this; }

    /// The target's id, also after its death; 0 when there never was a target.
    std::uint64_t Id() const { return id; }

    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator<(const Ref& other) const { return id < other.id; }

private:
    template <class Other>
    friend class Ref;

    T* target = nullptr;
    const std::uint64_t* slot = nullptr;
    std::uint64_t id = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return ref.Id(); }
};
