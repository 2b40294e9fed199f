#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

/// Tells whether something changed since it was last looked at. Stamps are handed out in rising
/// order across all owners, so a new owner at an old one's address never reads the old stamp, and
/// the largest stamp of a few owners moves whenever any of them changes.
class ChangeStamp {
public:
    ChangeStamp() = default;
    ChangeStamp(const ChangeStamp&) {}
    ChangeStamp& operator=(const ChangeStamp&) {
        Touch();
        return *this;
    }

    void Touch() { touched = true; }
    /// The same number for as long as nothing touches it.
    std::uint64_t Read() const {
        if (touched) {
            static std::atomic<std::uint64_t> next{1};
            value = next.fetch_add(1, std::memory_order_relaxed);
            touched = false;
        }
        return value;
    }

private:
    mutable std::uint64_t value = 0;
    mutable bool touched = true;
};

}  // namespace engine
