#pragma once
// What start-up did about a damaged save, or one the system refused to read, so that the player
// can be told in plain words: the store raises it through the event hub and a screen answers with
// a message box.

#include <string>

namespace StoreManagement {

/// Where the progress came from after the save file was found damaged.
enum class SaveRecoveryKind {
    FromBackup,  ///< the backup loaded
    NewRecord,   ///< no good copy was left: a new game
    Mended,      ///< the file loaded after parts of it were mended or reset
};

/// A damaged or unreadable save that start-up got past.
struct SaveRecovery {
    SaveRecoveryKind kind = SaveRecoveryKind::FromBackup;
    /// The file name the damaged bytes were kept as ("GameData.text.bad-<UTC time>"); empty when
    /// they could not be kept.
    std::string keptAs;
    /// Set when the system refused to read a save (its reason, "Permission denied"): that file is
    /// left as it is and nothing is saved this run; `kind` says what the run plays from.
    std::string unreadable;
};

}  // namespace StoreManagement
