// The product game delegate: the bingo product's side of the casino delegate.
// So far it names the product's user-id prefix, creates the product's player
// record, the start-up loading flow and its progress bar, holds the
// custom-asset fetch of the loading that follows the launch until that bar
// lets it go, shows
// the loading spinner, builds the connection-lost, network-lost and
// coming-soon popups and the reconnect info widget, opens the network-lost
// popup when the connection goes, and stands plain placeholder screens in for
// the main lobby and the daily bonus, and answers the player record's
// shadow-card, machine, collectible-set and power-up lookups and its power-up
// save; its other screens, popups and widgets arrive with the product.
#pragma once

#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRTimer.h"
#include "product/LVBMachineLoaderDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestova {
class CollectibleSetVO;
class KSPowerUpsVO;
}  // namespace kestova

namespace whitelabel {
class CustomDaubItemVO;
class CustomDaubColorsVO;
}  // namespace whitelabel

// Product configuration, formatting and asset types (the block at the end of
// the public section).
namespace kestova {
class BingoMachineVO;
class CollectibleVO;
class MapVO;
class StringsTextVO;
}  // namespace kestova
namespace whitelabel {
class MachineInfoVO;
class RewardVO;
}  // namespace whitelabel
namespace zobrin {
struct layoutData;
class HourlyBonusVO;
class RemoteImageWidget;
class RemoteImageWidgetDelegate;
}  // namespace zobrin
namespace lvb {
class LoadingTipsVO;
}  // namespace lvb

namespace lvb {

class LVBGameDelegate : public whitelabel::WLGameDelegate {
public:
    LVBGameDelegate() = default;
    // ---- Game start ----------------------------------------------------------
    // Sets up the level manager with the product's record, level-ups waiting
    // for their trigger and no save of the manager's own, installs the
    // product's machine-loader delegate in the machine catalogue, the "TopHUD"
    // HUD and the product's casino interface, installs an empty popup
    // parameter registry, and switches the periodic save on with a full
    // countdown.
    void InitiliazeGame() override;
    // ---- The casino delegate's product hooks, at their least until the
    // lobby, bonuses and machines arrive ----
    zobrin::KSWidgetModel* CreateWLWidgetModel(const std::string&) override { return nullptr; }
    void HandleWLSubLobbyButton(const std::string&) override {}
    void HandleWLMainLobbyButton(const std::string&) override {}
    void HandleWLHudButtons(const std::string&) override {}
    void HandleWLGameEvent(const std::string&) override {}
    void OnHBCollectButtonClick(engine::Point) override {}
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    void SetMachineUnlockForMachine(int, kestova::KSMachineCategory) override {}
    bool IsPurchasedRoomAvailable(int, kestova::KSMachineCategory) override { return false; }
    void ShowDailyBonusScreen() override {}
    void DailyBonusCollected(int64_t, float, float) override {}
    void TrackDailyBonusPayoutAsPaid(int64_t) override {}
    void ShowAd() override {}
    void OnForceReloadRewardCollect(engine::Point) override {}
    void RoomActionStarted() override {}

    LVBMachineLoaderDelegate* GetMachineLoaderDelegate() const { return m_machineLoaderDelegate.get(); }

    std::string UserIDPrefix() override { return "Lorvane_"; }
    // A new LVBUserData, one reference for the caller.
    kestova::KSUserData* CreateUserObject() override;
    // The player login loading flow, owned by the caller.
    kestova::KSGameLoader* CreateLoadingFlow() override;
    // The product's progress bar (LVBLoadingScreen), one reference for the caller.
    zobrin::KSWidgetView* CreateLoadingWidget() override;

    // Set while the first loading after the launch runs (the product's loading
    // widget sets it when it loads).
    void setIsGameLoadingFromLaunch(bool fromLaunch) { m_isGameLoadingFromLaunch = fromLaunch; }
    bool getIsGameLoadingFromLaunch() const { return m_isGameLoadingFromLaunch; }
    // The custom-asset step held open for the loading widget, which completes
    // it once the automatic downloads are done and clears the flag.
    void setIsWaitingForCustomAssets(bool waiting) { m_isWaitingForCustomAssets = waiting; }
    bool getIsWaitingForCustomAssets() const { return m_isWaitingForCustomAssets; }
    // In the loading from launch: only marks the fetch as waiting (and ends the
    // from-launch state); in later loadings it completes at once.
    void StartCustomAssetFetch() override;

    // A placeholder screen named "main_lobby" or "DailyBonus" for those two
    // names until the lobby and the bonus screens are built; null otherwise.
    // One reference for the caller.
    zobrin::ZBRGameScreen* CreateWLScreenObject(const std::string& name) override;

    // A LoadingSpinner named "LoadingSpinner" for any name containing
    // "LoadingSpinner"; for "ReconnectGenericInfoWidget" the login-error
    // notice whose button reloads the game; null otherwise. One reference for
    // the caller.
    zobrin::KSWidgetView* CreateWLWidgetView(const std::string& name) override;
    // The network-disabled event opens the network-lost popup over whatever is open.
    void HandleEvent(const std::string& name) override;
    // A ConnectionLostPopup for names containing "ConnectionLostPopupNoReload"
    // or "ConnectionLostPopup"; a ComingSoonPopup for other names containing
    // "NA"; a KSNetworkDisconnectPopup for "NetworkDisconnect"; null
    // otherwise. One reference for the caller.
    zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name,
                                               engine::Dictionary* parameters) override;
    // Puts a new spinner (the widget tag + "LoadingSpinner") on the overlay
    // layer under "LoadingSpinner", without touches; while one is there the
    // new one is released unused.
    void OnShowLoadSpinner(const std::string& tag) override;
    // Hides and then drops the overlay's spinner, except for "PurchaseMachine".
    void OnHideLoadSpinner(const std::string& tag) override;

    // ---- What the product's player record asks of the delegate -----------------
    // (LVBGameDelegateUserData.cpp.) Lookups read the hub's game data; the
    // cached ones keep what they read for the delegate's life, and their
    // objects belong to the delegate.
    ~LVBGameDelegate() override;
    // The "machine_identifier" of the first "bingoMachinesDetails" row whose
    // "id" is the shadow card's; empty when none.
    virtual std::string GetMachineIDFromShadowCardId(const std::string& shadowCardId);
    // The "collectibleID" of the last bingo machine ("BingoMachineConfig" >
    // "machines" of the machine configuration) with that identifier; empty
    // when none.
    virtual std::string GetAllCollectibleIDInMachine(const std::string& machineId);
    // The first set of the "collectibleSet" sheet whose title is the id, or null.
    virtual kestova::CollectibleSetVO* GetCollectibleSetVO(const std::string& setId);
    // The "powerups" sheet by "id": a copy of the cached map, its objects the cache's.
    virtual std::map<std::string, kestova::KSPowerUpsVO*> GetKSPowerupVO();
    // Sends the text, signed, with the player's blob id
    // ("User.savePowerupDataWithHashing"). Once the server took it, the record
    // is refreshed and the HUD shows it 3.5 s later; a failure is left alone.
    virtual void SavePowerUpToServer(const std::string& powerupData);
    void SavePowerUpRewardsSuccess(engine::Object* answer);
    void SavePowerUpRewardsFail(engine::Object* failure);
    virtual bool getGamePlayTutorialInProgress() { return m_gamePlayTutorialInProgress; }
    virtual void setGamePlayTutorialInProgress(bool running) { m_gamePlayTutorialInProgress = running; }

    // ---- A bingo round's flags and the product's reactions to it ---------------
    // (LVBGameDelegateBingo.cpp.) The reactions (bubbles, popups, sales, the
    // losing streak) arrive with the lobby, sales and rewards; until then each
    // call is noted by name, in order, in GetProductActions.
    virtual void setMissedDaubCount(int count) { m_missedDaubCount = count; }
    virtual int getMissedDaubCount() const { return m_missedDaubCount; }
    // The low-on-coins placement was triggered and waits for its game result.
    virtual bool getIsLocPlacementActive() const { return m_isLocPlacementActive; }
    virtual void setIsLocPlacementActive(bool active) { m_isLocPlacementActive = active; }
    // The low-on-coins popup has been shown.
    virtual bool getIsLocShown() const { return m_isLocShown; }
    virtual void setIsLocShown(bool shown) { m_isLocShown = shown; }
    virtual bool getIsLosingStreakShown() const { return m_isLosingStreakShown; }
    virtual void setIsLosingStreakShown(bool shown) { m_isLosingStreakShown = shown; }
    // Set by the losing-streak check when the popup is due.
    virtual bool getShowLoosingStreakPopup() const { return m_showLoosingStreakPopup; }
    virtual void setShowLoosingStreakPopup(bool show) { m_showLoosingStreakPopup = show; }
    // Server seconds; 0 while no streak runs.
    virtual int64_t getLoosingStreakStartTime() const { return m_loosingStreakStartTime; }
    virtual void setLoosingStreakStartTime(int64_t seconds) { m_loosingStreakStartTime = seconds; }
    virtual void ShowRoomReadyToPlayBubble();
    virtual void ShowFeaturedGamePopup();
    virtual void ShowDaubAlertSale();
    virtual void SaveLoosingStreakData();
    virtual void CheckLoosingStreakCondition();
    // When flagged: the "LoosingStreak" popup; then the flag clears and the
    // losing-streak-shown flag is set.
    virtual void HandleLoosingStreak();
    const std::vector<std::string>& GetProductActions() const { return m_productActions; }
    void ClearProductActions() { m_productActions.clear(); }

    // ---- Custom daubers ----------------------------------------------------------
    // The row of "customDaubs" / "customDaubColors" with that "id" (the last
    // one read when two share it), or null. The maps are built on the first
    // call and kept for the delegate's life; the objects are the maps'.
    virtual whitelabel::CustomDaubItemVO* GetCustomDaubItemVO(const std::string& id);
    virtual whitelabel::CustomDaubColorsVO* GetCustomDaubColorVO(const std::string& id);
    // RRGGBB read as hexadecimal up to the first other character (so "#..."
    // reads 0): red, green and blue between 0 and 1, alpha 1.
    static engine::Color4F GetRGBFromHexString(const std::string& hex);

    // ---- Product configuration, display formatting and casino assets ------------
    // (LVBGameDelegateConfig.cpp, LVBGameDelegateFormatting.cpp,
    // LVBGameDelegateAssets.cpp.) Cached getters fill their cache from the
    // sheet on the first call that finds it empty and keep it for the
    // delegate's life; copies share the cache's objects, which stay the
    // delegate's. Uncached lookups read their source on every call.
    kestova::CollectibleVO* GetCollectible(const std::string& id);
    whitelabel::MachineInfoVO* GetMachineInfo(const std::string& machineId);
    // "rewards" by "id" and, in a cache of its own, by "name".
    std::map<std::string, whitelabel::RewardVO*> GetRewardSheet();
    std::map<std::string, whitelabel::RewardVO*> GetRewardSheetWithName();
    // 0 (or null for the power-ups) when no reward has the id.
    int GetRewardCoin(const std::string& id);
    int GetRewardEnergy(const std::string& id);
    engine::Dictionary* GetRewardPowerups(const std::string& id);
    whitelabel::RewardVO* GetRewardVO(const std::string& id);
    // "TextAndDescriptions": whichever of the two first fills the shared
    // cache decides its key ("title" or "id").
    std::map<std::string, kestova::StringsTextVO*> GetStringsTextWithNameVO();
    std::map<std::string, kestova::StringsTextVO*> GetStringsTextVO();
    // The dauber-item cache, filled from "customDaub" when still empty.
    std::map<std::string, whitelabel::CustomDaubItemVO*> GetCustomDaubVO();
    std::vector<kestova::CollectibleSetVO*> GetCollectibleSet();
    // The "collectibles" / "oldCollectibles" list of the set with that title, or null.
    engine::Array* GetFGCollectibleArray(const std::string& setTitle);
    engine::Array* GetOldCollectibleArray(const std::string& setTitle);
    // One of the "loadingTips" at random, or null when there is none.
    lvb::LoadingTipsVO* GetRandomLoadingTipsVO();
    // The machine catalogue's bingo machine of that id, or null.
    kestova::BingoMachineVO* GetMachine(const std::string& machineId);
    // "bingoMachinesDetails": the "id" of the first row for the room, and the
    // "machine_identifier" of the first row of the shadow card; empty when none.
    std::string GetMachineIDForShadowCard(const std::string& roomId);
    std::string GetRoomIdFromShadowId(const std::string& shadowId);
    // The "machine_identifier" of the first bingo machine of the machine
    // configuration with that "collectibleID"; empty when none.
    std::string GetMachineIDUsingCollectibleID(const std::string& collectibleId);
    // The machine configuration's bingo machines, built on the first call
    // and kept from then on (even when empty).
    engine::Array* GetBingoMachineVO();
    // For "powerUpRewards" only: a new autoreleased dictionary from "id" to
    // a PowerUpRewardsVO; null for any other sheet.
    engine::Dictionary* CreateVODictionary(const std::string& sheetName);
    // The "hourlyBonusConfig" row of the highest level not above the
    // player's (the last such row in sheet order); the first row when none
    // qualifies; null without rows. Autoreleased with its frame.
    zobrin::HourlyBonusVO* GetHourlyBonusVO();
    // A map's rows. Every sheet name containing "wistera" shares one cache
    // and every other name the other one, whichever sheet filled it.
    std::vector<kestova::MapVO*> GetMapVOs(const std::string& sheet);
    kestova::MapVO* GetMapVO(const std::string& sheet, const std::string& machineId);
    // "a.b.c" as a * 10000 + b * 100 + c; with fewer than three parts the
    // first part alone.
    static int GetVersionFromString(const std::string& version);

    // Countdown texts: "HH:MM:SS", "N Days" from one day on; the styles
    // "minutes" (HH:MM), "seconds" (MM:SS), "days" and "dayswithminutes".
    std::string FormatTimeForDisplay(int64_t remaining, const std::string& style);
    static std::string AppendTimeWithZero(int value);
    // The amount with a magnitude letter from "K" (smallest 1) to "Q"
    // (smallest 5), keeping precision - 1 leading digits.
    std::string FormatNumberWithSigns(int64_t amount, int smallest, int precision);
    // A widget over the file at path, shown at half the entry's size; null
    // when there is no such file or skipLocal is set (the caller downloads).
    // One reference for the caller.
    zobrin::RemoteImageWidget* SetRemoteImageWidget(const std::string& name, const std::string& path,
                                                    const zobrin::layoutData& entry, bool skipLocal,
                                                    zobrin::RemoteImageWidgetDelegate* delegate);
    // The machine's analytics name for a bingo machine id, else the name
    // (the active screen's name for an empty one).
    std::string GetAnalyticsIDForScreen(const std::string& name);
    std::string GetCollectibleAnalyticsType(const std::string& id) override;
    std::string GetCollectibleAnalyticsName(const std::string& id) override;
    // Prints a layout file's objects to standard output (a development aid).
    void PrintLayoutObjects(const std::string& path);

    // Queues under "NON_AUTODOWNLOAD_ASSETS" the packs of "autoAssets" and of
    // the last random collectible's set that are not on the device yet.
    void DownloadCasinoAssets();

private:
    // Released with the delegate (LVBGameDelegateConfig.cpp).
    struct ConfigCaches {
        ConfigCaches() = default;
        ConfigCaches(const ConfigCaches&) = delete;
        ConfigCaches& operator=(const ConfigCaches&) = delete;
        ~ConfigCaches();
        std::map<std::string, kestova::CollectibleVO*> collectibles;
        std::map<std::string, whitelabel::MachineInfoVO*> machineInfo;
        std::map<std::string, whitelabel::RewardVO*> rewardsById;
        std::map<std::string, whitelabel::RewardVO*> rewardsByName;
        std::map<std::string, kestova::StringsTextVO*> texts;
        std::vector<lvb::LoadingTipsVO*> loadingTips;
        std::vector<kestova::MapVO*> wisteraMapRows;
        std::vector<kestova::MapVO*> otherMapRows;
        engine::Array* bingoMachines = nullptr;
    };
    ConfigCaches m_configCaches;
    // ---- end of product configuration ----

private:
    void NoteProductAction(const std::string& name) { m_productActions.push_back(name); }

    int m_missedDaubCount = 0;
    bool m_isLocPlacementActive = false;
    bool m_isLocShown = false;
    bool m_isLosingStreakShown = false;
    bool m_showLoosingStreakPopup = false;
    int64_t m_loosingStreakStartTime = 0;
    std::vector<std::string> m_productActions;
    std::map<std::string, whitelabel::CustomDaubItemVO*> m_customDaubItems;
    std::map<std::string, whitelabel::CustomDaubColorsVO*> m_customDaubColors;
    bool m_customDaubsRead = false;

    bool m_isGameLoadingFromLaunch = false;
    bool m_isWaitingForCustomAssets = false;

    void RefreshUserDataAfterSavingPowerupData();

    std::map<std::string, kestova::KSPowerUpsVO*> m_powerUpDescriptions;
    std::vector<kestova::CollectibleSetVO*> m_collectibleSets;
    bool m_gamePlayTutorialInProgress = false;
    zobrin::ZBRTimerHandle m_hudRefresh;
    // Made at the first game start, kept for the delegate's life.
    std::unique_ptr<LVBMachineLoaderDelegate> m_machineLoaderDelegate;
    std::unique_ptr<LVBCasinoInterface> m_casinoInterface;
};

}  // namespace lvb
