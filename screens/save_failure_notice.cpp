/*
 * Ties a message box to the store's save-failed event. Enabling the component subscribes Show,
 * disabling it takes the same binding out again, and an event raised in between opens the box with
 * the store's reason.
 */
#include "screens/save_failure_notice.h"

#include "platform/core/type_registry.h"
#include "screens/dialogs/dialogue_manager.h"
#include "store/game_store_event_handler.h"

using StoreManagement::GameStoreEventHandler;

void SaveFailureNotice::OnEnable() {
    // The flag keeps the two calls balanced: a repeated enable adds no second subscription, so one
    // failure does not open two boxes.
    if (subscribed_) return;
    subscribed_ = true;
    GameStoreEventHandler::OnSaveFailedEvt.subscribe(
        GameStoreEventHandler::OnSaveFailed::bind<&SaveFailureNotice::Show>(*this));
}

void SaveFailureNotice::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameStoreEventHandler::OnSaveFailedEvt.unsubscribe(
        GameStoreEventHandler::OnSaveFailed::bind<&SaveFailureNotice::Show>(*this));
}

void SaveFailureNotice::Show(const std::string& reason) {
    using Brindle::Dialueges::DialogueManager;
    DialogueManager* manager = DialogueManager::Instance(world());
    // A scene without a dialogue manager drops the message quietly.
    if (!manager) return;
    // The manager's box has one "OK" button that closes it; play is not interrupted.
    manager->ShowDialogueBox("Progress not saved", reason, "OK", "Accept");
}

void registerSaveFailureNoticeType() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<SaveFailureNotice>()) return;
    registry.add<SaveFailureNotice>("SaveFailureNotice").method("Show", &SaveFailureNotice::Show);
}
