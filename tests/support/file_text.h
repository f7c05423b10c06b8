#pragma once
// The whole of a file as bytes, for tests that compare or parse what the game wrote.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

/// The file's bytes; empty when it is missing or cannot be read.
inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test_support
