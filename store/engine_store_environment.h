#pragma once
// The store's platform services taken from a running world: the data folder of the
// Application, the Preferences store and the world's log.

#include "platform/core/world.h"
#include "store/store_environment.h"

namespace StoreManagement {

/// StoreEnvironment over the services of one world. Each call looks the service up afresh, so a
/// service replaced by the app is never used after it is gone. Main thread only.
class EngineStoreEnvironment final : public StoreEnvironment {
  public:
    /// Over `world`, which must outlive this; throws std::logic_error naming a missing service
    /// (engine::Application or engine::Preferences).
    explicit EngineStoreEnvironment(engine::World& world);

    /// The Application's persistent data path.
    std::filesystem::path dataDir() const override;
    /// Whether the Preferences hold `key`.
    bool hasKey(const std::string& key) const override;
    /// The string preference `key`; empty when absent.
    std::string getString(const std::string& key) const override;
    /// Stores the string preference `key` (written to its file at once).
    void setString(const std::string& key, const std::string& value) override;
    /// Deletes every preference.
    void deleteAll() override;
    /// One line to the world's log.
    void log(std::string_view line) override;

  private:
    engine::World& world_;
};

}  // namespace StoreManagement
