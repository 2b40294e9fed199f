/*
 * Gives each tracked thing a fresh id and a slot that holds it, and zeroes the slot at its end so
 * that Refs test false.
 */
#include "engine/scene/ref.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SlotPool {
    // A deque, because growing it at the end leaves the slots that Refs point to in place.
    std::deque<std::uint64_t> slots;
    std::vector<std::uint64_t*> spare;
    std::uint64_t lastId = 0;
};

SlotPool& Pool() {
    // Never destroyed: handles and sleeping trees with static storage may outlive any static.
    static SlotPool* const pool = std::make_unique<SlotPool>().release();
    return *pool;
}

}  // namespace

Tracked::Tracked() {
    SlotPool& pool = Pool();
    if (pool.spare.empty()) {
        slot = &pool.slots.emplace_back();
    } else {
        slot = pool.spare.back();
        pool.spare.pop_back();
    }
    *slot = id = ++pool.lastId;
}

void Tracked::Expire() {
    // Does nothing the second time, as when the destructor follows an earlier call.
    if (!slot) return;
    *slot = 0;
    Pool().spare.push_back(std::exchange(slot, nullptr));
}

void ThrowDeadRef() {
    throw DeadRefError();
}

}  // namespace engine
