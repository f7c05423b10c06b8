#pragma once
// Tells the player, through a message box, that progress could not be saved. The store raises
// its save-failed event once per run of failures; this answers it and the game goes on.

#include <string>

#include "platform/core/component.h"

/// Opens "Progress not saved" with the store's reason when a save fails.
class SaveFailureNotice : public engine::Component {
  public:
    /// Subscribes before any Start, so that a failed first save is told too.
    void OnEnable() override;
    void OnDisable() override;

    /// Opens the box with `reason` (also for scripts and tests); nothing without a manager.
    void Show(const std::string& reason);

  private:
    bool subscribed_ = false;
};

/// Registers SaveFailureNotice (idempotent).
void registerSaveFailureNoticeType();
