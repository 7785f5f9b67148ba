// The process-wide service of the web games. It holds what outlives one game
// screen (the session token and its requests, the two time-stamp counters of
// the signing rules, the machine data kept for a game that asks for it) and
// offers static operations: signing, the messages to the running game, the
// launch-URL builders and forwarders through which the rest of the system
// shows, hides, reloads and mutes the game without knowing the web view
// bridge. One instance, created on first use by sharedManager and never
// destroyed. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace zobrin {
class ZBRHTTPClient;
}

namespace fennics {

class FennicManager : public engine::Object {
public:
    // The deployment setting that holds the 25-character signing secret
    // shared with the web games; never logged, sent or shown.
    static constexpr const char* kSigningSecretSetting = "webGameSigningSecret";

    static constexpr const char* kTokenRequestSucessEvent = "FennicManager::kTokenRequestSucessEvent";
    static constexpr const char* kTokenValidityCheckSucessEvent =
        "FennicManager::kTokenValidityCheckSucessEvent";
    static constexpr const char* kTokenValidateHeader = "Authorization: Bearer ";
    static constexpr const char* RES_OK = "OK";
    static constexpr const char* COM_ERROR = "ERROR";

    static FennicManager* sharedManager();
    static FennicManager* GetInstance() { return sharedManager(); }

    // ---- Forwarders to the web view bridge ----
    // The view (hides nest) and the native transition overlay.
    static void ShowGame(bool flag);
    static void HideGame(bool flag);
    static void Reload(bool flag);
    static void ForceReload(bool flag);
    static void SetVolume(bool on);
    static void SetMusicVolume(bool on);
    static void SetSFXVolume(bool on);
    static void ReCreateHUD();

    // ---- Signatures and time stamps ----
    // MD5 over the signed text, "|", the user id and the secret, as 32
    // lower-case hexadecimal characters.
    static std::string GetKSHashValue(const std::string& signedText, const std::string& userId);
    // The next outgoing time stamp: the server time, or one more than the
    // last stamp handed out when the clock has not passed it.
    static int64_t GetServerTimeStamp();
    // The launch address's stamp: the next outgoing one, and above the last
    // stamp accepted from a page too. A new page stamps its messages from the
    // stamps it has seen, and the address's is the first; the last page may
    // have run ahead of the server time.
    static int64_t GetLaunchTimeStamp();
    static int64_t GetLastEventTimeStamp();
    static void SetEventLastTimeStamp(int64_t timeStamp);

    // ---- Messages to the running web game (signed unless said) ----
    static void PostVolumeUpdateToKSMachinesWithCallout(bool music, bool effects, bool voiceOver,
                                                        std::string userId, std::string machineKey);
    // Voice-over on when music or effects is on.
    static void PostVolumeUpdateToKSMachines(bool music, bool effects, std::string userId,
                                             std::string machineKey);
    static void PostMaxBetUpdateForMachine(int64_t bet, std::string userId, std::string machine,
                                           std::string signingKey, bool flag);
    static void PostMaxBetUpdateV2(int64_t maxPlayerBet, int64_t maxChipUnlocked, std::string userId,
                                   std::string machine, std::string signingKey, bool flag);
    // Nothing at all with an empty machine key.
    static void StopSlotsAutoSpin(std::string userId, std::string machineKey);
    static void MachineDidEnterBackground(std::string userId, std::string machineKey);
    static void MachineWillEnterForeground(std::string userId, std::string machineKey);
    static void ShowInfoToasterInKSMachines(std::string layout, int entry, int duration, std::string title,
                                            std::string text, std::string image, int progress,
                                            std::string userId, std::string machineKey);
    static void PostMessageToKSMachines(std::string name, std::string message, std::string userId,
                                        std::string machineKey);
    // The message is an engine dictionary or array, written inline.
    static void PostMessageToKSMachines(std::string name, engine::Object* message, std::string userId,
                                        std::string machineKey);
    static void PostResetShadowCardToKSMachines(std::string name, std::string message, std::string userId,
                                                std::string machineKey);
    // Collectibles, custom daub and level data are optional (null).
    static void PostBingoDataToKSMachines(std::string name, engine::Dictionary* powerUps,
                                          engine::Dictionary* userCollectibles,
                                          engine::Dictionary* customDaub, engine::Dictionary* levelData,
                                          int64_t daubAlertTime, int64_t primaryCurrency,
                                          int64_t secondaryCurrency, std::string userId,
                                          std::string machineKey, bool cheat);
    static void PostLevelDataToBingoMachine(std::string name, engine::Dictionary* levelData,
                                            std::string userId, std::string machineKey);
    static void PostLevelProgressToBingoMachine(std::string name, std::string oldLevel,
                                                std::string oldLevelOffset, std::string newLevel,
                                                std::string levelOffset, std::string userId,
                                                std::string machineKey);
    // The machine data kept in the service.
    static void PostMachineData(std::string userId, std::string machineKey);
    static void NotifyOrientationChange(float width, float height, std::string userId,
                                        std::string machineKey);
    // {"event":"back_button_pressed"}, unsigned.
    static void PostGameExitMessageToDoDMachine();
    // Sends nothing.
    static void PostCoinUpdateToKSMachines(int64_t coins, std::string machineKey, std::string userId);

    // ---- Session token ----
    static void Init(std::string tokenURL, std::string tokenValidateURL);
    static void GetSessionToken();
    static void ForceRefreshToken();
    static void CheckAndUpdateSessionToken();
    static std::string GetToken();
    static void ResetToken();
    void requestToken();
    void checkValid();
    void forceRequestToken();
    void tokenRequestSucess(engine::Object* reply);
    void tokenValidityCheckSucess(engine::Object* reply);

    // ---- Bundle folder ----
    // Unpacks the assets' "KVHTML.zip" into the documents folder's
    // "FENNICS/KVHTML" when `version` is above the one stored under
    // "KS_CONNECTOR_VERSION"; the version is stored only once the unpack
    // succeeded, so a failed one is tried again. Nothing calls it yet.
    static void SetHTMLDir(int version);

    // ---- Launch URL: the base part and bingo ----
    // The part every family shares: machine, coins and player signed with a
    // fresh time stamp, then the device, sound and folder values. An empty
    // base address is the bundle's index page on the local server.
    static std::string GenerateBaseKVHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                             int hudHeight, std::string layout, bool music, bool effects,
                                             bool voiceOver, std::string loadingAssetFolder,
                                             std::string baseAddress, std::string casino,
                                             std::string machineType, bool portrait, bool dualOrientation,
                                             std::string gameName);
    // The address again with a fresh launch stamp in place of its own and the
    // signatures over the stamp (of the coins, and of the machine data where
    // the address carries it signed) made again; the rest as it was composed.
    // An address without a stamp, or whose signature does not check under
    // its own machine name and player, comes back unchanged.
    static std::string RestampLaunchURL(const std::string& url);
    // Machine data kept for the game's request: Base64 of its percent-encoding.
    static std::string EncodeMachineData(const std::string& machineData);
    // Appends the machine data in Base64 and its signature, stamped with the
    // time stamp the base part already carries.
    static std::string AppendSignedMachineData(const std::string& url, const std::string& machineName,
                                               const std::string& machineData, const std::string& userId);
    static std::string GenerateNewEngineKVBingoHTMLURL(
        int64_t coins, std::string userId, int hudHeight, std::string layout, bool music, bool effects,
        bool voiceOver, std::string loadingAssetFolder, std::string loadingBackground,
        std::string machineIdentifier, std::string primaryCurrencyName, std::string secondaryCurrencyName,
        std::string configPath, std::string assetURL, std::string machineFolder, std::string commonFolder,
        std::string firstName, std::string pictureURL, bool cheat, engine::Dictionary* colorAfterDaub,
        std::string baseAddress, std::string casino, bool wholeCoins, int freeCardCount, bool portrait,
        bool dualOrientation, std::string gameName, std::string fallbackConfigPath);
    // The older bingo launch; nothing calls it.
    static std::string GenerateKVBingoHTMLURL(int64_t coins, std::string userId, int hudHeight,
                                              std::string layout, bool music, bool effects, bool voiceOver,
                                              std::string loadingAssetFolder, std::string loadingBackground,
                                              std::string roomName, std::string analyticsId,
                                              std::string machineId, std::string machineFolder,
                                              std::string commonFolder, std::string layoutName,
                                              std::string baseAddress, std::string casino);
    // The older bingo data text; nothing calls it.
    static std::string GetKVBingoData(engine::Object* tournamentCategory, engine::Object* bingoRewards,
                                      engine::Object* powerups, engine::Object* bingoPatterns,
                                      engine::Object* collectibles, engine::Object* rewardProbability,
                                      int64_t primaryCurrency, int64_t secondaryCurrency,
                                      engine::Dictionary* spinWheel, std::string baseURL,
                                      engine::Dictionary* profile, engine::Dictionary* sfsDetails);

    // ---- Launch URLs of every family but bingo ----
    // The machine data goes signed into the URL or is kept for the game's
    // request, as the machine asks. Lists and tables go into it as given:
    // their numbers must be the framework's typed strings to be written.
    // Slots:
    // The machine type is "SLOTS_TUTORIAL" while a tutorial runs, and then the
    // maximum bet is the last of the bet structure.
    static std::string GenerateKVSlotsHTMLURL(
        std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout,
        bool music, bool sound, std::string loadingFolder, std::string loadingBackground, std::string folder,
        std::string analyticsId, engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, bool cheat,
        std::string baseAddress, bool machineDataInURL, std::string casino, bool portrait, int giftedSpins,
        bool dualOrientation, std::string mathFile, int64_t fueTriggerSpin);
    static std::string GenerateKVRodirizadeHTMLURL(
        std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout,
        bool music, bool sound, std::string loadingFolder, std::string loadingBackground,
        std::string analyticsId, engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, bool cheat,
        std::string appId, std::string gameId, std::string partnerId, std::string baseAddress,
        bool machineDataInURL, std::string casino, bool portrait, bool dualOrientation);

    // Blackjack, poker, trivia, keno, roulette, scratchers:
    // Arguments the family's game does not read are still taken, as the
    // loaders pass them.
    static std::string GenerateKVBlackjackHTMLURL(
        std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout,
        bool music, bool sound, std::string loadingFolder, std::string loadingBackground, std::string folder,
        std::string analyticsId, engine::Array* betStructure, int64_t defaultBet, int64_t maxBet,
        int deckCount, int players, int splitMode, bool autoStandOn21, bool conditionlessDoubleDown,
        bool oneCardAfterAcesSplit, float deckShufflePercent, engine::Dictionary* sideBetPayTable,
        int64_t tutorialReward, bool cheat, std::string baseAddress, bool machineDataInURL,
        std::string casino, bool portrait, bool dualOrientation);
    static std::string GenerateKVBlackjackV2HTMLURL(
        std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout,
        bool music, bool sound, std::string loadingFolder, std::string loadingBackground, std::string folder,
        std::string analyticsId, engine::Array* betStructure, int64_t defaultPlayerBet, int64_t maxPlayerBet,
        int deckCount, int players, int splitMode, bool autoStandOn21, bool conditionlessDoubleDown,
        bool oneCardAfterAcesSplit, float deckShufflePercent, engine::Dictionary* sideBetPayTable,
        bool tutorial, bool cheat, std::string baseAddress, bool machineDataInURL, std::string casino,
        int64_t maxChipUnlocked, bool chipScroll, engine::Array* chipSet, bool portrait,
        bool dualOrientation);
    static std::string GenerateKVClassicPokerHTMLURL(
        std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout,
        bool music, bool sound, std::string loadingFolder, std::string loadingBackground,
        std::string machineFolder, std::string commonFolder, std::string analyticsId,
        engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, engine::Array* payTable,
        int royalFlushSubPayout, engine::Array* packs, std::string backgroundMusic, bool cheat,
        std::string baseAddress, bool machineDataInURL, std::string casino, bool portrait,
        bool dualOrientation);
    static std::string GenerateKVMultiStrikeHTMLURL(std::string machineName, int64_t coins,
                                                    std::string userId, int hudHeight, std::string layout,
                                                    bool music, bool sound, std::string loadingFolder,
                                                    std::string loadingBackground, std::string commonFolder,
                                                    std::string analyticsId, engine::Array* betStructure,
                                                    engine::Array* freeRideProbability, int64_t defaultBet,
                                                    int64_t maxBet, engine::Array* payTable, bool cheat,
                                                    std::string baseAddress, bool machineDataInURL,
                                                    std::string casino, bool portrait, bool dualOrientation);
    static std::string GenerateKVMultiStrikeTrioHTMLURL(
        std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout,
        bool music, bool sound, std::string loadingFolder, std::string loadingBackground,
        std::string commonFolder, std::string analyticsId, engine::Array* betStructure,
        engine::Array* freeRideProbability, int64_t defaultBet, int64_t maxBet, engine::Array* payTable,
        bool cheat, std::string baseAddress, bool machineDataInURL, std::string casino, bool portrait,
        bool dualOrientation);
    static std::string GenerateKVMultiPlayHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                                  int hudHeight, std::string layout, bool music, bool sound,
                                                  std::string loadingFolder, std::string loadingBackground,
                                                  std::string commonFolder, std::string analyticsId,
                                                  engine::Array* handLayouts, engine::Array* betStructure,
                                                  int64_t defaultBet, int64_t maxBet, engine::Array* payTable,
                                                  bool cheat, std::string baseAddress, bool machineDataInURL,
                                                  std::string casino, bool portrait, bool dualOrientation);
    // The machine name is always "Trivia".
    static std::string GenerateKVTriviaHTMLURL(
        int64_t coins, std::string userId, int hudHeight, std::string layout, bool music, bool sound,
        std::string loadingFolder, std::string loadingBackground, std::string analyticsId, bool cheat,
        std::string baseAddress, bool machineDataInURL, std::string casino, std::string questionStackURL,
        std::string socketURL, std::string messagingAppKey, std::string appId, std::string appKey,
        std::string gameName, std::string playerName, std::string playerImage, engine::Array* facts,
        engine::Array* analytics, bool portrait, bool dualOrientation);
    static std::string GenerateKVKenoHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                             int hudHeight, std::string layout, bool music, bool sound,
                                             std::string loadingFolder, std::string loadingBackground,
                                             std::string analyticsId, engine::Array* betStructure,
                                             int64_t defaultBet, int64_t maxBet, bool cheat,
                                             std::string baseAddress, bool machineDataInURL,
                                             std::string casino, bool portrait, bool dualOrientation);
    // Roulette and scratchers: nothing launches them yet.
    static std::string GenerateKVRouletteHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                                 int hudHeight, std::string layout, bool music, bool sound,
                                                 std::string analyticsId, engine::Array* unused,
                                                 int64_t defaultPlayerBet, int64_t maxBet, bool cheat,
                                                 std::string baseAddress, bool machineDataInURL,
                                                 std::string casino, int64_t maxChipUnlocked,
                                                 engine::Array* chipSet, bool portrait, bool unusedFlag);
    static std::string GenerateKVScratcherHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                                  int hudHeight, std::string layout, bool music, bool sound,
                                                  std::string analyticsId, int64_t betAmount, bool cheat,
                                                  std::string baseAddress, bool machineDataInURL,
                                                  std::string casino, bool portrait, bool unusedFlag);

    // ---- Fields ----
    virtual int64_t getLastUpdatedTime() const { return lastUpdatedTime; }
    virtual void setLastUpdatedTime(int64_t value) { lastUpdatedTime = value; }
    virtual std::string getplayerToken() const { return playerToken; }
    virtual void setplayerToken(std::string value) { playerToken = value; }
    virtual bool getValidationCalled() const { return validationCalled; }
    virtual void setValidationCalled(bool value) { validationCalled = value; }
    virtual bool getTokenRequestCalled() const { return tokenRequestCalled; }
    virtual void setTokenRequestCalled(bool value) { tokenRequestCalled = value; }
    virtual zobrin::ZBRHTTPClient* getValidateClient() const { return validateClient; }
    // Retains the new client and releases the old one; the held one is kept as it is.
    virtual void setValidateClient(zobrin::ZBRHTTPClient* client);
    virtual zobrin::ZBRHTTPClient* getRequestClient() const { return requestClient; }
    virtual void setRequestClient(zobrin::ZBRHTTPClient* client);
    virtual std::string getTokenURL() const { return tokenURL; }
    virtual void setTokenURL(std::string value) { tokenURL = value; }
    virtual std::string getTokenValidateURL() const { return tokenValidateURL; }
    virtual void setTokenValidateURL(std::string value) { tokenValidateURL = value; }
    virtual int64_t getSavedEventTimeStamp() const { return savedEventTimeStamp; }
    virtual void setSavedEventTimeStamp(int64_t value) { savedEventTimeStamp = value; }
    virtual std::string getMachineData() const { return machineData; }
    virtual void setMachineData(std::string value) { machineData = value; }
    virtual int64_t getLastGeneratedTimeStamp() const { return lastGeneratedTimeStamp; }
    virtual void setLastGeneratedTimeStamp(int64_t value) { lastGeneratedTimeStamp = value; }

private:
    FennicManager() = default;
    ~FennicManager() override;

    int64_t lastUpdatedTime = 0;
    std::string playerToken;
    bool validationCalled = false;
    bool tokenRequestCalled = false;
    zobrin::ZBRHTTPClient* validateClient = nullptr;
    zobrin::ZBRHTTPClient* requestClient = nullptr;
    std::string tokenURL;
    std::string tokenValidateURL;
    int64_t savedEventTimeStamp = 0;
    std::string machineData;
    int64_t lastGeneratedTimeStamp = 0;
};

}  // namespace fennics
