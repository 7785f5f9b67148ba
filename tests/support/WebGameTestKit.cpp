/*
 * Records what a web-game screen asks of the casino, the HUD and the machine loader, and feeds it
 * page messages. The three journaling classes write to one vector, owned by the fixture's casino
 * interface, so a test sees the calls in the order they came across all of them. SetUp puts the
 * interface and HUD into the casino manager; TearDown takes the fixture's objects out again before
 * the base fixture goes. Page texts travel as notifications, and Take hands over the journal and
 * leaves it empty.
 */
#include "support/WebGameTestKit.h"

#include "casino/KSCasinoManager.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/JavaBridgeTest.h"
#include "webgames/service/FennicManager.h"
#include "webview/WebGameScreen.h"

namespace zbrtest {

namespace {

// Separators go in once the line has text, and an empty part still adds its space: "sink", "spin",
// "500", "m1" and "" give "sink spin 500 m1 " with a trailing space that expected strings must
// include.
std::string Join(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
    return line;
}

// Enum arguments convert to their number here, so a source type of value 0 reads "0".
std::string N(int64_t value) {
    return std::to_string(value);
}

}  // namespace

void JournalingCasino::AddPrimaryCurrencyForDisplay(int64_t amount) {
    // Written before the base call, so anything that call journals in turn comes after this line.
    journal.push_back("display " + N(amount));
    WLCasinoInterface::AddPrimaryCurrencyForDisplay(amount);
}

// Journal only: the base version is not run here, nor in the other overrides that make no
// WLCasinoInterface call.
void JournalingCasino::NotifyLoadingCompleteToCasino() {
    journal.push_back("loaded");
}

void JournalingCasino::NotifySpinStartToCasino(bool started) {
    journal.push_back(started ? "spin 1" : "spin 0");
}

void JournalingCasino::NotifyBetAmountChangeToCasino(long bet) {
    journal.push_back("bet " + N(bet));
}

void JournalingCasino::NotifyResultToCasino(kestova::KSCasinoResult* result) {
    // A null result is allowed: it is journaled as plain "result" and still passed on.
    journal.push_back(result ? "result with record" : "result");
    WLCasinoInterface::NotifyResultToCasino(result);
}

void JournalingCasino::NotifyMetaGameResultToCasino(kestova::KSCasinoMetaGameResult* result) {
    // The win comes before the bet, so a win of 1200 on a bet of 500 reads "meta 1200 500".
    journal.push_back(result ? Join({"meta", N(result->winAmount), N(result->betAmount)}) : "meta none");
    WLCasinoInterface::NotifyMetaGameResultToCasino(result);
}

void JournalingCasino::NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind, bool useSecondary) {
    journal.push_back(Join({"ooc", N(amount), N(currencyKind), useSecondary ? "1" : "0"}));
}

void JournalingCasino::TriggerCasinoPopUps() {
    journal.push_back("popups");
}

void JournalingCasino::TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) {
    journal.push_back(Join({"event", name, N(value), N(extra)}));
    WLCasinoInterface::TriggerMachineEvent(name, value, extra);
}

void JournalingCasino::TriggerMachineEventCoinSink(const std::string& origin, int64_t amount,
                                                   const std::string& detail, const std::string& lounge) {
    journal.push_back(Join({"sink", origin, N(amount), detail, lounge}));
    WLCasinoInterface::TriggerMachineEventCoinSink(origin, amount, detail, lounge);
}

void JournalingCasino::TriggerMachineEventCoinSource(kestova::SourceType type, const std::string& origin,
                                                     int64_t amount, const std::string& detail,
                                                     const std::string& lounge) {
    journal.push_back(Join({"source", N(type), origin, N(amount), detail, lounge}));
    WLCasinoInterface::TriggerMachineEventCoinSource(type, origin, amount, detail, lounge);
}

void JournalingCasino::TriggerMachineEventSlotButtonAction(kestova::SlotButtonType button,
                                                           const std::string& origin, int64_t amount,
                                                           const std::string& text) {
    journal.push_back(Join({"button", N(button), origin, N(amount), text}));
}

void JournalingCasino::ProcessKVHTMLEvents(engine::Dictionary* event) {
    auto* name = event ? dynamic_cast<engine::String*>(event->objectForKey("event")) : nullptr;
    journal.push_back("kvhtml " + (name ? name->getString() : std::string("<none>")));
}

void JournalingCasino::TriggerGameExitFromDoDMachine() {
    journal.push_back("dod_exit");
}

void JournalingHud::Draw() {
    m_journal->push_back("draw");
}

void JournalingHud::Update(int64_t elapsed) {
    m_journal->push_back("update " + N(elapsed));
}

bool JournalingHud::HandleTouchAtX(int x, int y) {
    m_journal->push_back("touch " + N(x) + "," + N(y));
    // Reports the touch as handled wherever it lands, without asking the base HUD.
    return true;
}

bool JournalingHud::HandleTouchMoveAtX(int x, int y) {
    m_journal->push_back("move " + N(x) + "," + N(y));
    return true;
}

bool JournalingHud::HandleTouchEndAtX(int x, int y) {
    m_journal->push_back("end " + N(x) + "," + N(y));
    return true;
}

void JournalingHud::EnableAllButtons() {
    m_journal->push_back("enable");
    // The base version runs too, so the buttons really change state, unlike drawing and touches,
    // which are only journaled.
    KSGenericHud::EnableAllButtons();
}

void JournalingHud::DisableAllButtons() {
    m_journal->push_back("disable");
    KSGenericHud::DisableAllButtons();
}

void JournalingMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    auto* name = event ? dynamic_cast<engine::String*>(event->objectForKey("event")) : nullptr;
    m_journal->push_back("loader " + (name ? name->getString() : std::string("<none>")));
}

std::string PageSignature(const std::string& machineKey, const std::string& text) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Without a user data manager the signature is made with an empty user id.
    return webview::pageSignature(machineKey, text, users ? users->GetUserIdWithPrefix() : "",
                                  zobrin::ZBRDeploymentSettings::GetString("webGameSigningSecret"));
}

std::string SignedByPage(const std::string& json, const std::string& machineKey) {
    std::string text = json;
    // The signature covers the text as it was before this field is added. {"a":1} becomes
    // {"a":1,"hashValue":"..."}, so the object needs at least one member for the leading comma,
    // and a closing brace for rfind to find.
    text.insert(text.rfind('}'), ",\"hashValue\":\"" + PageSignature(machineKey, json) + "\"");
    return text;
}

void WebGameTest::SetUp() {
    CasinoTest::SetUp();
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    manager->SetCasinoInterface(&journaling);
    // The manager lets go of the base fixture's HUD before it is released, so it doesn't keep a
    // pointer to a freed object.
    manager->setHUD(nullptr);
    engine::safeRelease(hud);
    journalHud = new JournalingHud(&journaling.journal);
    // Both pointers name the same HUD; journalHud only gives tests the derived type and holds no
    // reference of its own.
    hud = journalHud;
    manager->setHUD(hud);
    manager->setIsWebGameUnloaded(true);
}

void WebGameTest::TearDown() {
    if (screen) {
        // A screen is unloaded before its release, but not a second time when the test has already
        // done it.
        if (!screen->getContentUnloaded()) screen->UnloadContent();
        engine::safeRelease(screen);
    }
    if (m_loaderInstalled) {
        // The installed loader writes to this fixture's journal, so it is reset and its factory
        // removed while that journal still exists.
        whitelabel::MachineLoader::getInstance()->ResetMachine();
        whitelabel::MachineLoader::getInstance()->SetLoaderFactory(kestova::KSMachineCategoryRoulette,
                                                                   nullptr);
    }
    // The journaling interface is destroyed with this fixture, so the manager gets the base
    // fixture's one back first.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    CasinoTest::TearDown();
}

fennics::FNMachineParams WebGameTest::Params(int webGameType) {
    fennics::FNMachineParams params;
    params.machineId = "m1";
    params.machineName = "Lucky";
    params.webGameType = webGameType;
    params.launchUrl = "http://127.0.0.1:8080/Lucky/index.html?x=1";
    params.casinoName = "lvb";
    return params;
}

engine::Array* WebGameTest::Bets(const std::vector<long long>& bets) {
    engine::Array* array = engine::Array::create();
    for (long long bet : bets) array->addObject(engine::String::create(std::to_string(bet)));
    return array;
}

fennics::FennicBaseScreen* WebGameTest::Open(const fennics::FNMachineParams& params,
                                             fennics::GameType gameType) {
    engine::safeRelease(screen);
    screen = new fennics::FennicBaseScreen("FENNICS", 1, params, gameType, 0, "Logo.jpg");
    return screen;
}

void WebGameTest::Post(const std::string& rawText) {
    PostPageText(rawText);
}

void PostPageText(const std::string& rawText) {
    engine::Dictionary* payload = engine::Dictionary::create();
    // Text that parses to something other than an object, such as an array, fails the cast and
    // leaves "data" out; "msg" is set in either case.
    if (auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(rawText)))
        payload->setObject(data, "data");
    payload->setObject(engine::String::create(rawText), "msg");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        fennics::FennicBaseScreen::kFennicsResponse, payload);
    DeliverNotifications();
}

int64_t WebGameTest::NextStamp() {
    const int64_t accepted = fennics::FennicManager::GetLastEventTimeStamp();
    // Takes the larger of the last stamp given and the last one accepted, plus one. With 5 given
    // and 9 accepted the result is 10; if 10 is never accepted, the next is still 11.
    m_stamp = (m_stamp > accepted ? m_stamp : accepted) + 1;
    return m_stamp;
}

void WebGameTest::InstallMachineLoader() {
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    std::vector<std::string>* journal = &journaling.journal;
    // The factory has to be in place before LoadMachine asks for this category. It captures the
    // journal's address, not a copy, so loaders write to the vector that Take empties.
    loader->SetLoaderFactory(kestova::KSMachineCategoryRoulette,
                             [journal] { return new JournalingMachineLoader(journal); });
    loader->LoadMachine(kestova::KSMachineCategoryRoulette, "m1", false, false, "");
    m_loaderInstalled = true;
    // Drops what loading journaled, along with any earlier entries, so the test starts from an
    // empty journal.
    Take();
}

std::vector<std::string> WebGameTest::Take() {
    std::vector<std::string> taken;
    // Swapping the contents keeps the vector itself in place, so the pointers held by the HUD and
    // the loader stay valid.
    taken.swap(journaling.journal);
    return taken;
}

}  // namespace zbrtest
