#include "store/save_seal.h"

#include <cstdio>

#include "platform/data/crc32.h"

namespace StoreManagement {
namespace {

constexpr std::string_view kPrefix = "<!-- crc32:";
constexpr std::string_view kSuffix = " -->\n";
constexpr std::size_t kDigits = 8;
constexpr std::size_t kLineLength = kPrefix.size() + kDigits + kSuffix.size();

std::string checkLine(std::string_view document) {
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%08lx", crc32Of(document));
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

}  // namespace

unsigned long crc32Of(std::string_view bytes) {
    return engine::crc32(bytes);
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
