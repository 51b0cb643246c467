// Heap allocations made by a benchmark's loop, reported as the counter allocs_per_iter. The
// counting is the unit tests' (tests/allocations.cpp, linked into the benchmark executables).
#pragma once

#include <benchmark/benchmark.h>

#include "tests/allocations.h"

// Sets allocs_per_iter to `allocations` per iteration of `state`; pass it allocationsDuring() of the loop.
inline void reportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
