#pragma once
// Tells the player, through a message box, that start-up found the save (or the preferences)
// damaged and what the game did about it: the backup loaded, a new game, or the mended file, and
// where the damaged file was kept. The store raises its recovery event during its Start; this
// subscribes before any Start so that the event is not missed.

#include <string>

#include "platform/core/component.h"
#include "store/save_recovery.h"

/// The box's title for a damaged save.
inline constexpr const char* kSaveDamagedTitle = "Save file damaged";
/// The box's title for a save the system refused to read.
inline constexpr const char* kSaveUnreadableTitle = "Save file could not be read";
/// The box's title for damaged preferences.
inline constexpr const char* kSettingsDamagedTitle = "Settings file damaged";

/// What the box says of a recovered save, in the player's words.
std::string saveRecoveryMessage(const StoreManagement::SaveRecovery& recovery);
/// What the box says of preferences that were damaged and started afresh; `keptAs` is the name
/// the damaged file was kept as (empty: it could not be kept).
std::string settingsRecoveryMessage(const std::string& keptAs);

/// Opens the box for a recovered save or damaged preferences.
class SaveRecoveryNotice : public engine::Component {
  public:
    /// Subscribes before any Start, so that the store's start-up is heard.
    void OnEnable() override;
    void OnDisable() override;
    /// Tells of preferences that were damaged when the game read them.
    void Start() override;

    /// Opens the box for `recovery`; nothing without a dialogue manager.
    void Show(const StoreManagement::SaveRecovery& recovery);

  private:
    bool subscribed_ = false;
    bool settingsTold_ = false;
};

/// Registers SaveRecoveryNotice (idempotent).
void registerSaveRecoveryNoticeType();
