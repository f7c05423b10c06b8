// Data files found by resource path: a malformed one is a DataError naming the file.

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "platform/data/resources.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

TEST(ResourcesJson, EveryMalformedFileIsADataErrorNamingIt) {
    test_support::TempFolder assets("resources");
    struct Case {
        const char* file;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"cut.json", "{\"objects\": [", "parse error"},
        // Reported by the parser as out_of_range, not as a parse error.
        {"huge.json", "{\"x\": 1E999}", "number overflow"},
    };
    Resources resources({assets.path()});
    for (const auto& c : cases) {
        assets.write(c.file, std::string_view(c.text));
        try {
            resources.json(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
