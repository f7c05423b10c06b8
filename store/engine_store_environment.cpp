/*
 * Forwards each store request to a service of the engine world, keeping no state but the world
 * reference.
 */
#include "store/engine_store_environment.h"

#include "platform/services/application.h"
#include "platform/services/preferences.h"

namespace StoreManagement {

EngineStoreEnvironment::EngineStoreEnvironment(engine::World& world) : world_(world) {
    // Fail before start-up touches anything, not halfway through it.
    world_.requireService<engine::Application>();
    // Only presence is checked; the references are dropped, and each method below asks the world
    // again.
    world_.requireService<engine::Preferences>();
}

std::filesystem::path EngineStoreEnvironment::dataDir() const {
    return world_.requireService<engine::Application>().persistentDataPath();
}

bool EngineStoreEnvironment::hasKey(const std::string& key) const {
    return world_.requireService<engine::Preferences>().HasKey(key);
}

std::string EngineStoreEnvironment::getString(const std::string& key) const {
    return world_.requireService<engine::Preferences>().GetString(key);
}

void EngineStoreEnvironment::setString(const std::string& key, const std::string& value) {
    world_.requireService<engine::Preferences>().SetString(key, value);
}

// GameStore::startUp calls this before it looks for the XMLCreated key, so the wipe removes that
// key too and the run counts as a first run.
void EngineStoreEnvironment::deleteAll() {
    world_.requireService<engine::Preferences>().DeleteAll();
}

// Logging needs no service, so the constructor has nothing to check for it.
void EngineStoreEnvironment::log(std::string_view line) {
    world_.log().write(line);
}

}  // namespace StoreManagement
