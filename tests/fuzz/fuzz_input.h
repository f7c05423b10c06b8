#pragma once
// Shared bits of the fuzz targets: the input as text, and a check that aborts (libFuzzer then
// saves the input that broke it).

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fuzzing {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzzing
