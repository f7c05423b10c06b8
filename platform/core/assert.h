#pragma once
// Checks of the engine's own rules, for a programmer's mistake rather than bad data: a
// component attached twice, an object handed to a world it does not belong to. On in Debug
// builds (the sanitizer run of the tests is one); compiled out where NDEBUG is set.

#include <functional>
#include <string_view>

namespace engine {

/// Called with the broken rule and where it was checked. The default writes one line to
/// standard error and aborts; tests may put one that throws.
using AssertHandler =
    std::function<void(std::string_view message, std::string_view file, int line)>;

/// Replaces the handler; an empty one restores the default. Returns the previous handler.
AssertHandler setAssertHandler(AssertHandler handler);

/// Whether ENGINE_ASSERT checks anything in this build.
constexpr bool kAssertsEnabled =
#ifdef NDEBUG
    false;
#else
    true;
#endif

namespace detail {
void assertFailed(std::string_view message, std::string_view file, int line);
}  // namespace detail

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::engine::detail::assertFailed((message), __FILE__, __LINE__))
#endif
