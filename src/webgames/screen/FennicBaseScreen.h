// The game screen shown while one web game runs. A machine loader fills the
// launch record and creates it; the constructor creates the web view at once.
// The screen draws nothing of its own: it drives the casino HUD under the
// page, hands the back key to the casino interface, takes every message of
// the page ("kFennicsResponse"), accepting the signed ones only when fresh
// and correctly signed, and tears the web view down when unloaded. The screen
// manager owns it; it holds one reference to the launch record's bet list
// until unloaded. Main loop only.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "engine/Dictionary.h"
#include "framework/ui/KSInteractiveScreen.h"

#include <cstdint>
#include <string>

namespace fennics {

// The game kind a launcher names.
enum GameType : int32_t {
    kGameTypeSlot = 0,  // slots, blackjack and trivia
    kGameTypeKeno = 1,
    kGameTypePoker = 2,  // video poker and bingo
};

class FennicBaseScreen : public zobrin::KSInteractiveScreen {
public:
    static constexpr const char* kFennicsResponse = "kFennicsResponse";
    static constexpr const char* kWebviewProcessTerminated = "WEBVIEW_PROCESS_TERMINATED";
    // The machine event the room's back key sends to the casino interface.
    static constexpr const char* kBackButtonEvent = "ExitGamePopup";

    FennicBaseScreen(std::string gameFolder, int32_t environment, FNMachineParams params, GameType gameType,
                     int32_t hudHeight, std::string loadingImage);
    // A screen let go of without its unload stops observing and lets the bet list go.
    ~FennicBaseScreen() override;

    // ---- Screen hooks ----
    void LoadContent() override;
    void UnloadContent() override;
    void ScreenRevealed() override;
    void Update(int64_t delta) override;
    void Draw() override;
    // The touch, unchanged, to the casino HUD.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // Asks the casino interface (kBackButtonEvent).
    void HandleBackButton() override;

    // ---- Observers ----
    // "kFennicsResponse": the page's message, {"data", "msg"}.
    void HandleGameEvents(engine::Object* dictionary);
    // Reloads the page, or, while a round is open, at the round's close:
    // the round protocol's from its start or wager to its complete, the
    // partner protocol's from its wager to its result, the DoD protocol's
    // from the start that takes its bet to its complete.
    void NetworkRegained(engine::Object* unused);
    void HandleWebviewProcessTermination(engine::Object* unused);

    // ---- Called by launchers and the game delegate ----
    void DisplayWebView();
    void ForceUnloadWebView();
    // Whether the page reloads when the game runs out of coins, by web-game type.
    bool IsMachineReloadAtOoc(int32_t packageType);
    // Nothing calls it; it does nothing.
    void CalculateWinFormData(engine::Dictionary* data) { (void)data; }

    // ---- The intake ----
    // A signed event that passed the checks: the screen's share, then the machine loader's.
    void ProcessKVHTMLEvents(const std::string& eventName, engine::Dictionary* data);
    // The round protocol's economy step; the round's pending win.
    int64_t CalculateWinByBalance(engine::Dictionary* data);
    // The signature of the raw text after a fresh parse.
    std::string RecreateNewHash(const std::string& rawText);

    // ---- State ----
    const std::string& GetGameFolder() const { return m_gameFolder; }
    int32_t GetEnvironment() const { return m_environment; }
    const FNMachineParams& GetMachineParams() const { return m_machineParams; }
    GameType GetGameType() const { return m_gameType; }
    const std::string& GetLoadingImage() const { return m_loadingImage; }
    int64_t GetPendingWin() const { return m_pendingWin; }
    int64_t GetLastWager() const { return m_lastWager; }
    int32_t GetHudHeight() const { return m_hudHeight; }
    bool GetInTutorial() const { return m_inTutorial; }
    bool GetReloadAtOutOfCoins() const { return m_reloadAtOutOfCoins; }
    int32_t GetLoadCount() const { return m_loadCount; }
    const std::string& GetLastAcceptedMessage() const { return m_lastAcceptedMessage; }

private:
    // Counts a reveal or a loaded report; the second switches rotation on.
    void CountLoad();
    void StopObserving();
    // The page's signature over the text, with the machine name and the player.
    std::string Sign(const std::string& text) const;
    void HandleSignedMessage(const std::string& eventName, engine::Dictionary* data, const std::string& raw,
                             const std::string& json);
    void HandlePartnerMessage(engine::Dictionary* message);
    void HandleDoDMessage(engine::Dictionary* message);
    void HandleRoundMessage(engine::Dictionary* message, const std::string& raw);
    void HandleMachineEventSteps(engine::Dictionary* data);
    // The loaded steps shared by the protocols.
    void PostPendingFreeSpins();
    void MarkGameLoaded();
    void ReportLoadTime();
    void HandlePartnerLoaded();
    // A round's bet is taken and its win not yet paid: a reload now would lose the win.
    void OpenRound() { m_roundOpen = true; }
    // The round is over: the reload owed while it was open happens now.
    void CloseRound();
    // A fresh page: no round of the last one is open, nor a reload owed for it.
    void ForgetRound();
    void HandleOutOfCoins(int64_t amount);

    std::string m_gameFolder;
    int32_t m_environment;
    FNMachineParams m_machineParams;
    GameType m_gameType;
    std::string m_loadingImage;
    int64_t m_pendingWin = 0;
    int64_t m_lastWager = 0;
    bool m_roundOpen = false;
    bool m_reloadAtRoundClose = false;
    int32_t m_hudHeight;
    bool m_inTutorial = false;
    bool m_reloadAtOutOfCoins = true;
    int32_t m_loadCount = 0;
    std::string m_lastAcceptedMessage;
};

}  // namespace fennics
