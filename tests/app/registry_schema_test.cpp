// The golden schema of the component type registry: every type the game registers, its fields in
// order with their kinds, and its operations. Scenes, saves, `inspect` and `call` use these names
// letter for letter, so any change of them must be a reviewed diff of the checked-in file.
// To change the registry on purpose, regenerate the file and review its diff:
//   ORBITKICK_UPDATE_REGISTRY_SCHEMA=1 build/tests/app/app_registry_schema_tests

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/type_registration.h"
#include "platform/core/registry_schema.h"
#include "support/file_text.h"

namespace orbitkick {
namespace {

const std::filesystem::path kGoldenSchema =
    std::filesystem::path(ORBITKICK_SOURCE_DIR) / "tests/app/registry_schema.json";

using test_support::fileText;

/// "line N: expected … / actual …" for the first line that differs, so a failure names it.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string expectedLine;
    std::string actualLine;
    for (int line = 1;; ++line) {
        bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
        bool moreActual = static_cast<bool>(std::getline(a, actualLine));
        if (!moreExpected && !moreActual) return "no line differs";
        if (!moreExpected) expectedLine = "(end of file)";
        if (!moreActual) actualLine = "(end of file)";
        if (expectedLine != actualLine)
            return "line " + std::to_string(line) + ":\n  checked in: " + expectedLine +
                   "\n  registered: " + actualLine;
    }
}

std::string registeredSchema() {
    engine::World world;
    registerTypes(world);
    return engine::registrySchema(engine::TypeRegistry::global());
}

TEST(RegistrySchema, MatchesTheCheckedInFile) {
    const std::string schema = registeredSchema();
    if (std::getenv("ORBITKICK_UPDATE_REGISTRY_SCHEMA")) {
        std::ofstream(kGoldenSchema, std::ios::binary) << schema;
        GTEST_SKIP() << "wrote " << kGoldenSchema;
    }
    ASSERT_TRUE(std::filesystem::exists(kGoldenSchema)) << kGoldenSchema;
    const std::string golden = fileText(kGoldenSchema);
    EXPECT_TRUE(schema == golden) << "the registry differs from " << kGoldenSchema << " at "
                                  << firstDifference(golden, schema)
                                  << "\nIf the change is meant, regenerate the file "
                                     "(ORBITKICK_UPDATE_REGISTRY_SCHEMA=1) and review its diff.";
}

TEST(RegistrySchema, IsJsonWithEveryTypeOnce) {
    const auto schema = engine::Json::parse(registeredSchema());
    std::set<std::string> seen;
    for (const auto& type : schema.at("types")) {
        EXPECT_TRUE(seen.insert(type.at("type").get<std::string>()).second) << type.at("type");
        for (const auto& field : type.at("fields"))
            EXPECT_FALSE(field.at("kind").is_null()) << type.at("type") << "." << field.at("name");
    }
    EXPECT_FALSE(seen.empty());
}

}  // namespace
}  // namespace orbitkick
