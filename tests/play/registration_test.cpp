// The play types' field and operation names are checked, with every other registered type's, in
// the registry's golden schema (tests/app/registry_schema.json). Here: the names the controller's
// state is written by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "play/game_controller.h"
#include "play_world.h"

namespace playtest {
namespace {

TEST(Registration, GameStateMembersByName) {
    registerPlayTypes();
    constexpr auto names = engine::enumNames<GameController::GameState>();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"MainMenu", "GamePlay", "Paused", "Completed", "Failed"}));
}

}  // namespace
}  // namespace playtest
