#pragma once
// CRC-32 (IEEE 802.3, as zlib and PNG compute it): the check the save's and the preferences'
// files carry, so a file changed on disk after it was written is told from one the game wrote.
// Header only: the engine-free save codec uses it too.

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace crc32_detail {

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

inline constexpr auto kTable = makeTable();

}  // namespace crc32_detail

constexpr std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = crc32_detail::kTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
