// The game's configuration store: what the server configures (initial
// configuration, game configuration, game-data sheets, machine configuration,
// time events) and the templates that turn a sheet into value objects. The
// hub's one manager lives until the process-state reset (GetInstance returns
// it; before the hub has one it is created on first use, and the hub then
// takes that same object). It holds one reference to each dictionary it keeps. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/KSBasicVO.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/KSCommunicationManager.h"
#include "net/http/KSPlatformEventServiceAPI.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace kestova {

class KSGameDataManager : public engine::Object, public zobrin::KSResponseHandler {
public:
    // Cache files in the documents folder and the settings keys of the time
    // stamps they were written under.
    static constexpr const char* kGameDataCacheFile = "game_data_json_file.json";
    static constexpr const char* kMachineDataCacheFile = "machine_json_file.json";
    static constexpr const char* kGameDataTimeStampKey = "GAMEDATA_TIMESTAMP_KEY";
    static constexpr const char* kMachineDataTimeStampKey = "MACHINEDATA_TIMESTAMP_KEY";

    // The hub's manager.
    static KSGameDataManager* GetInstance();
    // Lets the process's store go: the next use makes one as at library load.
    // The old one stops observing and lets go of what it held, but is kept,
    // out of use: a token request still on its way answers into it, and a
    // request's delegate must outlive the request.
    static void Purge();

    // The game uses only GetInstance's manager; another one made here is a
    // separate, empty store (tests of the defaults).
    KSGameDataManager();
    ~KSGameDataManager() override;

    // ---- Virtual accessors (this order is the class's slot order) ----------
    virtual bool getIsCCPA() const { return m_isCCPA; }
    virtual std::string getCCPATOSURL() const { return m_CCPATOSURL; }
    virtual std::string getCCPAPPURL() const { return m_CCPAPPURL; }
    virtual std::string getCCPAMessage() const { return m_CCPAMessage; }
    virtual bool getDismissableCCPA() const { return m_dismissibleCCPA; }
    // The "config" dictionary of the game configuration; null until then.
    virtual engine::Dictionary* getGameConfig() const { return m_gameConfig; }
    virtual void setGameConfig(engine::Dictionary* config) { engine::assignRetained(m_gameConfig, config); }
    // Sheet name to an array of row dictionaries; null until loaded.
    virtual engine::Dictionary* getGameData() const { return m_gameData; }
    virtual void setGameData(engine::Dictionary* sheets) { engine::assignRetained(m_gameData, sheets); }
    // The "TimeEventData.getEvents" answer; an empty dictionary at first.
    virtual engine::Dictionary* getEventGameData() const { return m_eventGameData; }
    virtual void setEventGameData(engine::Dictionary* data) { engine::assignRetained(m_eventGameData, data); }
    // The machine configuration: sections by name; null until set.
    virtual engine::Dictionary* getMachineData() const { return m_machineData; }
    virtual void setMachineData(engine::Dictionary* data) { engine::assignRetained(m_machineData, data); }
    virtual engine::Dictionary* getCustomConfig() const { return m_customConfig; }
    virtual void setCustomConfig(engine::Dictionary* config) {
        engine::assignRetained(m_customConfig, config);
    }
    virtual engine::Dictionary* getAPIConfig() const { return m_APIConfig; }
    virtual void setAPIConfig(engine::Dictionary* config) { engine::assignRetained(m_APIConfig, config); }
    virtual std::string getPlatformAPIURL() const { return m_platformAPIURL; }
    virtual void setPlatformAPIURL(const std::string& url) { m_platformAPIURL = url; }
    virtual std::string getPlatformAPIToken() const { return m_platformAPIToken; }
    virtual void setPlatformAPIToken(const std::string& token) { m_platformAPIToken = token; }
    // Record type name to the one record of that type (SetDataVO).
    virtual engine::Dictionary* getDataVOs() const { return m_dataVOs; }
    virtual void setDataVOs(engine::Dictionary* records) { engine::assignRetained(m_dataVOs, records); }

    // ---- Plain accessors of the configured values ----------------------------
    std::string GetKontagentKey() const { return m_kontagentKey; }
    std::string getAppURL() const { return m_appURL; }
    void SetAppURL(const std::string& url) { m_appURL = url; }
    std::string getLeanplumAppId() const { return m_leanplumAppId; }
    void setLeanplumAppId(const std::string& id) { m_leanplumAppId = id; }
    std::string getLeanplumDevKey() const { return m_leanplumDevKey; }
    void setLeanplumDevKey(const std::string& key) { m_leanplumDevKey = key; }
    std::string getLeanplumLiveKey() const { return m_leanplumLiveKey; }
    void setLeanplumLiveKey(const std::string& key) { m_leanplumLiveKey = key; }
    std::string getGDPRUrl() const { return m_GDPRUrl; }
    void setGDPRUrl(const std::string& url) { m_GDPRUrl = url; }
    bool getDismissibleGDPR() const { return m_dismissibleGDPR; }
    void setDismissibleGDPR(bool dismissible) { m_dismissibleGDPR = dismissible; }
    void setIsCCPA(bool ccpa) { m_isCCPA = ccpa; }
    void setCCPATOSURL(const std::string& url) { m_CCPATOSURL = url; }
    void setCCPAPPURL(const std::string& url) { m_CCPAPPURL = url; }
    void setCCPAMessage(const std::string& message) { m_CCPAMessage = message; }
    void setDismissableCCPA(bool dismissible) { m_dismissibleCCPA = dismissible; }
    // The time stamps the initial configuration gave; until then the current
    // Unix time, so no time stamp saved earlier can match.
    std::string getGameDataTimeStamp() const { return m_gameDataTimeStamp; }
    void setGameDataTimeStamp(const std::string& stamp) { m_gameDataTimeStamp = stamp; }
    std::string getMachineConfigTimeStamp() const { return m_machineConfigTimeStamp; }
    void setMachineConfigTimeStamp(const std::string& stamp) { m_machineConfigTimeStamp = stamp; }
    std::string getGatewayURL() const { return m_gatewayURL; }
    void setGatewayURL(const std::string& url) { m_gatewayURL = url; }
    // The content-delivery base address; download addresses are it followed
    // directly by a path.
    std::string getCdnURL() const { return m_cdnURL; }
    void setCdnURL(const std::string& url) { m_cdnURL = url; }
    std::string getSfsURL() const { return m_sfsURL; }
    void setSfsURL(const std::string& url) { m_sfsURL = url; }
    std::string getSupportUrlMobile() const { return m_supportUrlMobile; }
    void setSupportUrlMobile(const std::string& url) { m_supportUrlMobile = url; }
    std::string getAccountDeleteURL() const { return m_accountDeleteURL; }
    void setAccountDeleteURL(const std::string& url) { m_accountDeleteURL = url; }
    std::string getUserBannedURL() const { return m_userBannedURL; }
    void setUserBannedURL(const std::string& url) { m_userBannedURL = url; }
    std::string getUserGroup() const { return m_userGroup; }
    void setUserGroup(const std::string& group) { m_userGroup = group; }
    std::string GetLoyaltyMallURL() const { return m_loyaltyMallURL; }
    void setLoyaltyMallURL(const std::string& url) { m_loyaltyMallURL = url; }
    std::string GetLeanplumGuestName() const { return m_leanplumGuestName; }
    void setLeanplumGuestName(const std::string& name) { m_leanplumGuestName = name; }
    bool getIsGDPR() const { return m_isGDPR; }
    void setIsGDPR(bool gdpr) { m_isGDPR = gdpr; }
    bool getSubjectedToGDPR() const { return m_subjectedToGDPR; }
    void setSubjectedToGDPR(bool subjected) { m_subjectedToGDPR = subjected; }
    // The app clears it when it returns to the foreground and reloads.
    bool getIsMaintenance() const { return m_maintenance; }
    void setIsMaintenance(bool maintenance) { m_maintenance = maintenance; }
    bool getIsForceUpdate() const { return m_forceUpdate; }
    void setIsForceUpdate(bool forceUpdate) { m_forceUpdate = forceUpdate; }
    bool getIsUserBanned() const { return m_userBanned; }
    void setIsUserBanned(bool banned) { m_userBanned = banned; }
    bool getAskForIDFAPermission() const { return m_askForIDFAPermission; }
    void setAskForIDFAPermission(bool ask) { m_askForIDFAPermission = ask; }
    bool isKRCEnabled() const { return m_krcEnabled; }
    void setKRCEnabled(bool enabled) { m_krcEnabled = enabled; }
    bool isLeanplumEnabled() const { return m_leanplumEnabled; }
    void setLeanplumEnabled(bool enabled) { m_leanplumEnabled = enabled; }
    bool getCataboomStatus() const { return m_cataboomStatus; }
    void setCataboomStatus(bool status) { m_cataboomStatus = status; }
    // True until a configuration says otherwise.
    bool isPurchaseEnabled() const { return m_purchaseEnabled; }
    void setPurchaseEnabled(bool enabled) { m_purchaseEnabled = enabled; }
    // Set when the initial configuration has arrived in the current loading;
    // the hub clears it whenever a loading starts.
    bool getIsInitConfigReceived() const { return m_initConfigReceived; }
    void setIsInitConfigReceived(bool received) { m_initConfigReceived = received; }
    bool getShowPreconsentIDFA() const { return m_showPreconsentIDFA; }
    void setShowPreconsentIDFA(bool show) { m_showPreconsentIDFA = show; }
    float getIDFAMinimumOSVersion() const { return m_IDFAMinimumOSVersion; }
    void setIDFAMinimumOSVersion(float version) { m_IDFAMinimumOSVersion = version; }
    std::string getLastFbUser() const { return m_lastFbUser; }
    void setLastFbUser(const std::string& user) { m_lastFbUser = user; }

    // ---- Sheets ----------------------------------------------------------------
    // A game-data sheet's array of row dictionaries, or null.
    engine::Array* getSheetData(const std::string& sheet) const;
    // Merges the answer's "content" sheets into the game data; false (and
    // nothing changed) for a null answer or a "content" that is not a
    // non-empty dictionary.
    bool gameDataReadComplete(engine::Object* answer);
    // Each named sheet replaces (or adds) the game data's sheet of that name;
    // other sheets stay. Nothing for null.
    void ModifyGameDataWithEventData(engine::Dictionary* sheets);
    // Stores the object as the machine data, unchecked (a non-dictionary
    // clears it).
    void machineDataReadComplete(engine::Object* data);

    // ---- Initial configuration, configuration checks, platform token, CCPA ----
    // The deployment setting holding the platform service's Basic credential.
    static constexpr const char* kSettingPlatformServiceCredential = "platformServiceCredential";

    // The loading step: sends "Game.getInitConfig" with the player's ids.
    void GetInitConfig();
    // Applies the answer and reports the loading steps it settles.
    void GetInitConfigSuccess(engine::Object* answer);
    void GetInitConfigFailed(engine::Object* answer);
    // Opens the GDPR page when GDPR applies.
    void ShowGDPR();
    // Stores the "config" of the game configuration and runs its checks; false
    // (behind a native alert, or for a missing configuration) when loading
    // must stop.
    bool CanLoadAfterSettingConfig(engine::Dictionary* gameConfig);
    // A new loading: the consent step may be reported again and a pending
    // Apple link no longer belongs to it. The hub calls it on every loading.
    void ResetInitConfigLoadingState();

    // Asks the platform-event service for a bearer token (https only).
    void FetchKSPlatformAPITokenFromServer();
    void KSPlatformAPITokenSuccess(engine::Dictionary* answer);
    void KSPlatformAPITokenFailed(engine::Dictionary* answer);
    // Sends the player's CCPA opt-out; the answer goes to "CCPAStatus".
    void UpdateCCPAStatus();
    void UpdateCCPAStatusSuccess(engine::Object* answer);
    void UpdateCCPAStatusFailed(engine::Object* answer);

    // ---- Game data, machine configuration and time events ------------------
    // The shipped copy replaces the game data; reports its step completed, or
    // completed with an error report when the file is missing or unreadable.
    // Always false.
    bool LoadBundledGameData();
    // True when the cache file was valid (envelope, digest, content) and applied.
    bool LoadLocalGameData();
    static void GetGameData();
    void GetGameDataSuccess(engine::Object* answer);
    void GetGameDataFailed(engine::Object* answer);
    // Observer of the raw answer: caches it when it is a verified reply.
    void SaveGameData(engine::Object* rawAnswer);
    bool LoadLocalMachineData();
    static void GetMachineData();
    void GetMachineDataSuccess(engine::Object* answer);
    void GetMachineDataFailed(engine::Object* answer);
    void SaveMachineData(engine::Object* rawAnswer);
    // Writes a cache file, then its time stamp. The platform's save tells
    // nothing, so the file is looked at afterwards: a path it could not write
    // (a folder in its place, a folder without write access) is logged and
    // reported once until a write succeeds again, and keeps its old stamp.
    void WriteCache(const char* file, const std::string& text, const char* stampKey,
                    const std::string& stamp);
    void GetEventGameData();
    void GetEventGameDataSuccess(engine::Object* answer);
    void GetEventGameDataFailed(engine::Object* answer);
    // Merges the sheets of the running events, then starts the ad networks.
    void UpdateGameDataWithEventData();

    // ---- Sheet-to-record templates ---------------------------------------------
    // Each reads the sheet of the hub's manager and builds one T per row
    // dictionary with InitWithDictionary. A missing or empty sheet gives an
    // empty collection. Keyed forms use the text of the row's key column (""
    // when missing); a later row replaces an earlier one.

    // Autoreleased array in row order.
    template <class T>
    static engine::Array* GetVOArray(const std::string& sheet) {
        return KSBasicVO::GetVOArray<T>(SheetOfHub(sheet));
    }
    // The same for rows from elsewhere (a machine-configuration section).
    template <class T>
    static engine::Array* GetVOArray(engine::Array* rows) {
        return KSBasicVO::GetVOArray<T>(rows);
    }
    // Autoreleased dictionary by key column.
    template <class T>
    static engine::Dictionary* GetVODictionary(const std::string& sheet, const std::string& keyColumn) {
        return KSBasicVO::GetVODictionary<T>(SheetOfHub(sheet), keyColumn);
    }
    // Row order; the caller owns one reference to each record.
    template <class T>
    static std::vector<T*> GetVOVector(const std::string& sheet) {
        return KSBasicVO::GetVOVector<T>(SheetOfHub(sheet));
    }
    // By key column; the caller owns one reference to each record.
    template <class T>
    static std::map<std::string, T*> GetVOMap(const std::string& sheet, const std::string& keyColumn) {
        return KSBasicVO::GetVOMap<T>(SheetOfHub(sheet), keyColumn);
    }
    // The record of the sheet's first row, stored in the hub manager's data
    // records under T's type name (replacing an earlier one); null for a
    // missing or empty sheet, which also drops the earlier record: it came
    // from game data that has since been replaced.
    template <class T>
    static T* SetDataVO(const std::string& sheet);
    // The stored record of type T, or null.
    template <class T>
    static T* GetDataVO();

private:
    // ---- Initial configuration state ----
    // Told when the Apple link started by the initial configuration settles.
    class AppleLinkDelegate : public KSUserDataManager::KSUserDataUIRefreshDelegate {
    public:
        explicit AppleLinkDelegate(KSGameDataManager* owner) : m_owner(owner) {}
        void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

    private:
        KSGameDataManager* m_owner;
    };
    struct AppleLinkState {
        bool pending = false;        // the link call of this loading is out
        bool answered = false;       // ... and has answered
        bool handlerDone = false;    // the answer's handler has run to its end
        bool allowsLoading = false;  // ... and the checks allowed loading
    };
    // The token client's handler: a plain handler whose members forward, so
    // the callbacks are called on an object of exactly that type.
    class TokenResponder : public zobrin::KSResponseHandler {
    public:
        explicit TokenResponder(KSGameDataManager* owner) : m_owner(owner) {}
        void Succeeded(engine::Dictionary* answer) { m_owner->KSPlatformAPITokenSuccess(answer); }
        void Failed(engine::Dictionary* answer) { m_owner->KSPlatformAPITokenFailed(answer); }

    private:
        KSGameDataManager* m_owner;
    };
    void ApplyInitConfigValues(engine::Dictionary* config);
    void ApplyLinkedLogins(engine::Dictionary* logins);
    void ReportSocialUpdateStep();
    void ReadCCPATexts();
    void AppleLinkAnswered(bool success);
    void FinishAppleLink();

    bool m_socialUpdateStepReported = false;
    AppleLinkState m_appleLink;
    AppleLinkDelegate m_appleLinkDelegate{this};
    TokenResponder m_tokenResponder{this};
    // Every token client made: the registry does not own them.
    std::vector<std::unique_ptr<zobrin::KSPlatformEventServiceAPI>> m_tokenClients;

    static engine::Array* SheetOfHub(const std::string& sheet);
    static KSGameDataManager* Shared();
    // Takes back the observations a game data or machine data call made.
    void StopObservingReplies();
    void GetGameDataPrivate();
    void GetMachineDataPrivate();

    std::string m_kontagentKey;
    std::string m_appURL;
    std::string m_leanplumAppId;
    std::string m_leanplumDevKey;
    std::string m_leanplumLiveKey;
    std::string m_GDPRUrl;
    bool m_dismissibleGDPR = false;
    bool m_isCCPA = false;
    std::string m_CCPATOSURL;
    std::string m_CCPAPPURL;
    std::string m_CCPAMessage;
    bool m_dismissibleCCPA = false;
    engine::Dictionary* m_gameConfig = nullptr;
    engine::Dictionary* m_gameData = nullptr;
    engine::Dictionary* m_eventGameData;
    engine::Dictionary* m_machineData = nullptr;
    engine::Dictionary* m_customConfig = nullptr;
    engine::Dictionary* m_APIConfig = nullptr;
    std::string m_platformAPIURL;
    std::string m_platformAPIToken;
    engine::Dictionary* m_dataVOs;
    std::string m_gameDataTimeStamp;
    std::string m_machineConfigTimeStamp;
    // Cache files whose last write failed and was reported; a good write
    // takes a file off again.
    std::set<std::string> m_unwritableCaches;
    std::string m_gatewayURL;
    std::string m_cdnURL;
    std::string m_sfsURL;
    std::string m_supportUrlMobile;
    std::string m_accountDeleteURL;
    std::string m_userBannedURL;
    std::string m_userGroup;
    std::string m_loyaltyMallURL;
    std::string m_leanplumGuestName;
    bool m_isGDPR = false;
    bool m_subjectedToGDPR = false;
    bool m_maintenance = false;
    bool m_forceUpdate = false;
    bool m_userBanned = false;
    bool m_askForIDFAPermission = false;
    bool m_krcEnabled = false;
    bool m_leanplumEnabled = false;
    bool m_cataboomStatus = false;
    bool m_purchaseEnabled = true;
    bool m_initConfigReceived = false;
    bool m_showPreconsentIDFA = false;
    float m_IDFAMinimumOSVersion = 0;
    std::string m_lastFbUser;
};

// ---- Template definitions ---------------------------------------------------------

template <class T>
T* KSGameDataManager::SetDataVO(const std::string& sheet) {
    engine::Array* records = GetVOArray<T>(sheet);
    T* first = dynamic_cast<T*>(records->objectAtIndex(0));
    KSGameDataManager* manager = GetInstance();
    if (!first) {
        if (manager->m_dataVOs) manager->m_dataVOs->removeObjectForKey(typeid(T).name());
        return nullptr;
    }
    if (!manager->m_dataVOs) manager->m_dataVOs = new engine::Dictionary();
    manager->m_dataVOs->setObject(first, typeid(T).name());
    return first;
}

template <class T>
T* KSGameDataManager::GetDataVO() {
    engine::Dictionary* records = GetInstance()->m_dataVOs;
    if (!records || records->count() == 0) return nullptr;
    return dynamic_cast<T*>(records->objectForKey(typeid(T).name()));
}

}  // namespace kestova
