#pragma once
// Counts heap allocations: the benchmark binaries that link allocation_counter.cpp replace the global
// operator new, so a benchmark can show how many allocations its loop makes.

namespace mm::bench {

long AllocationCount();

}  // namespace mm::bench
