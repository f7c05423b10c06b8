/*
 * Keeps one process-wide handler for broken rules and passes each failed check to it, falling back
 * to standard error and an abort when none is set.
 */
#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

AssertHandler& handler() {
    static AssertHandler current;
    return current;
}

}  // namespace

AssertHandler setAssertHandler(AssertHandler replacement) {
    return std::exchange(handler(), std::move(replacement));
}

namespace detail {

void assertFailed(std::string_view message, std::string_view file, int line) {
    if (handler()) {
        handler()(message, file, line);
        // A handler that returns instead of throwing lets the program continue past the failed
        // check.
        return;
    }
    std::fprintf(stderr, "%.*s:%d: engine rule broken: %.*s\n", static_cast<int>(file.size()),
                 file.data(), line, static_cast<int>(message.size()), message.data());
    std::abort();
}

}  // namespace detail
}  // namespace engine
