// Drawing order: sortingOrder first, then depth (further away first), then hierarchy order;
// only active, enabled renderers; backdrops apart.

#include <gtest/gtest.h>

#include "platform/render/components/backdrop.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/components/sprite_renderer.h"
#include "scene_test_world.h"

namespace engine {
namespace {

// Reduces the renderer's drawing order to a list of object names, so that a test can compare it
// with plain strings. Each test builds objects in the world, then order() asks the SceneRenderer
// and maps each renderer it returns to the name of its object. The first name is drawn first, so
// later ones end up on top. order() asks again on each call, which lets a test rearrange the
// hierarchy and compare a second time.
class DrawOrder : public SceneTestWorld {
  protected:
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Renderer* r : scene.drawOrder(world)) names.push_back(r->gameObject().name());
        return names;
    }
    // Built from the base class's `world`, which is constructed before this member.
    SceneRenderer scene{world};
};

TEST_F(DrawOrder, SortsBySortingOrderThenDepthThenHierarchy) {
    // name, sortingOrder, z; created (hierarchy order) in this order.
    struct Item {
        const char* name;
        int sortingOrder;
        float z;
    };
    // "back" comes first through its order of -2, although its z is the nearest. The four items of
    // order 0 follow by falling z: 3, 0, 0, -1, the two ties in creation order.
    const Item items[] = {
        {"front", 5, 0.0f},  {"tieFirst", 0, 0.0f},  {"far", 0, 3.0f},
        {"back", -2, -4.0f}, {"tieSecond", 0, 0.0f}, {"near", 0, -1.0f},
    };
    for (const Item& item : items) {
        GameObject& go = world.CreateGameObject(item.name);
        go.transform().setPosition({0, 0, item.z});
        go.AddComponent<SpriteRenderer>().sortingOrder = item.sortingOrder;
    }
    EXPECT_EQ(order(),
              (std::vector<std::string>{"back", "far", "tieFirst", "tieSecond", "near", "front"}));
}

TEST_F(DrawOrder, HierarchyOrderIsDepthFirstAndFollowsSiblingMoves) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.AddComponent<SpriteRenderer>();
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.AddComponent<LineRenderer>();
    GameObject& other = world.CreateGameObject("other");
    other.AddComponent<SpriteRenderer>();
    GameObject& second = world.CreateGameObject("second", &parent.transform());
    second.AddComponent<SpriteRenderer>();
    // Order and depth are equal here, so the hierarchy decides: "second" was created after "other"
    // but precedes it as a child of "parent".
    EXPECT_EQ(order(), (std::vector<std::string>{"parent", "child", "second", "other"}));

    second.transform().SetAsFirstSibling();
    EXPECT_EQ(order(), (std::vector<std::string>{"parent", "second", "child", "other"}));
}

TEST_F(DrawOrder, SkipsHiddenDisabledAndBackdrops) {
    world.CreateGameObject("shown").AddComponent<SpriteRenderer>();
    world.CreateGameObject("disabled").AddComponent<SpriteRenderer>().setEnabled(false);
    GameObject& hiddenParent = world.CreateGameObject("hiddenParent");
    world.CreateGameObject("hiddenChild", &hiddenParent.transform()).AddComponent<SpriteRenderer>();
    hiddenParent.SetActive(false);
    // With an order of 100 it would come last in the list if backdrops were sorted with the other
    // renderers.
    world.CreateGameObject("sky").AddComponent<Backdrop>().sortingOrder = 100;
    GameObject& doomed = world.CreateGameObject("doomed");
    doomed.AddComponent<SpriteRenderer>();
    // No tick runs before order() is called, so a destroyed object has to drop out at once.
    world.Destroy(doomed);
    EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace engine
