/*
 * Checks the tables that turn layer and tag names into numbers and the symmetric matrix that says
 * which layers collide. The lookups share one convention for bad input: an unknown name gives -1,
 * an unnamed or out-of-range index gives an empty string, and an out-of-range layer gives an empty
 * mask. Changes to the tables are refused with false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/layer_matrix.h"
#include "platform/physics/layers.h"

namespace engine {
namespace {

TEST(Layers, GameTableNamesAndNumbers) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
        {"UI", 5},      {"Target", 8},        {"Enemy", 9},          {"Hurdle", 10}};
    Layers layers;
    for (const Case& c : cases) {
        EXPECT_EQ(layers.nameToLayer(c.name), c.index) << c.name;
        EXPECT_EQ(layers.layerToName(c.index), c.name) << c.index;
    }
    EXPECT_EQ(layers.nameToLayer("target"), -1) << "names are case-sensitive";
    EXPECT_EQ(layers.nameToLayer(""), -1) << "unnamed layers must not match an empty name";
    EXPECT_EQ(layers.layerToName(3), "");
    EXPECT_EQ(layers.layerToName(32), "");
    EXPECT_EQ(layers.layerToName(-1), "");
}

// The two ways of building a mask differ on unknown names: mask() skips them, so Default plus an
// unknown name is just bit 0, while maskOf() fails with an error that quotes the name.
TEST(Layers, MasksFromNames) {
    Layers layers;
    EXPECT_EQ(layers.mask({"Target", "Enemy"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(layers.mask({"Default", "NoSuchLayer"}), 1u);
    EXPECT_EQ(layers.mask({}), 0u);

    std::vector<std::string> good{"Hurdle", "Water"};
    EXPECT_EQ(layers.maskOf(good).value(), (1u << 10) | (1u << 4));
    std::vector<std::string> bad{"Hurdle", "Wall"};
    auto r = layers.maskOf(bad);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().find("\"Wall\""), std::string::npos) << r.error();

    EXPECT_EQ(kDefaultRaycastLayers & layerBit(Layers::kIgnoreRaycast), 0u);
    EXPECT_NE(kDefaultRaycastLayers & layerBit(Layers::kTarget), 0u);
    // A 32-bit shift by 32 or by a negative count is undefined in C++, so these indices must give
    // 0 without being shifted.
    EXPECT_EQ(layerBit(32), 0u);
    EXPECT_EQ(layerBit(-1), 0u);
}

TEST(Layers, NamingMoreLayers) {
    Layers layers;
    EXPECT_TRUE(layers.setName(12, "HitTargets"));
    EXPECT_EQ(layers.nameToLayer("HitTargets"), 12);
    // Target already belongs to layer 8, so layer 13 cannot take it, while giving it to layer 8
    // again succeeds.
    EXPECT_FALSE(layers.setName(13, "Target")) << "a name belongs to one layer";
    EXPECT_FALSE(layers.setName(32, "Out"));
    EXPECT_FALSE(layers.setName(3, ""));
    EXPECT_TRUE(layers.setName(8, "Target")) << "renaming a layer to its own name is fine";
}

TEST(Tags, GameTable) {
    Tags tags;
    const std::vector<std::string> expected{"Untagged", "Border", "Surface", "Player",
                                            "MainCamera"};
    ASSERT_EQ(tags.names().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tags.names()[i], expected[i]);
        EXPECT_EQ(tags.index(expected[i]), static_cast<int>(i));
        EXPECT_EQ(tags.name(static_cast<int>(i)), expected[i]);
    }
    EXPECT_FALSE(tags.contains("border"));
    EXPECT_EQ(tags.name(99), "");
    EXPECT_TRUE(tags.add("Finish"));
    EXPECT_FALSE(tags.add("Finish"));
    EXPECT_FALSE(tags.add(""));
    // A new tag goes at the end: after the five built-in tags, indices 0 to 4, it gets 5. The
    // refused duplicate and empty name use up no index.
    EXPECT_EQ(tags.index("Finish"), 5);
}

TEST(LayerMatrix, AllCollideByDefaultAndPairsAreSymmetric) {
    LayerMatrix m;
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) ASSERT_TRUE(m.collides(a, b));
    }
    EXPECT_TRUE(m.set(8, 31, false));
    EXPECT_FALSE(m.collides(8, 31));
    EXPECT_FALSE(m.collides(31, 8));
    EXPECT_TRUE(m.collides(8, 30));
    // Clearing one pair must clear a bit in both rows: row 31 loses bit 8 and row 8 loses bit 31,
    // with every other bit still set.
    EXPECT_EQ(m.maskFor(31), ~(1u << 8));
    EXPECT_EQ(m.maskFor(8), ~(1u << 31));
    // A layer can also be told to ignore itself, where both ends of the pair are the same bit.
    EXPECT_TRUE(m.set(31, 31, false));
    EXPECT_FALSE(m.collides(31, 31));
    // The pair was cleared as (8, 31) and is restored as (31, 8), so the order of the arguments
    // must not matter for setting either.
    EXPECT_TRUE(m.set(31, 8, true));
    EXPECT_TRUE(m.collides(8, 31));

    EXPECT_FALSE(m.set(32, 0, false));
    EXPECT_FALSE(m.set(0, -1, false));
    EXPECT_FALSE(m.collides(32, 0));
    EXPECT_EQ(m.maskFor(40), 0u);
}

}  // namespace
}  // namespace engine
