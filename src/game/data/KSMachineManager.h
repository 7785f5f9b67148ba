// The machine catalogue: turns the machine configuration into machine records
// and answers which record belongs to an id, whether the player may play it,
// which machines a level-up unlocks, where its files are, how a tapped machine
// is opened, which machines the player plays most, and refreshes the player's
// data when a machine is opened. A singleton created on first use, never
// destroyed. It owns its cache of records (never cleared) and holds one
// reference to each dictionary it keeps; the current record and the delegate
// are not owned. Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/ZBRTimer.h"
#include "game/data/KSMachineCategory.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace zobrin {
class ZBRGameScreen;
}

namespace kestova {

class KSIconContainerVO;
class KSMachineLoaderDelegate;
class KSMachineVO;

// A work entry of the most-played list and the next-unlock search.
struct MachineDataHolder {
    std::string machineId;
    KSMachineCategory category = KSMachineCategorySlots;
    std::string preRollVideoID;
    int32_t pivot = 0;  // the play count, or the required level
};

// Strict: usable for sorting.
bool comparePivotAscending(const MachineDataHolder& a, const MachineDataHolder& b);
// True when a's pivot is at least b's. Not a strict weak ordering: never sort
// with it (the most-played list builds its own strict order).
bool comparePivotDecending(const MachineDataHolder& a, const MachineDataHolder& b);

class KSMachineManager : public engine::Object {
public:
    static constexpr const char* kAllMachinesKey = "all_machines";
    static constexpr const char* kAllSlotsWindowKey = "-1";
    static constexpr const char* kMostPlayedSheet = "mostPlayedWidget";
    static constexpr const char* kEntryRefreshMethod = "User.getUserCurrentDataObjects";
    // Seconds the entry refresh waits for an offset save's completion notice
    // before it goes on without it: a retried save may never send one.
    static constexpr double kSaveOffsetWaitSeconds = 10;

    static KSMachineManager* GetInstance();

    // ---- Properties ------------------------------------------------------------
    KSMachineLoaderDelegate* getCasinoMachineDelegate() const { return casinoMachineDelegate; }
    void setCasinoMachineDelegate(KSMachineLoaderDelegate* delegate) { casinoMachineDelegate = delegate; }
    engine::Dictionary* getShowPlayBtnForMachine() const { return showPlayBtnForMachine; }
    void setShowPlayBtnForMachine(engine::Dictionary* machines) {
        engine::assignRetained(showPlayBtnForMachine, machines);
    }
    KSMachineVO* getCurrentMachineVO() const { return currentMachineVO; }
    void setCurrentMachineVO(KSMachineVO* machine) { currentMachineVO = machine; }
    std::string getMachineOpenParticleTextureName() const { return machineOpenParticleTextureName; }
    void setMachineOpenParticleTextureName(const std::string& name) { machineOpenParticleTextureName = name; }
    std::string getCurrentLobbyTab() const { return currentLobbyTab; }
    void setCurrentLobbyTab(const std::string& tab) { currentLobbyTab = tab; }
    bool getPostCoinUpdateToMachine() const { return postCoinUpdateToMachine; }
    void setPostCoinUpdateToMachine(bool post) { postCoinUpdateToMachine = post; }
    int64_t getMachineLoadStartTime() const { return machineLoadStartTime; }
    void setMachineLoadStartTime(int64_t seconds) { machineLoadStartTime = seconds; }
    bool getMachineLoadStarted() const { return machineLoadStarted; }
    void setMachineLoadStarted(bool started) { machineLoadStarted = started; }
    bool getDoDGameplayExitted() const { return doDGameplayExitted; }
    void setDoDGameplayExitted(bool exited) { doDGameplayExitted = exited; }
    // Machine id (or "all_machines") to {"unlock_time", optional "free_spin"}.
    engine::Dictionary* getGiftedMachines() const { return giftedMachines; }
    void setGiftedMachines(engine::Dictionary* gifts) { engine::assignRetained(giftedMachines, gifts); }
    // Decimal "machine_type" (or "-1": every non-VIP slot machine) to the
    // window's end in server seconds.
    engine::Dictionary* getLTEMMachines() const { return LTEMMachines; }
    void setLTEMMachines(engine::Dictionary* windows) { engine::assignRetained(LTEMMachines, windows); }
    int32_t getReloadGamePopupCounter() const { return reloadGamePopupCounter; }
    void setReloadGamePopupCounter(int32_t counter) { reloadGamePopupCounter = counter; }

    // ---- Lookup --------------------------------------------------------------------
    // The cached record, built on a miss; null when the configuration has none.
    KSMachineVO* GetMachineData(const std::string& id, KSMachineCategory category);
    KSMachineVO* GetMachineDataForIcon(KSIconContainerVO* iconContainer);
    // A fresh (autoreleased) record from the category's section, or null.
    KSMachineVO* GetMachineDataFromGameData(const std::string& id, KSMachineCategory category);
    // Fills the cache from every section; category text to (id to record).
    engine::Dictionary* GetAllMachineData();
    // Id to record for the category after the full build, or null.
    engine::Dictionary* GetMachineDataForCategory(KSMachineCategory category);

    // ---- Unlock rules ----------------------------------------------------------------
    // Level, featured, preview, VIP tier, then the three timed rules; the first
    // that holds unlocks, and the later ones are not evaluated.
    bool IsMachineUnlocked(const std::string& id, KSMachineCategory category);
    // The timed rules also mark the record's timed-unlock fields.
    bool GetIsForceUnlockedAllMachines(const std::string& id, KSMachineCategory category);
    bool GetIsForceUnlockedMachine(const std::string& id, KSMachineCategory category);
    bool GetIsLimitedTimeUnlock(const std::string& id, KSMachineCategory category);
    void ResetGiftedMachine(const std::string& id, KSMachineCategory category);
    void SetMachineUnlocked(int machineType, KSMachineCategory category);
    bool IsPurchasedRoomAvailable(const std::string& id, KSMachineCategory category);
    std::string GetStoreUrl();
    // The download folder of the record's first machine asset; empty when unknown.
    std::string GetMachineFolder(const std::string& id, KSMachineCategory category);
    // The non-VIP slot machines of the lowest required level above `level`
    // (cached records, configuration order).
    std::vector<KSMachineVO*> GetNextSetMachineUnlockAtLevel(int level);
    // The non-VIP slot machines whose required level is in (oldLevel, newLevel]:
    // fresh autoreleased records in configuration order.
    std::vector<KSMachineVO*> GetUnlockingMachineSetForLevelJump(int oldLevel, int newLevel);

    // ---- Opening machines ----------------------------------------------------------
    // The tutorial widget for "Machine", then the loading transition to the
    // screen (taking over the caller's reference).
    void LaunchMachine(zobrin::ZBRGameScreen* screen);
    void OnMachineIconTapped(const std::string& id, KSMachineCategory category, bool showOpenPopup,
                             bool fromPortrait, const std::string& source);
    // Starts the entry refresh and pushes the placeholder screen, which opens
    // the machine once the running one is unloaded.
    void LoadMachineViaDummyScreen(const std::string& id, KSMachineCategory category, bool showOpenPopup,
                                   bool fromPortrait, const std::string& source);
    // The launch source is a text ("" for none): a 0 there would build a
    // string from a null pointer, so it does not compile.
    void OnMachineIconTapped(const std::string&, KSMachineCategory, bool, bool, std::nullptr_t) = delete;
    void LoadMachineViaDummyScreen(const std::string&, KSMachineCategory, bool, bool,
                                   std::nullptr_t) = delete;
    void OnJackpotMachineIconTapped(const std::string& id, bool flag) {
        (void)id;
        (void)flag;
    }

    // ---- Most-played list ------------------------------------------------------------
    // Most played first (ties: the later entry first); without any count, every
    // known machine of the "mostPlayedWidget" sheet, whatever `count` is.
    std::vector<KSMachineVO*> GetMostPlayedMachineList(int count);

    // ---- Machine-entry refresh -------------------------------------------------------
    // Pushes pending offsets, then reads the player's server data; returns at once.
    void HandleMachineEntryRefresh();
    void SaveOffsetDataCallCompleted(engine::Object* result);
    void MachineEntryRefreshServerCall();
    void MachineEntryRefreshCallbackSuccess(engine::Object* reply);
    void MachineEntryRefreshCallbackFailed(engine::Object* reply);
    // The wait for an offset save's notice has run out: stop waiting and call.
    void SaveOffsetWaitExpired();
    bool IsWaitingForOffsetSave() const { return m_waitingForOffsetSave; }
    int32_t getSaveOffsetRetryCount() const { return saveOffsetRetryCount; }
    int32_t getEntryRefreshRetryCount() const { return entryRefreshRetryCount; }

    // Empties the cache of records and forgets the current record, as after
    // library load (tests only: the game keeps its records for the process).
    void ResetForTesting();

private:
    KSMachineManager();
    ~KSMachineManager() override;

    // The category's dictionary in the cache, or null.
    engine::Dictionary* CacheFor(KSMachineCategory category) const;
    void StopWaitingForOffsetSave();
    int64_t CurrentServerTime() const;

    // A record for the cache on a miss: taken from the records last made of
    // the category's section when that section is still the one configured,
    // else from a new set made of it. A lobby asking for each of its rooms in
    // turn so makes the section's records once, not once per room; each
    // record is handed out once, as a fresh one would be.
    KSMachineVO* TakeMadeRecord(const std::string& id, KSMachineCategory category);

    engine::Dictionary* machineCache;
    // Of TakeMadeRecord, by category: the section the records were made of
    // (one reference, with its length then) and the records not handed out
    // yet, by id (one reference).
    struct MadeRecords {
        engine::Array* rows = nullptr;
        size_t rowCount = 0;
        engine::Dictionary* records = nullptr;
    };
    std::map<int, MadeRecords> madeRecords;
    int32_t saveOffsetRetryCount = 0;
    int32_t entryRefreshRetryCount = 0;
    KSMachineLoaderDelegate* casinoMachineDelegate = nullptr;
    engine::Dictionary* showPlayBtnForMachine;
    KSMachineVO* currentMachineVO = nullptr;
    std::string machineOpenParticleTextureName;
    std::string currentLobbyTab;
    bool postCoinUpdateToMachine = false;
    int64_t machineLoadStartTime = 0;
    bool machineLoadStarted = false;
    bool doDGameplayExitted = false;
    engine::Dictionary* giftedMachines = nullptr;
    engine::Dictionary* LTEMMachines = nullptr;
    int32_t reloadGamePopupCounter = 0;

    bool m_waitingForOffsetSave = false;
    zobrin::ZBRTimerHandle m_saveOffsetWait;
};

}  // namespace kestova
