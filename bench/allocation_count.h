#pragma once
// Counts the program's heap allocations, for benchmarks that report allocations per tick.
// Include it in one file of a benchmark program only: it replaces the global operator new.

#include <cstdlib>
#include <new>

namespace hideaway::bench {
inline long allocations = 0;  // one thread runs the book
}  // namespace hideaway::bench

// GCC takes malloc inside a replaced operator new for a mismatch with free in delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++hideaway::bench::allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
