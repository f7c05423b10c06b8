#pragma once
// Strict reading of whole numbers typed by people: command-line options and script arguments.

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbitkick {

/// `text` as a plain decimal number from 0 to 2^64-1; nothing for signs, spaces, fractions,
/// exponents or numbers too large (which std::stoul and friends would wrap or clamp).
std::optional<std::uint64_t> parseWholeNumber(std::string_view text);

}  // namespace orbitkick
