// Feeds arbitrary text to the scene and prefab loader over the engine's component types: a
// document loads whole or fails with a DataError naming the file and leaves nothing behind.

#include <nlohmann/json.hpp>

#include "fuzz_input.h"
#include "platform/core/core_types.h"
#include "platform/core/world.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/physics_types.h"
#include "platform/render/components/render_types.h"
#include "platform/ui/ui_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::registerCoreTypes();
        engine::registerPhysicsTypes();
        engine::registerRenderTypes();
        engine::registerUiTypes();
        return true;
    }();
    (void)registered;
    auto document = nlohmann::json::parse(fuzzing::text(data, size), nullptr, false);
    if (document.is_discarded()) return 0;
    engine::World world;
    try {
        auto objects = engine::loadSceneObjects(world, document, "fuzz.scene.json");
        for (auto* object : objects) engine::serializeObject(*object);
    } catch (const engine::DataError& error) {
        fuzzing::check(std::string_view(error.what()).find("fuzz.scene.json") !=
                       std::string_view::npos);
    }
    world.clear();
    return 0;
}
