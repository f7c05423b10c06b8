/*
 * Pins the planet enum's numbers and names by converting each of the seven values to its name and
 * back, so 4 gives "Jubiter" and returns.
 */
#include <gtest/gtest.h>

#include "level/target_type.h"

namespace {

using StoreManagement::TargetType;
using StoreManagement::targetTypeFromName;
using StoreManagement::targetTypeName;

TEST(TargetType, MembersKeepTheirValuesAndSpelling) {
    const char* const names[] = {"Mercury", "Venus",   "Earth", "Mars",
                                 "Jubiter", "Neptune", "Pluto"};
    for (int value = 0; value < 7; ++value) {
        const auto type = static_cast<TargetType>(value);
        EXPECT_EQ(targetTypeName(type), names[value]);
        EXPECT_EQ(targetTypeFromName(names[value]), type);
    }
    EXPECT_EQ(static_cast<int>(TargetType::Jubiter), 4);
    // Lookup is exact: another spelling, an unlisted planet or a lower-case name gives nullopt,
    // never a nearest match.
    EXPECT_EQ(targetTypeFromName("Jupiter"), std::nullopt);
    EXPECT_EQ(targetTypeFromName("Saturn"), std::nullopt);
    EXPECT_EQ(targetTypeFromName("earth"), std::nullopt);
    EXPECT_EQ(targetTypeName(static_cast<TargetType>(7)), "");
    EXPECT_EQ(targetTypeName(static_cast<TargetType>(-1)), "");
}

}  // namespace
