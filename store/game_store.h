#pragma once
// The store service: owns the progress record, serves it to the game and keeps the save file.
// A component of the game scene: the first one made becomes the single instance and outlives
// scene changes; its Start (late in the execution order) starts the store up.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/atomic_file_writer.h"
#include "store/save_file_loader.h"
#include "store/store_data.h"
#include "store/store_environment.h"

namespace StoreManagement {

/// The one long-lived owner of the progress record. Main thread only.
class GameStore : public engine::Component {
  public:
    /// A candidate of the item offer after a won level; held in memory only, never saved.
    struct boxItem {
        std::int32_t boxID = 0;   ///< the item's ID
        std::string boxCategory;  ///< the item's category name
        bool operator==(const boxItem&) const = default;
    };

    /// Integer in [minInclusive, maxExclusive); minInclusive for an empty range.
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;
    /// The wall clock, for naming files kept aside.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The offer choice as one value, for calls by name (which have no out arguments).
    struct BoxChoice {
        bool found = false;        ///< false when every item is owned
        int itemID = 0;            ///< the chosen item's ID; 0 when none
        std::string itemCategory;  ///< the chosen item's category name; empty when none
    };

    /// Preference key that marks a written save file.
    static constexpr const char* kXmlCreatedKey = "XMLCreated";
    /// Execution order of the type: after every ordinary component, so that each subscriber's
    /// OnEnable and Start have run before Start raises the data-synchronised event.
    static constexpr int kExecutionOrder = 1000;

    /// The live instance; empty until the first store's Awake, and again after its OnDestroy.
    static inline engine::Ref<GameStore> _instance;

    bool clearPrefs = false;          ///< developer switch: wipe the preferences, start afresh
    std::string filePath;             ///< full path of the save file, set at start-up
    StoreData storeData;              ///< the progress record; others change it in place
    std::vector<boxItem> totalItems;  ///< candidates of the last offer choice
    boxItem itemBox;                  ///< the candidate most recently made during that choice

    GameStore();
    /// Leaves the event hub so no handler outlives the store.
    ~GameStore() override;
    GameStore(const GameStore&) = delete;
    GameStore& operator=(const GameStore&) = delete;

    /// The recorded instance, or null when none was made yet (or it was destroyed).
    static GameStore* Instance();
    /// The recorded instance; when there is none, the first store of `world` (active or not)
    /// that is not being destroyed, which is then recorded. Null when the world has none.
    static GameStore* Instance(const engine::World& world);

    /// Creation: the first store records itself and survives scene changes, and takes the
    /// game's content and the engine's random source; a later one destroys its object.
    void Awake() override;
    /// Start-up (startUp) over the engine's services, unless content or services are missing.
    void Start() override;
    /// Forgets the instance when it is this one and leaves the event hub.
    void OnDestroy() override;

    /// The platform services; must outlive the store. Needed before startUp, Save and Load.
    void setEnvironment(StoreEnvironment& environment) { environment_ = &environment; }
    /// The content's initial record: what a first run writes and what loads are merged with.
    /// Also becomes `storeData` until start-up writes or loads the real one.
    void setContent(StoreData initialRecord);
    /// Replaces the random source of the offer choice (the engine's, once it is attached).
    void setRandomRange(RandomRange randomRange) { randomRange_ = std::move(randomRange); }
    /// Whether content was given (by setContent, or by Awake from the game's asset files).
    bool hasContent() const { return hasContent_; }
    /// Replaces the clock (tests).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    /// Test seam for failing saves at a chosen step.
    void setSaveFaultHook(engine::WriteFaultHook hook) { saveFault_ = std::move(hook); }
    /// Test seam: the system calls saves make (null: the real ones); must outlive the store.
    void setSaveFileCalls(engine::FileCalls* calls) { saveCalls_ = calls; }
    /// Test seam for failing reads of the save and its backup.
    void setSaveFileReader(SaveFileReader reader) { saveReader_ = std::move(reader); }
    /// Why saving is off for this run (a save the system refused to read must not be saved
    /// over); empty while saves go ahead.
    const std::string& savingBlocked() const { return savingBlocked_; }

    /// Start-up, once before the first frame: places the save file, writes the initial record
    /// on a first run or loads the saved one (recovering from a bad file), subscribes the
    /// selection handlers and raises the data-synchronised event. A handler's exception goes
    /// on to the caller after the store is fully set up.
    void startUp();

    /// Writes `storeData` to `filePath` atomically, keeping the replaced file as the backup.
    /// False, with one log line, when it fails; the record stays in memory. The first failure
    /// after a success (or of the run) raises the hub's save-failed event with the reason.
    bool Save();
    /// Replaces `storeData` with the saved record, its backup, or a new record; always true.
    bool Load();

    /// The stored record of level `levelNum`, or an unsaved default record (one target, par 1)
    /// that is reset at every miss.
    LevelDesignData& getLevelData(int levelNum);
    /// Owns and selects item `itemID` of every category named `catName` and deselects the
    /// other owned items there; sets the matching selection. Does not save or raise an event.
    void UnlockItem(const std::string& catName, int itemID);

    /// The level to play next.
    int getCurrentLevel() const { return storeData.playLevel; }
    /// Sets the level to play next.
    void setCurrentLevel(int lvl) { storeData.playLevel = lvl; }
    /// ID of the selected costume.
    int getSelectedPlayerID() const { return storeData.selectedPlayer; }
    /// Sets the selected costume's ID; item flags stay.
    void setSelectedPlayer(int id) { storeData.selectedPlayer = id; }
    /// ID of the selected weapon.
    int getSelectedWeaponID() const { return storeData.selectedWeapon; }
    /// Sets the selected weapon's ID; item flags stay.
    void setSelectedWeapon(int id) { storeData.selectedWeapon = id; }
    /// Name of the selected costume; the first owned costume's when the selection is out of
    /// range; empty when there is no costume category.
    std::string getSelectedPlayerName() const;
    /// Name of the selected weapon, with the same fallbacks.
    std::string getSelectedWeaponName() const;
    /// Currency balance.
    int getTotalCurrency() const { return storeData.totalCurrency; }
    /// Adds `value` (negative spends), held at the 32-bit limits; always true.
    bool setToCurrency(int value);
    /// XP total.
    int getCurrentXps() const { return storeData.playerXps; }
    /// Adds `earnedXp` to the XP total, held at the 32-bit limits.
    void setCurrentXps(int earnedXp);
    /// XP threshold of the next item offer; past the list's end, appends last + 150 and
    /// returns it.
    int getXpNeededForSkin();
    /// Moves on to the next offer threshold.
    void updateNeededXpIndex() { storeData.updateIndex(); }
    /// ID of the costume after the selected one, or -1 when there is none.
    int getNextCostumeID() const;
    /// Picks a random item nobody owns yet, every one equally likely. False, with 0 and an
    /// empty name, when everything is owned.
    bool CalculateBestItemForBox(int& itemID, std::string& itemCategory);
    /// The same choice with its outputs in one value.
    BoxChoice CalculateBestItemForBox();
    /// Handler of the player-selected event: selects costume `playerID`, then saves.
    void UpdatePlayerInfo(int playerID);
    /// Handler of the weapon-selected event: selects weapon `weaponID`, then saves.
    void UpdateWeaponInfo(int weaponID);

  private:
    void log(std::string_view line) const;
    StoreEnvironment& environment() const;
    void subscribeSelectionHandlers();
    void unsubscribeSelectionHandlers();
    void select(std::size_t categoryIndex, int id, std::int32_t& selection);
    bool saveFailed(const std::string& reason);

    StoreEnvironment* environment_ = nullptr;
    std::unique_ptr<StoreEnvironment> engineEnvironment_;  // over the world's services
    StoreData content_;
    LevelDesignData unsavedLevel_;
    RandomRange randomRange_;
    Clock clock_;
    engine::WriteFaultHook saveFault_;
    engine::FileCalls* saveCalls_ = nullptr;
    SaveFileReader saveReader_;
    std::string savingBlocked_;
    bool lastSaveFailed_ = false;  // the player is told once per run of failures
    std::mt19937 defaultRandom_{0x5eed5u};
    bool subscribed_ = false;
    bool hasContent_ = false;
    bool duplicate_ = false;    // a later store, going away in Awake
    std::string contentError_;  // why Awake could not assemble the content
};

}  // namespace StoreManagement
