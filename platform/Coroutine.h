#pragma once
// The library half of C++20 coroutines. The browser build's C++ library (clang 14's libc++)
// still keeps it under std::experimental; the compiler finds it in std through these names.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
