/*
 * Builds the world the arc tests run in and gives them lookup, box and comparison helpers. The
 * constructor names the world after the running test, registers the arc types and installs 3D
 * physics, so derived fixtures can load scenes in their own constructors. A missing object throws
 * instead of returning null.
 */
#include "arc_fixture.h"

#include <cmath>
#include <stdexcept>

#include "aiming/arc/arc_types.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/layers.h"
#include "platform/physics3d/physics3d.h"

namespace arctest {

ArcTest::ArcTest() : play(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    registerArcTypes();
    engine::installPhysics3D(play.world);
}

engine::GameObject& ArcTest::box(const std::string& name, engine::Vector2 centre,
                                 engine::Vector2 size, const std::string& layer) {
    return play.box(name, centre, size, layer);
}

engine::GameObject& ArcTest::object(const std::string& path) {
    engine::GameObject* go = play.world.findPath(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
}

::testing::AssertionResult near(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    // The tolerance is inclusive and applies to each axis; a NaN coordinate compares false and so
    // fails.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ") within " << tolerance;
}

}  // namespace arctest
