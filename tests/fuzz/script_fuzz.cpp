// Feeds arbitrary text to the automation script parser: it takes a script whole or names the
// line and the fault, and every command it takes has the shape the runner relies on.

#include <string>

#include "app/script/script.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    const std::string script(fuzzing::text(data, size));
    auto parsed = orbitkick::parseScript(script);
    if (!parsed) {
        check(parsed.error().line >= 1 && !parsed.error().message.empty());
        return 0;
    }
    std::size_t lastLine = 0;
    for (const auto& command : *parsed) {
        check(command.line > lastLine);
        lastLine = command.line;
        check(!command.name.empty());
    }
    return 0;
}
