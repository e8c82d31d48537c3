#pragma once
// Counts the heap allocations a test program makes while `counting` is on, for tests that prove a hot
// path allocates nothing. It replaces the program's global operator new and delete, so include it in
// one source file of a test program only, and only where the count is wanted.
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// malloc, counted while counting is on; also the body of any other allocator hook a test installs.
inline void* Count(size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace counting_allocator

// The replacements pair malloc with free; GCC 12 cannot see that through the inlined operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    if (void* p = counting_allocator::Count(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    if (void* p = counting_allocator::Count(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
