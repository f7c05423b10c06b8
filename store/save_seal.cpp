#include "store/save_seal.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace StoreManagement {
namespace {

constexpr std::string_view kPrefix = "<!-- crc32:";
constexpr std::string_view kSuffix = " -->\n";
constexpr std::size_t kDigits = 8;
constexpr std::size_t kLineLength = kPrefix.size() + kDigits + kSuffix.size();

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto kTable = makeTable();

std::string checkLine(std::string_view document) {
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%08lx", crc32Of(document));
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

}  // namespace

unsigned long crc32Of(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) c = kTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string sealSave(std::string document) {
    document += checkLine(document);
    return document;
}

Unsealed unsealSave(std::string_view bytes) {
    // The check line is the last line; a damaged one still starts like one somewhere near the
    // end, and then the file cannot be trusted either.
    const std::size_t at = bytes.rfind(kPrefix);
    if (at == std::string_view::npos || bytes.size() - at > kLineLength + 8) return {bytes};
    const std::string_view document = bytes.substr(0, at);
    const bool intact = bytes.size() - at == kLineLength && bytes.substr(at) == checkLine(document);
    return {document, intact ? SealCheck::Matches : SealCheck::Differs};
}

}  // namespace StoreManagement
