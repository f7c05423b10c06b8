// Feeds arbitrary text to the Tiled map reader and, for maps it takes, the level linter: each
// gives a level or an error naming the file, never a crash, a hang or undefined behaviour.

#include "fuzz_input.h"
#include "level/level_lint.h"
#include "level/tiled_level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto level = levels::parseTiledLevel(fuzzing::text(data, size), "fuzz.tmj");
    if (!level) {
        fuzzing::check(!level.error().describe().empty());
        return 0;
    }
    for (const auto& problem : levels::lintLevel(*level)) fuzzing::check(!problem.empty());
    return 0;
}
