#pragma once
// What a preference file on disk holds, read the way the store reads it: the values without the
// check member, and only when that check matches them.

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/crc32.h"
#include "store_test_support.h"

namespace StoreTesting {

/// The file's values, or a discarded value when it is no JSON object, carries no check (every
/// file this build writes has one) or one that differs from its values.
inline nlohmann::json preferenceValuesOnDisk(const std::filesystem::path& file) {
    nlohmann::json doc = nlohmann::json::parse(fileBytes(file), nullptr, false);
    if (!doc.is_object() || !doc.contains("_check") || !doc["_check"].is_object() ||
        !doc["_check"].contains("crc32") || !doc["_check"]["crc32"].is_string())
        return nlohmann::json::value_t::discarded;
    const std::string written = doc["_check"]["crc32"].get<std::string>();
    doc.erase("_check");
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(engine::crc32(doc.dump())));
    if (written != digits) return nlohmann::json::value_t::discarded;
    return doc;
}

}  // namespace StoreTesting
