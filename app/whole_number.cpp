#include "app/whole_number.h"

#include <charconv>

namespace orbitkick {

std::optional<std::uint64_t> parseWholeNumber(std::string_view text) {
    // from_chars alone would accept nothing here that is not a digit, but says so only through
    // the end pointer; an empty text or a leading sign must not slip through either.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace orbitkick
