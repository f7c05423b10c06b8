/*
 * Turns what the store and the preferences report about damaged files into sentences for the
 * player and opens a box with them. The two sources arrive differently: a save recovery comes as a
 * store event while the component is enabled, whereas damaged preferences are looked up in Start.
 * Both go through openBox, and the wording is built by free functions that need no scene.
 */
#include "screens/save_recovery_notice.h"

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/services/preferences.h"
#include "screens/dialogs/dialogue_manager.h"
#include "store/game_store_event_handler.h"

using StoreManagement::GameStoreEventHandler;
using StoreManagement::SaveRecovery;
using StoreManagement::SaveRecoveryKind;

namespace {

// Begins with a space because it is appended to a finished sentence; a keptAs of "a.bad" gives "
// The damaged file was kept as a.bad."
std::string keptLine(const std::string& keptAs) {
    // The name lets a player (or whoever helps them) find the file in the game's data folder.
    return keptAs.empty() ? " The damaged file could not be kept."
                          : " The damaged file was kept as " + keptAs + ".";
}

void openBox(const engine::World& world, const std::string& title, const std::string& text) {
    using Brindle::Dialueges::DialogueManager;
    DialogueManager* manager = DialogueManager::Instance(world);
    if (!manager) return;
    // The manager's box has one "OK" button that closes it.
    manager->ShowDialogueBox(title, text, "OK", "Accept");
}

}  // namespace

std::string saveRecoveryMessage(const SaveRecovery& recovery) {
    // An unreadable file is checked before the kind, because it was left in place: the line about
    // a kept copy would be wrong here, so this branch returns without it. Kinds other than
    // FromBackup read as "a new game".
    if (!recovery.unreadable.empty()) {
        const char* from =
            recovery.kind == SaveRecoveryKind::FromBackup ? "from the backup copy" : "a new game";
        return "Your save file could not be read (" + recovery.unreadable +
               "), so it was left as it is and this time you play " + from +
               ". Nothing is saved until the game is started again.";
    }
    // A kind without a case of its own leaves the text empty, and only the line about the kept
    // file is returned.
    std::string text;
    switch (recovery.kind) {
        case SaveRecoveryKind::FromBackup:
            text = "Your progress was restored from the backup copy.";
            break;
        case SaveRecoveryKind::NewRecord:
            text = "No good copy of your progress was left, so a new game has started.";
            break;
        case SaveRecoveryKind::Mended:
            text = "Your progress was loaded, but parts of it could not be read and were reset.";
            break;
    }
    return text + keptLine(recovery.keptAs);
}

std::string settingsRecoveryMessage(const std::string& keptAs) {
    return "Your settings could not be read and are back to their defaults." + keptLine(keptAs);
}

void SaveRecoveryNotice::OnEnable() {
    if (subscribed_) return;
    subscribed_ = true;
    GameStoreEventHandler::OnSaveRecoveredEvt.subscribe(
        GameStoreEventHandler::OnSaveRecovered::bind<&SaveRecoveryNotice::Show>(*this));
}

void SaveRecoveryNotice::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameStoreEventHandler::OnSaveRecoveredEvt.unsubscribe(
        GameStoreEventHandler::OnSaveRecovered::bind<&SaveRecoveryNotice::Show>(*this));
}

void SaveRecoveryNotice::Start() {
    // The preferences are read before any scene object exists: asked once, here.
    if (settingsTold_) return;
    // Set before the lookup, so another Start never repeats the box, even when the first one found
    // nothing to tell.
    settingsTold_ = true;
    const auto* preferences = world().service<engine::Preferences>();
    if (preferences && preferences->damagedAtLoad())
        openBox(world(), kSettingsDamagedTitle,
                settingsRecoveryMessage(preferences->keptAsideAs()));
}

void SaveRecoveryNotice::Show(const SaveRecovery& recovery) {
    // The title follows the same test as saveRecoveryMessage, so title and text agree on whether
    // the file was damaged or unreadable.
    openBox(world(), recovery.unreadable.empty() ? kSaveDamagedTitle : kSaveUnreadableTitle,
            saveRecoveryMessage(recovery));
}

void registerSaveRecoveryNoticeType() {
    engine::TypeRegistry& registry = engine::TypeRegistry::global();
    if (registry.find<SaveRecoveryNotice>()) return;
    registry.add<SaveRecoveryNotice>("SaveRecoveryNotice");
}
