#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

/// Reports as "allocations" how often the heap was asked per iteration while this lived.
/// Make one just before the benchmark's loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state);
    ~AllocationCounter();

private:
    benchmark::State& state;
    std::uint64_t before;
};

}  // namespace bench
