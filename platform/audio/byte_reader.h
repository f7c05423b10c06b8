#pragma once
// Little-endian field reads for the sound file header parsers. Callers check bounds first.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace engine::detail {

inline std::uint16_t readLe16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t readLe32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline std::uint64_t readLe64(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint64_t>(readLe32(b, at)) |
           (static_cast<std::uint64_t>(readLe32(b, at + 4)) << 32);
}

/// Whether the bytes at `at` spell `tag` (and are there at all).
inline bool hasTag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return at <= b.size() && b.size() - at >= tag.size() &&
           std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

}  // namespace engine::detail
