#pragma once

#include <filesystem>

#include "synth.h"

namespace soundgen {

/// Writes mono 16-bit PCM WAV at kRate; samples are clamped to -1..1 and rounded.
/// Throws std::runtime_error naming the path if the file cannot be written.
void writeWav16(const std::filesystem::path& path, const Buffer& samples);

}  // namespace soundgen
