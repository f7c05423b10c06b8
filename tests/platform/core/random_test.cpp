// Random numbers with the game's range rules: integer ranges exclude the upper bound, real
// ranges include both, and drawing from an empty list draws nothing.

#include <gmock/gmock.h>

#include "platform/core/random.h"

namespace {

using engine::Random;

struct IntRange {
    int lo;
    int hi;
};

class RangeInt : public ::testing::TestWithParam<IntRange> {};

TEST_P(RangeInt, StaysWithinTheUpperBoundExcluded) {
    const auto [lo, hi] = GetParam();
    // A fixed seed makes every run draw the same numbers, so the check that both ends turn up
    // can't fail by chance.
    Random random(7);
    // Both start just outside the range, on the wrong side, so the first draw replaces them.
    int smallest = hi, largest = lo - 1;
    for (int i = 0; i < 2000; ++i) {
        int v = random.rangeInt(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    EXPECT_EQ(smallest, lo);
    EXPECT_EQ(largest, hi - 1);
}

// {-3, 1} crosses zero, where rounding toward zero would skew the result, and {0, 1} leaves 0 as
// the only possible value.
INSTANTIATE_TEST_SUITE_P(Ranges, RangeInt,
                         ::testing::Values(IntRange{0, 2}, IntRange{5, 15}, IntRange{-3, 1},
                                           IntRange{0, 1}));

TEST(RandomRules, AnEmptyIntegerRangeGivesItsLowerBound) {
    Random random;
    EXPECT_EQ(random.rangeInt(4, 4), 4);
    // An upper bound below the lower one counts as empty too, and neither case is an error.
    EXPECT_EQ(random.rangeInt(4, 2), 4);
}

struct FloatRange {
    float lo;
    float hi;
};

class RangeFloat : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RangeFloat, StaysWithinBothBounds) {
    const auto [lo, hi] = GetParam();
    Random random(11);
    for (int i = 0; i < 5000; ++i) {
        float v = random.rangeFloat(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

// Near 1e6 neighbouring floats are 0.0625 apart, so rounding could easily push a draw past the
// upper bound. {3, 3} has no width and must give exactly 3.
INSTANTIATE_TEST_SUITE_P(Ranges, RangeFloat,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{0.1f, 0.7f},
                                           FloatRange{-2.5f, -1.5f}, FloatRange{1e6f, 1e6f + 1.0f},
                                           FloatRange{3.0f, 3.0f}));

TEST(RandomRules, EmptyPicksDrawNothing) {
    Random random;
    // With nothing to choose from the result is nullopt, not index 0, so a caller has to check it
    // before use.
    EXPECT_EQ(random.pickIndex(0), std::nullopt);
    EXPECT_EQ(random.pick(std::vector<int>{}), std::nullopt);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.pickIndex(1), 0u);
    std::vector<std::string> names{"Earth", "Mars", "Jubiter"};
    for (int i = 0; i < 50; ++i) {
        auto picked = random.pick(names);
        ASSERT_TRUE(picked);
        EXPECT_THAT(names, ::testing::Contains(*picked));
        EXPECT_LT(*random.pickIndex(names.size()), names.size());
    }
}

TEST(RandomRules, TheSameSeedGivesTheSameRun) {
    Random a(42), b(42), c(43);
    std::vector<int> ra, rb, rc;
    for (int i = 0; i < 20; ++i) {
        ra.push_back(a.rangeInt(0, 1000));
        rb.push_back(b.rangeInt(0, 1000));
        rc.push_back(c.rangeInt(0, 1000));
    }
    EXPECT_EQ(ra, rb);
    EXPECT_NE(ra, rc);
    // Seeding again restarts the sequence from its beginning, even though `a` has already drawn 20
    // numbers.
    a.seed(42);
    EXPECT_EQ(a.rangeInt(0, 1000), ra.front());
}

}  // namespace
