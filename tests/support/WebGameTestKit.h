// Test support for the web-game host screen and its message intake: a casino
// interface and a HUD that journal what the screen asks of them in a short
// form, a fixture with both installed in the casino manager, launch records,
// and the page's messages posted as "kFennicsResponse" and delivered.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "lobby/KSGenericHud.h"
#include "support/CasinoTestKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <string>
#include <vector>

namespace zbrtest {

// Journals every economy, result and machine-event call as one short line
// ("display 100", "source 0 line_win 100 m1 ", "sink spin 500 m1 ",
// "event FENNIC_WIN_AMOUNT 1200 0", "button 0 m1 100 ", "ooc 250 0 1",
// "result", "meta 1200 500", "popups", "loaded", "spin 1", "bet 300",
// "dod_exit", "kvhtml <event>"); the balances are the framework's.
class JournalingCasino : public whitelabel::WLCasinoInterface {
public:
    void AddPrimaryCurrencyForDisplay(int64_t amount) override;
    void NotifyLoadingCompleteToCasino() override;
    void NotifySpinStartToCasino(bool started) override;
    void NotifyBetAmountChangeToCasino(long bet) override;
    void NotifyResultToCasino(kestova::KSCasinoResult* result) override;
    void NotifyMetaGameResultToCasino(kestova::KSCasinoMetaGameResult* result) override;
    void NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind, bool useSecondary) override;
    void TriggerCasinoPopUps() override;
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) override;
    void TriggerMachineEventCoinSink(const std::string& origin, int64_t amount, const std::string& detail,
                                     const std::string& lounge) override;
    void TriggerMachineEventCoinSource(kestova::SourceType type, const std::string& origin, int64_t amount,
                                       const std::string& detail, const std::string& lounge) override;
    void TriggerMachineEventSlotButtonAction(kestova::SlotButtonType button, const std::string& origin,
                                             int64_t amount, const std::string& text) override;
    void ProcessKVHTMLEvents(engine::Dictionary* event) override;
    void TriggerGameExitFromDoDMachine() override;

    std::vector<std::string> journal;
};

// Journals "draw", "update <delta>", "touch <x>,<y>", "move <x>,<y>", "end <x>,<y>",
// "enable" and "disable" into the casino's journal.
class JournalingHud : public kestova::KSGenericHud {
public:
    explicit JournalingHud(std::vector<std::string>* journal) : KSGenericHud("Hud"), m_journal(journal) {}
    void Draw() override;
    void Update(int64_t elapsed) override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void EnableAllButtons() override;
    void DisableAllButtons() override;

private:
    std::vector<std::string>* m_journal;
};

// A loader for the machine loader to hand web-game events to: journals
// "loader <event>" for each.
class JournalingMachineLoader : public whitelabel::MachineEventDelegate {
public:
    explicit JournalingMachineLoader(std::vector<std::string>* journal) : m_journal(journal) {}
    void HandleMachineEvent(engine::Dictionary* event) override;
    std::string LoadMachine(const std::string&, bool, bool, const std::string&) override {
        return "web_game";
    }
    void ShowWebView() override {}

private:
    std::vector<std::string>* m_journal;
};

// The page's signature, computed here from the deployment's secret: MD5 of
// machine key, "|", the text, "|", the player's prefixed user id and the secret.
std::string PageSignature(const std::string& machineKey, const std::string& text);
// The JSON text with ,"hashValue":"<signature>" before its closing brace, as a page sends it.
std::string SignedByPage(const std::string& json, const std::string& machineKey = "Lucky");

// The page's text as the bridge posts it ("data" the parsed object, absent
// when it is not a JSON object; "msg" the text), then delivered.
void PostPageText(const std::string& rawText);

class WebGameTest : public CasinoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A launch record: machine "m1" named "Lucky", type as given, no bets.
    static fennics::FNMachineParams Params(int webGameType = 1);
    // An array of decimal engine strings, autoreleased.
    static engine::Array* Bets(const std::vector<long long>& bets);
    // A new screen, released by the fixture (after its unload unless the test unloaded it).
    fennics::FennicBaseScreen* Open(const fennics::FNMachineParams& params,
                                    fennics::GameType gameType = fennics::kGameTypeSlot);
    // The page's text as the bridge posts it: "data" the parsed object (absent
    // when it is not a JSON object), "msg" the text; then delivered.
    static void Post(const std::string& rawText);
    // The journal since the last call.
    std::vector<std::string> Take();
    // A time stamp newer than any accepted so far (each call one more).
    int64_t NextStamp();
    // Makes a journaling loader the machine loader's current one.
    void InstallMachineLoader();

    JournalingCasino journaling;
    JournalingHud* journalHud = nullptr;
    fennics::FennicBaseScreen* screen = nullptr;

private:
    int64_t m_stamp = 0;
    bool m_loaderInstalled = false;
};

}  // namespace zbrtest
