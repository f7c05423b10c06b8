// Where the per-user data folder goes by the XDG rules: only an absolute XDG_DATA_HOME counts.

#include <gtest/gtest.h>

#include "platform/services/application.h"

namespace {

// Feeds pairs of XDG_DATA_HOME and HOME values to engine::xdgDataHome and compares each result
// with the expected folder. A relative first value is treated like an unset one, and a home that
// is empty or relative leaves no folder at all, reported as nullopt.
TEST(XdgDataHome, OnlyAnAbsoluteXdgDataHomeIsUsedElseHomeLocalShare) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", std::filesystem::path("/data/me")},
        {nullptr, "/home/me", std::filesystem::path("/home/me/.local/share")},
        {"", "/home/me", std::filesystem::path("/home/me/.local/share")},  // empty: as unset
        {"rel/share", "/home/me", std::filesystem::path("/home/me/.local/share")},
        {".", "/home/me", std::filesystem::path("/home/me/.local/share")},
        {"", "", std::nullopt},
        {nullptr, "relative-home", std::nullopt},
    };
    for (const Case& c : cases) {
        // A null prints as (unset), which tells it from the empty string in a failure message.
        EXPECT_EQ(engine::xdgDataHome(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
