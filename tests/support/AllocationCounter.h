// Counts heap allocations with a replaced global operator new. Include it in exactly one source
// file of a test program; read g_allocations around the code that must not allocate.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace koikoi::test {
inline std::atomic<long long> g_allocations{0};
}  // namespace koikoi::test

void* operator new(std::size_t size) {
    ++koikoi::test::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
