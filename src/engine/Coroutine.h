// The C++20 coroutine library under its standard names. Where the standard library has only
// <experimental/coroutine> (the libc++ of Debian's Emscripten), its types are brought into std; the
// compiler then finds the experimental coroutine_traits by itself.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
