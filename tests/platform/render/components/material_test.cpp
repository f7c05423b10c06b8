// Materials as scene data, and the shared-versus-own material of renderers.

#include "platform/render/components/material.h"

#include <gtest/gtest.h>

#include "platform/data/data_error.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/sprite_renderer.h"
#include "scene_test_world.h"

namespace engine {
namespace {

// Checks materials by themselves and through the renderers that hold them. The RendererMaterials
// fixture writes one material asset and loads two line renderers that name it, so its tests start
// with `a` and `b` sharing one Material and then change, replace or copy it. In these tests
// sharedMaterial() reports what a renderer uses, while material() may first swap in a copy, so the
// order of the calls is part of what is checked. BadRenderData takes the opposite path: each row
// of a table has to make load() throw with a useful message.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST(Material, ColoursAndTint) {
    Material m("Line");
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    // A colour that was never set reads as white, the neutral factor in a product, so the fresh
    // material's tint is white as well.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::white());
    EXPECT_EQ(m.tint(), Color::white());

    m.SetColor("_EmissionColor", {0.5f, 0.25f, 1.0f, 0.1f});
    // The tint is the main colour times the emission, channel by channel: 1 * 0.5, 1 * 0.25 and
    // 0.5 * 1.0 give the rgb expected below.
    m.setColor({1.0f, 1.0f, 0.5f, 0.5f});
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    // The emission tints rgb; alpha stays the main colour's.
    EXPECT_EQ(m.tint(), (Color{0.5f, 0.25f, 0.5f, 0.5f}));

    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, 0.5f}));
    // Offsets are kept per texture name: setting the one for "_MainTex" leaves this one at zero.
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vector2{});

    MaterialRef copy = m.instantiate();
    EXPECT_EQ(copy->name(), "Line (Instance)");
    EXPECT_EQ(copy->tint(), m.tint());
    // Only the copy is changed; this would show on `m` if both used the same colour table.
    copy->SetColor("_EmissionColor", kRed);
    EXPECT_NE(m.GetColor("_EmissionColor"), kRed);
}

class RendererMaterials : public SceneTestWorld {
  protected:
    void SetUp() override {
        // The asset has to be on disk before load() runs, because the scene refers to it by path,
        // without the ".material.json" ending.
        assets.write("materials/Guide.material.json",
                     R"({"colors": {"_EmissionColor": [0, 1, 0, 1]}})");
        load(R"({"objects": [
            {"name": "A", "components": [{"type": "LineRenderer",
                                          "fields": {"sharedMaterial": "materials/Guide"}}]},
            {"name": "B", "components": [{"type": "LineRenderer",
                                          "fields": {"sharedMaterial": "materials/Guide"}}]}]})");
        a = world.findPath("A")->GetComponent<LineRenderer>();
        b = world.findPath("B")->GetComponent<LineRenderer>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(a && b);
    }
    // Not owned: the components belong to objects in `world`.
    LineRenderer* a = nullptr;
    LineRenderer* b = nullptr;
};

TEST_F(RendererMaterials, AnAssetPathIsOneSharedMaterial) {
    ASSERT_TRUE(a->sharedMaterial());
    // Both renderers must hold the very same Material; two copies with equal contents would fail
    // here.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->name(), "Guide");
    EXPECT_EQ(a->sharedMaterial()->assetPath(), "materials/Guide");
    EXPECT_EQ(a->materialTint(), kGreen);

    // Changing the shared material (as the aiming code does with "_EmissionColor") shows on both.
    a->sharedMaterial()->SetColor(kEmissionColorProperty, kRed);
    EXPECT_EQ(a->materialTint(), kRed);
    EXPECT_EQ(b->materialTint(), kRed);
}

TEST_F(RendererMaterials, ReadingMaterialMakesAnOwnCopyOnce) {
    // Taken before material() is called, because that call replaces what `a` uses and the test
    // still needs the asset's material to compare with.
    MaterialRef shared = a->sharedMaterial();
    MaterialRef own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Guide (Instance)");
    EXPECT_EQ(a->sharedMaterial(), own);  // the renderer now uses its copy
    EXPECT_EQ(a->material(), own);        // and does not copy again

    own->SetColor(kEmissionColorProperty, kRed);
    EXPECT_EQ(a->materialTint(), kRed);
    EXPECT_EQ(b->materialTint(), kGreen);
    EXPECT_EQ(shared->GetColor(kEmissionColorProperty), kGreen);

    // A shared material given back is shared again: the next read copies anew.
    a->setSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_NE(a->material(), shared);
}

TEST_F(RendererMaterials, MaterialsGivenAsOwnAreUsedAsTheyAre) {
    MaterialRef guide = b->sharedMaterial();
    auto other = std::make_shared<Material>("Orange");
    // After setSharedMaterial the next material() would copy. After setMaterials it must not, even
    // though `guide` came from an asset and `b` uses it too.
    a->setMaterials({guide, other});
    // Taken as they are: changing `guide` (the script's lineMaterial) still changes this line.
    EXPECT_EQ(a->material(), guide);
    EXPECT_EQ(a->materials()[1], other);
    guide->SetColor(kEmissionColorProperty, kRed);
    EXPECT_EQ(a->materialTint(), kRed);
}

TEST_F(RendererMaterials, ARendererWithoutMaterialGetsAFreshOne) {
    GameObject& go = world.CreateGameObject("Plain");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    // Without a material the tint falls back to white. The first material() call creates one and
    // keeps it, so the second call returns the same object.
    EXPECT_EQ(sprite.sharedMaterial(), nullptr);
    EXPECT_EQ(sprite.materialTint(), Color::white());
    MaterialRef own = sprite.material();
    ASSERT_TRUE(own);
    EXPECT_EQ(sprite.material(), own);
}

TEST_F(RendererMaterials, CopiesOfObjectsKeepSharingAssetsButNotInlineMaterials) {
    a->setMaterial(std::make_shared<Material>("Inline"));
    // The material was set as the renderer's own, so material() returns it uncopied and the red
    // lands on the one that Instantiate has to carry over.
    a->material()->SetColor(kEmissionColorProperty, kRed);
    GameObject& copyOfA = Instantiate(a->gameObject());
    GameObject& copyOfB = Instantiate(b->gameObject());
    auto* lineA = copyOfA.GetComponent<LineRenderer>();
    auto* lineB = copyOfB.GetComponent<LineRenderer>();
    ASSERT_TRUE(lineA && lineB);
    // The material of `b` came from an asset, so its copy points to the same object. The inline
    // one is duplicated instead, with its colour kept.
    EXPECT_EQ(lineB->sharedMaterial(), b->sharedMaterial());
    EXPECT_NE(lineA->sharedMaterial(), a->sharedMaterial());
    EXPECT_EQ(lineA->materialTint(), kRed);
}

// One failing load: `fields` is JSON text pasted in as the component's fields, `message` a part of
// the error text it must cause.
struct BadField {
    const char* fields;
    const char* message;
};

// SceneTestWorld is a plain test fixture, so the parameter support that TEST_P needs is mixed in
// here.
class BadRenderData : public SceneTestWorld, public ::testing::WithParamInterface<BadField> {};

// Bad materials fail the load, naming the file, the JSON place and the problem.
TEST_P(BadRenderData, FailsNamingThePlace) {
    // Both files are written for every row, though a row names one of them at most. This one is
    // valid JSON with a colour of the wrong type; the next does not parse at all.
    assets.write("materials/Broken.material.json", R"({"colors": {"_Color": "red"}})");
    assets.write("materials/NotJson.material.json", "{ nope");
    std::string scene = std::string(R"({"objects": [{"name": "X", "components": [
        {"type": "SpriteRenderer", "fields": )") +
                        GetParam().fields + "}]}]}";
    try {
        load(scene);
        // Reached only when nothing was thrown. FAIL also returns, so the check after the catch is
        // skipped.
        FAIL() << "loaded " << GetParam().fields;
    } catch (const DataError& e) {
        std::string what = e.what();
        // The expected place stops at "fields/" because the rows differ in the field they break.
        EXPECT_NE(what.find("test.scene.json: /objects/0/components/0/fields/"), std::string::npos)
            << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
    // A failed load must not leave half-built objects behind in the world.
    EXPECT_TRUE(world.roots().empty());
}

// The last row must name index 1, the number 3, and not the null before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRenderData,
    ::testing::Values(
        BadField{R"({"sharedMaterial": "materials/Missing"})", "no material 'materials/Missing'"},
        BadField{R"({"sharedMaterial": "materials/Broken"})", "Broken.material.json"},
        BadField{R"({"sharedMaterial": "materials/NotJson"})", "NotJson.material.json"},
        BadField{R"({"sharedMaterial": "../materials/Guide"})",
                 "not a plain relative resource path"},
        BadField{R"({"sharedMaterial": {"colours": {}}})", "unknown material key 'colours'"},
        BadField{R"({"sharedMaterials": [null, 3]})", "[1]"}));

}  // namespace
}  // namespace engine
