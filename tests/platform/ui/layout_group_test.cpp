// Rows, columns and grids: children placed in sibling order, alignment, controlled sizes, and a
// child spawned into the container taking its place from the layout.

#include <gtest/gtest.h>

#include "platform/data/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using namespace engine;

// Builds one container of known size on the canvas, adds a layout group and icons to it, runs the
// layout and compares the resulting canvas rectangles. Tests add the group to the container
// themselves, then call updateLayout directly or let a whole frame run. Rectangles must be read
// after that step, since icons start at a position that no test expects. The expected numbers all
// start from the container's corner at (100, 100).
class Layouts : public UiTest {
  protected:
    Layouts() {
        root = &canvas();
        // A 600 x 200 container whose top-left corner is at canvas (100, 100).
        container = &element("Slot", *root, {0, 1}, {0, 1}, {100, -100}, {600, 200});
        // With the pivot at the top-left corner, the anchored position places that corner itself.
        // Anchored y points up while canvasRect counts down, so -100 becomes 100.
        container->GetComponent<RectTransform>()->setPivot({0, 1});
    }
    // The position 999, 999 is deliberately far off, so an icon the layout failed to place shows
    // up in the comparison.
    GameObject& icon(std::string name, Vector2 size = {50, 50}) {
        GameObject& go =
            element(std::move(name), *container, {0.5f, 0.5f}, {0.5f, 0.5f}, {999, 999}, size);
        go.AddComponent<UiImage>();
        return go;
    }
    Rect rectOf(GameObject& go) { return go.GetComponent<RectTransform>()->canvasRect(); }
    GameObject* root;
    GameObject* container;
};

TEST_F(Layouts, ARowPlacesChildrenLeftToRightWithPaddingAndSpacing) {
    auto& row = container->AddComponent<HorizontalLayoutGroup>();
    // Padding here is left 10 and top 20, so A starts at (110, 120). B follows at 110 + 50 + 5 =
    // 165 and C at 165 + 80 + 5 = 250; the inactive icon takes neither width nor spacing.
    row.setPadding({10, 0, 20, 0});
    row.setSpacing(5);
    GameObject& a = icon("A");
    GameObject& b = icon("B", {80, 30});
    GameObject& hidden = icon("Hidden");
    hidden.SetActive(false);
    GameObject& c = icon("C");
    ui->updateLayout();
    EXPECT_EQ(rectOf(a), (Rect{110, 120, 50, 50}));
    EXPECT_EQ(rectOf(b), (Rect{165, 120, 80, 30}));
    EXPECT_EQ(rectOf(c), (Rect{250, 120, 50, 50}));
}

struct AlignCase {
    TextAnchor alignment;
    Vector2 firstTopLeft;
};

class RowAlignment : public Layouts, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RowAlignment, TheBlockSitsWhereTheAlignmentSays) {
    auto& row = container->AddComponent<HorizontalLayoutGroup>();
    row.setChildAlignment(GetParam().alignment);
    row.setSpacing(10);
    GameObject& a = icon("A");
    icon("B");
    ui->updateLayout();
    Rect r = rectOf(a);
    // The spare room is 490 x 150. Centring adds half of it to the corner, giving (345, 175), and
    // the lower right adds all of it, giving (590, 250).
    EXPECT_EQ((Vector2{r.x, r.y}), GetParam().firstTopLeft);
}

// Block of two 50 px icons with a 10 px gap: 110 x 50 inside 600 x 200 at (100, 100).
INSTANTIATE_TEST_SUITE_P(Layout, RowAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {100, 100}},
                                           AlignCase{TextAnchor::MiddleCenter, {345, 175}},
                                           AlignCase{TextAnchor::LowerRight, {590, 250}}));

TEST_F(Layouts, AColumnWithControlledSizesSharesTheRoom) {
    auto& column = container->AddComponent<VerticalLayoutGroup>();
    column.setChildControlWidth(true);
    column.setChildControlHeight(true);
    // One gap of 20 leaves 180 of the height, so each icon gets 90 in place of its own 50, and the
    // second starts at 100 + 90 + 20 = 210.
    column.setSpacing(20);
    GameObject& a = icon("A");
    GameObject& b = icon("B");
    ui->updateLayout();
    EXPECT_EQ(rectOf(a), (Rect{100, 100, 600, 90}));
    EXPECT_EQ(rectOf(b), (Rect{100, 210, 600, 90}));
}

TEST_F(Layouts, AGridFillsRowsAsWideAsItCan) {
    auto& grid = container->AddComponent<GridLayoutGroup>();
    grid.setCellSize({100, 80});
    grid.setSpacing({25, 10});
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 7; ++i) tiles.push_back(&icon("Tile" + std::to_string(i)));
    ui->updateLayout();
    // (600 + 25) / 125 = 5 columns.
    EXPECT_EQ(grid.columnsFor(7, 600), 5);
    EXPECT_EQ(rectOf(*tiles[0]), (Rect{100, 100, 100, 80}));
    EXPECT_EQ(rectOf(*tiles[4]), (Rect{600, 100, 100, 80}));
    // The sixth tile wraps to the second row, at 100 + 80 + 10 = 190.
    EXPECT_EQ(rectOf(*tiles[5]), (Rect{100, 190, 100, 80}));
    grid.setConstraint(GridConstraint::FixedColumnCount);
    grid.setConstraintCount(3);
    ui->updateLayout();
    EXPECT_EQ(rectOf(*tiles[3]), (Rect{100, 190, 100, 80}));
    grid.setConstraint(GridConstraint::FixedRowCount);
    grid.setConstraintCount(2);
    // Seven tiles over two fixed rows need four columns, as 3.5 is rounded up. The function is
    // asked directly, so no new layout pass is needed.
    EXPECT_EQ(grid.columnsFor(7, 600), 4);
}

TEST_F(Layouts, ASpawnedChildTakesItsPlaceFromTheLayout) {
    container->AddComponent<HorizontalLayoutGroup>().setSpacing(10);
    GameObject& earth = icon("Earth");
    frame();
    // A copy spawned as the last child, wherever its template was.
    GameObject& mars = Instantiate(earth, {&container->transform(), Vector3{-500, -500, 0}, {}});
    mars.setName("Mars");
    frame();
    EXPECT_EQ(rectOf(earth), (Rect{100, 100, 50, 50}));
    EXPECT_EQ(rectOf(mars), (Rect{160, 100, 50, 50}));
    // Destroying the first moves the rest up at once.
    world.Destroy(earth);
    frame();
    EXPECT_EQ(rectOf(mars), (Rect{100, 100, 50, 50}));
}

}  // namespace
}  // namespace uitest
