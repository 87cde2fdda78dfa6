// The coroutine library types under one name on every standard library we build with: libstdc++ and newer libc++
// have <coroutine>; the libc++ of the browser toolchain only has the older <experimental/coroutine>, whose types
// the compiler accepts the same way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
