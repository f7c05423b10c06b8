// Feeds arbitrary text to the item catalogue reader: a catalogue it takes is sound (items and
// thresholds as the store needs them), anything else is an error naming the file.

#include "fuzz_input.h"
#include "store/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    auto catalogue = StoreManagement::parseCatalogue(fuzzing::text(data, size), "catalogue.json");
    if (!catalogue) {
        check(catalogue.error().rfind("catalogue.json", 0) == 0);
        return 0;
    }
    for (std::size_t i = 1; i < catalogue->xpThresholds.size(); ++i)
        check(catalogue->xpThresholds[i - 1] < catalogue->xpThresholds[i]);
    return 0;
}
