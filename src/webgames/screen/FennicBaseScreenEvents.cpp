// The host screen's intake of what the page says: signed messages pass the
// echo filter, the time-stamp test and the signature, then the screen's share
// and the machine loader's; the unsigned partner, DoD and round protocols are
// the screen's alone. The system's own pages (types 2 and 6) sign everything,
// so an unsigned text from them is refused.
#include "webgames/screen/FennicBaseScreen.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"
#include "webgames/service/WebGameLogText.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace fennics {

namespace {

using kestova::KSCasinoManager;

// The owner address of web-game error reports (a deployment setting).
constexpr const char* kErrorOwnerSetting = "webGameErrorOwner";
constexpr kestova::TrackingTarget kTrackingTarget = 3;

// The names the native side sends to the page; a signed message naming one
// is the page echoing it.
const std::initializer_list<const char*> kEchoNames = {"update_max_bet",
                                                       "set_volume",
                                                       "set_bingo_data",
                                                       "add_primary_currency",
                                                       "update_primary_currency",
                                                       "set_primary_currency",
                                                       "add_secondary_currency",
                                                       "set_secondary_currency",
                                                       "show_info_toaster",
                                                       "post_message",
                                                       "stop_auto_spin",
                                                       "set_machine_data",
                                                       "resume_machine",
                                                       "pause_machine",
                                                       "_PENDING_FS"};

// Plain substring test, so an empty part matches every text. The event and step names are matched
// with it, which lets a page add a prefix or suffix to a name, but a name must not occur inside
// another that should take a different branch.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Gives null for a missing dictionary, a missing key and a value of another type alike, because
// dynamic_cast turns each of these into null. TextAt and NumberAt build on it, so handlers can
// read members without testing the dictionary first.
engine::String* StringAt(engine::Dictionary* object, const char* key) {
    return object ? dynamic_cast<engine::String*>(object->objectForKey(key)) : nullptr;
}

// Tests presence whatever the value's type. Handlers need it where an absent member must be told
// from one that is 0, which NumberAt reports in the same way.
bool Has(engine::Dictionary* object, const char* key) {
    return object && object->objectForKey(key);
}

std::string TextAt(engine::Dictionary* object, const char* key) {
    engine::String* value = StringAt(object, key);
    return value ? value->getString() : std::string();
}

// Members travel as strings. strtoll reads the leading digits and stops: "250" gives 250, "12abc"
// gives 12, "abc" gives 0, and a number beyond the 64-bit range is clamped to its limit. A missing
// member is also 0.
int64_t NumberAt(engine::Dictionary* object, const char* key) {
    engine::String* value = StringAt(object, key);
    return value ? std::strtoll(value->getCString(), nullptr, 10) : 0;
}

std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

// Empty when there is no user data manager; the text signed by Sign then carries no user part.
std::string UserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// May be null when there is no delegate or no active machine, so callers test the result before
// reading machine_name.
kestova::KSMachineVO* ActiveMachine() {
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    return delegate ? delegate->getActiveMachine() : nullptr;
}

// The format must consume exactly two strings.
std::string Formatted(const char* format, const std::string& first, const std::string& second) {
    // The first pass writes nothing and only measures. With the format "%s-%s" and "ab", "c" it
    // returns 4, the size the buffer then needs without its terminator.
    const int length = std::snprintf(nullptr, 0, format, first.c_str(), second.c_str());
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    // The size passed includes the terminator, which lands on the string's own closing null. A
    // negative length from the first pass leaves an empty string, and this call then has room for
    // the terminator alone.
    std::snprintf(text.data(), text.size() + 1, format, first.c_str(), second.c_str());
    return text;
}

void Report(const std::string& title, const std::string& message) {
    // Read at every report, so a changed setting applies at once; an empty one falls back to the
    // framework owner.
    std::string owner = zobrin::ZBRDeploymentSettings::GetString(kErrorOwnerSetting);
    if (owner.empty()) owner = kestova::KSInhouseErrorTracker::GetFrameworkOwner();
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(title, message, owner);
}

// The raw text without the run ,"hashValue":"<hash>" that the page appended.
std::string WithoutSignature(const std::string& raw, const std::string& hash) {
    // The match is byte for byte, comma and spacing included. With hash "ab", the text
    // {"event":"x","hashValue":"ab"} becomes {"event":"x"}, the text that was signed. If the run
    // is not there, the text comes back whole and the signature will not match.
    const std::string run = ",\"hashValue\":\"" + hash + "\"";
    const size_t at = raw.find(run);
    if (at == std::string::npos) return raw;
    std::string text = raw;
    text.erase(at, run.size());
    return text;
}

void EnableHud() {
    KSCasinoManager::GetInstance()->EnableAllHUDButtons();
}
void DisableHud() {
    KSCasinoManager::GetInstance()->DisableAllHUDButtons();
}

void NotifyMeta(int64_t win, int64_t bet) {
    // The object starts with the reference taken by new, which is released once the casino has
    // been notified.
    auto* result = new kestova::KSCasinoMetaGameResult();
    result->winAmount = win;
    result->betAmount = bet;
    KSCasinoManager::GetInstance()->NotifyMetaGameResultToCasino(result);
    result->release();
}

void TrackTutorial(const std::string& first, const std::string& second) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        first, second, "", Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        Decimal(casino->GetSecondaryCurrency()), kTrackingTarget, "", "");
}

}  // namespace

// Joins machine name and text with a bar, and GetKSHashValue adds the user and the secret. For
// machine M and text T the digest input begins "M|T|" and goes on with the user id. FennicManager
// signs outgoing messages in the same layout, so a change to either side must be made in both.
std::string FennicBaseScreen::Sign(const std::string& text) const {
    return FennicManager::GetKSHashValue(m_machineParams.machineName + "|" + text, UserId());
}

// Entry point for everything the page sends. The dictionary holds the parsed message under "data"
// and the untouched text under "msg"; both are needed, because the signature covers the exact
// bytes and writing the parsed form out again may not reproduce them.
void FennicBaseScreen::HandleGameEvents(engine::Object* dictionary) {
    auto* message = dynamic_cast<engine::Dictionary*>(dictionary);
    if (!message) {
        Report("Error in HandleGameEvents", "jsonObj is NULL");
        return;
    }
    auto* data = dynamic_cast<engine::Dictionary*>(message->objectForKey("data"));
    const std::string raw = TextAt(message, "msg");
    const std::string json = zobrin::ZBRJSONParser::GetJsonString(data);
    // A page echoing the bingo data sends the Facebook token back.
    engine::log("HandleGameEvents EVENT : %s", MaskTokensForLog(json).c_str());
    // Every read up to here copes with a null data: the event name is then empty, the signature
    // test fails, and the refusal below reports the raw text.
    const std::string eventName = TextAt(data, "event");

    // The signature member is looked for before the page type, so a signed message takes the
    // signed route on any type of page. The type only decides who reads the unsigned ones.
    if (Has(data, "hashValue")) {
        HandleSignedMessage(eventName, data, raw, json);
        return;
    }
    const int32_t type = m_machineParams.webGameType;
    // The system's own pages sign every message; unsigned words of theirs would
    // move coins unchecked.
    if (!data || type == 2 || type == 6) {
        Report("Spin Event Error Response", raw);
        return;
    }
    // The three unsigned protocols differ in shape: the partner one names its message in "id" and
    // nests its values in a further "data", while the DoD and round ones are flat and use "event".
    if (type == 7)
        HandlePartnerMessage(data);
    else if (type == 8)
        HandleDoDMessage(data);
    else
        HandleRoundMessage(data, raw);
}

// Runs its tests from cheap to costly and acts only when all have passed. An echo is dropped
// without a report; a stale stamp or a wrong signature is reported with the skipped event.
void FennicBaseScreen::HandleSignedMessage(const std::string& eventName, engine::Dictionary* data,
                                           const std::string& raw, const std::string& json) {
    for (const char* echo : kEchoNames)
        if (Contains(eventName, echo)) return;

    // A stamp must be strictly newer than the last accepted one, so a repeat of that message is
    // refused as well. With 100 saved, 100 is skipped and 101 goes on. A message without a stamp
    // counts as 0.
    const int64_t stamp = NumberAt(data, "timeStamp");
    if (stamp <= FennicManager::GetLastEventTimeStamp()) {
        Report("Timestamp Error KVHTML5",
               Formatted("Skipped event: %s | Last tracked event: %s", json, m_lastAcceptedMessage));
        return;
    }

    // The hash comes from the parsed data and is cut out of the raw text before signing, since it
    // cannot be part of what it signs.
    const std::string received = TextAt(data, "hashValue");
    if (Sign(WithoutSignature(raw, received)) != received) {
        // Second attempt: the hash to cut out is now read from the raw text itself. The result
        // must still equal the hash received, so this changes how the signed text is found, not
        // what is accepted.
        const std::string second = RecreateNewHash(raw);
        if (second.empty() || second != received) {
            // The report names the signature the page sent: the one computed
            // here signs the forged text and must not leave the device.
            std::string quoted = Json::valueToQuotedString(json.c_str());
            // valueToQuotedString escapes the text and puts quote marks around it; these are cut
            // off because the text goes inside a larger one. The size test keeps the subtraction
            // from wrapping below zero.
            quoted = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string();
            Report("Hash Mismatch KVHTML5", Formatted("Hash: %s | Skipped event: %s", received, quoted));
            return;
        }
    }

    // Saved only after the signature has matched. Were it saved earlier, a refused message stamped
    // 900 would make every good message from 101 to 900 look stale.
    FennicManager::SetEventLastTimeStamp(stamp);
    m_lastAcceptedMessage = json;
    ProcessKVHTMLEvents(eventName, data);
}

// Returns an empty string when the text does not parse to a dictionary; the caller treats that as
// a mismatch.
std::string FennicBaseScreen::RecreateNewHash(const std::string& rawText) {
    auto* fresh = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(rawText));
    if (!fresh) return std::string();
    return Sign(WithoutSignature(rawText, TextAt(fresh, "hashValue")));
}

// Reached only from HandleSignedMessage, after its tests. The first matching name wins, so the
// order of the branches matters for an event name that contains more than one of them. No branch
// returns early: the machine loader at the end gets every event, including those the screen has no
// use for.
void FennicBaseScreen::ProcessKVHTMLEvents(const std::string& eventName, engine::Dictionary* data) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const auto is = [&eventName](const char* name) { return Contains(eventName, name); };

    if (is("enable_hud")) {
        EnableHud();
    } else if (is("disable_hud")) {
        DisableHud();
    } else if (is("trigger_interrupts")) {
        casino->TriggerCasinoPopUps();
    } else if (is("loading_started")) {
        kestova::KSMachineVO* machine = ActiveMachine();
        // The page is told the window size only if its machine is orientation aware and a machine
        // is active, because the message is signed under that machine's name.
        if (m_machineParams.orientationAware && machine) {
            const engine::Size window = engine::Director::getInstance().getWinSize();
            FennicManager::NotifyOrientationChange(window.width, window.height, UserId(),
                                                   machine->machine_name);
        }
    } else if (is("machine_loaded")) {
        // The signed counterpart of the loaded messages in the unsigned protocols. It also hands
        // back stored free spins, which those do not.
        EnableHud();
        CountLoad();
        PostPendingFreeSpins();
        MarkGameLoaded();
        ReportLoadTime();
        if (kestova::KSMachineManager::GetInstance()->getPostCoinUpdateToMachine()) {
            kestova::KSMachineVO* machine = ActiveMachine();
            FennicManager::PostCoinUpdateToKSMachines(
                casino->GetPrimaryCurrency(), machine ? machine->machine_name : std::string(), UserId());
            // Cleared after use, so a later load does not repeat the step unless the flag is set
            // again.
            kestova::KSMachineManager::GetInstance()->setPostCoinUpdateToMachine(false);
        }
    } else if (is("spin_started")) {
        // A missing parameter, or one that is not a string, counts as false; any non-zero number
        // counts as true.
        engine::String* param = StringAt(data, "param");
        casino->NotifySpinStartToCasino(param && param->intValue() != 0);
    } else if (is("bet_changed")) {
        casino->NotifyBetAmountChangeToCasino(static_cast<long>(NumberAt(data, "bet")));
    } else if (is("machine_result")) {
    } else if (is("out_of_currency")) {
        EnableHud();
    } else if (is("machine_event")) {
        HandleMachineEventSteps(data);
    } else if (is("analytics_primary_source") || is("analytics_primary_sink") ||
               is("analytics_secondary_source") || is("analytics_secondary_sink") || is("button_click") ||
               is("exit_machine")) {
    } else if (is("machine_data_request")) {
        FennicManager::PostMachineData(TextAt(data, "userID"), TextAt(data, "machineID"));
    } else if (is("log_error")) {
        // The parameter may be a plain string or a whole object. A string is taken as it is,
        // anything else is written out as JSON.
        engine::Object* param = data ? data->objectForKey("param") : nullptr;
        std::string text = dynamic_cast<engine::String*>(param)
                               ? static_cast<engine::String*>(param)->getString()
                               : zobrin::ZBRJSONParser::GetJsonString(param);
        // Each line break becomes two characters, a backslash and an n, so the search resumes two
        // places on. In "a", break, "b" the break sits at 1 and the next search starts at 3, on
        // the "b".
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
            text.replace(at, 1, "\\n");
        // The text is encoded as base64 after its line breaks are escaped, so whoever decodes a
        // report finds the escaped form.
        Report(TextAt(data, "type"),
               zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                               static_cast<unsigned int>(text.size())));
    } else if (is("loading_failed")) {
        // Same measure-then-write pattern as Formatted, with the single argument this tag takes.
        const int length = std::snprintf(nullptr, 0, whitelabel::MachineLoader::kLoadingFailedTag,
                                         m_machineParams.machineName.c_str());
        std::string title(static_cast<size_t>(length > 0 ? length : 0), '\0');
        std::snprintf(title.data(), title.size() + 1, whitelabel::MachineLoader::kLoadingFailedTag,
                      m_machineParams.machineName.c_str());
        Report(title, TextAt(data, "errors"));
    }

    whitelabel::MachineLoader::getInstance()->HandleMachineEvent(data);
}

// Second level of dispatch for "machine_event": the step is in "name" and its arguments are in
// "param1" and so on. An unknown step does nothing here.
void FennicBaseScreen::HandleMachineEventSteps(engine::Dictionary* data) {
    const std::string name = TextAt(data, "name");
    // The key contains the machine id, so each machine keeps its own entry. The page must name the
    // step with the same id, since the name is matched against the whole key: for machine "12" it
    // has to contain "12_FS_PENDING".
    const std::string pendingKey = m_machineParams.machineId + "_FS_PENDING";
    if (Contains(name, "trigger_vibration")) {
        kestova::KSGenericUtils::GetInstance()->TriggerVibration();
    } else if (Contains(name, "KS_SLOTS_TUTORIAL")) {
        if (Contains(TextAt(data, "param1"), "TOP_HUD_BACK")) EnableHud();
    } else if (Contains(name, pendingKey)) {
        zobrin::ZBRUserDefaults* defaults = zobrin::ZBRUserDefaults::standardUserDefaults();
        defaults->setEngineObject(data ? data->objectForKey("param1") : nullptr, pendingKey);
        // Written out at once, so the value is there for PostPendingFreeSpins on a later load.
        defaults->synchronize();
    }
}

// The other half of the step that stores the pending value. It is read under the "_FS_PENDING" key
// but sent to the page under a name ending in "_PENDING_FS"; the two suffixes are different
// strings and must not be merged. With nothing stored, nothing is sent.
void FennicBaseScreen::PostPendingFreeSpins() {
    const std::string& machineId = m_machineParams.machineId;
    engine::Object* pending =
        zobrin::ZBRUserDefaults::standardUserDefaults()->getEngineObject(machineId + "_FS_PENDING");
    if (pending)
        FennicManager::PostMessageToKSMachines(machineId + "_PENDING_FS", pending, UserId(),
                                               m_machineParams.machineName);
}

// The loaded flag is set before the volume status is pushed. All the load handlers pass through
// here.
void FennicBaseScreen::MarkGameLoaded() {
    WebviewBaseScreen::SetGameLoaded(true);
    WebviewBaseScreen::SetVolumeStatus();
}

// Reports once per load start: the flag is tested first and cleared last, so a page that announces
// itself again without a new start adds no second entry.
void FennicBaseScreen::ReportLoadTime() {
    kestova::KSMachineManager* machines = kestova::KSMachineManager::GetInstance();
    if (!machines->getMachineLoadStarted()) return;
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Server time, to be compared with the start time kept by the machine manager.
    const int64_t now = users ? users->GetCurrentServerTime() : 0;
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "machine_entry", "load_time", m_machineParams.machineId,
        Decimal(now - machines->getMachineLoadStartTime()), Decimal(casino->GetPrimaryCurrency()),
        Decimal(casino->GetXP()), "", kTrackingTarget,
        delegate ? delegate->getActiveLobbyNameForAnalytics() : std::string());
    machines->setMachineLoadStarted(false);
}

// Shared by the three unsigned protocols; each passes the amount the player could not cover. The
// page is reloaded first if the screen is set up for it, then the buttons come back, then the
// casino is told.
void FennicBaseScreen::HandleOutOfCoins(int64_t amount) {
    if (m_reloadAtOutOfCoins) FennicManager::Reload(false);
    EnableHud();
    KSCasinoManager::GetInstance()->NotifyOutOfCoinsToCasino(amount, 0, true);
}

// Used by both the partner and the DoD protocol. The round state is dropped first, so a round left
// open by the previous page does not carry over into the new one.
void FennicBaseScreen::HandlePartnerLoaded() {
    ForgetRound();
    CountLoad();
    EnableHud();
    MarkGameLoaded();
    ReportLoadTime();
}

// One round runs WAGER_REQUESTED, WAGER, RESULT. With a bet of 500 and a win of 1200, WAGER takes
// 500 from the currency and RESULT adds 1200, a net gain of 700. A message without "id" is
// ignored.
void FennicBaseScreen::HandlePartnerMessage(engine::Dictionary* message) {
    if (!Has(message, "id")) return;
    const std::string id = TextAt(message, "id");
    auto* values = dynamic_cast<engine::Dictionary*>(message->objectForKey("data"));
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const std::string& machineId = m_machineParams.machineId;
    const int64_t bet = NumberAt(values, "bet");

    if (id == "GAME_LOADED") {
        HandlePartnerLoaded();
    } else if (id == "INSUFFICIENT_FUND") {
        // Some messages carry only the bet aimed at; it is used when "bet" is missing or 0.
        HandleOutOfCoins(bet != 0 ? bet : NumberAt(values, "betTarget"));
    } else if (id == "RESULT") {
        const int64_t win = NumberAt(values, "win");
        // Only a positive win touches the currency. A losing round still goes through all the
        // steps below, so the casino hears the result, the buttons return and the round is closed.
        if (win > 0) {
            casino->AddPrimaryCurrencyForDisplay(win);
            casino->TriggerMachineEventCoinSource(0, "line_win", win, machineId, "");
        }
        casino->TriggerMachineEvent("FENNIC_WIN_AMOUNT", win, 0);
        casino->NotifyResultToCasino(nullptr);
        NotifyMeta(win, bet);
        EnableHud();
        CloseRound();
    } else if (id == "WAGER") {
        engine::String* recovered = StringAt(message, "isRecovered");
        // A recovered wager gives no experience, takes no currency and opens no round.
        if (recovered && recovered->boolValue()) return;
        // Presence is tested, not value: a bet of 0 goes on and opens a round, a missing one does
        // not.
        if (!Has(values, "bet")) return;
        casino->TriggerMachineEvent("FENNIC_XP_INC", bet, 0);
        // The stake is taken as a negative addition. The matching sink event gets the positive
        // amount.
        casino->AddPrimaryCurrencyForDisplay(-bet);
        casino->TriggerMachineEventCoinSink("spin", bet, machineId, "");
        m_lastWager = bet;
        OpenRound();
    } else if (id == "WAGER_REQUESTED") {
        // The buttons stay off until a result, an insufficient-fund message or a new load turns
        // them on again.
        DisableHud();
        if (m_gameType == kGameTypeSlot)
            casino->TriggerMachineEventSlotButtonAction(kestova::kSlotButtonSpin, machineId, bet);
    }
}

// The tutorial and the real game share this protocol, and m_inTutorial decides how a round counts.
// It is set by "tutorial_started" and cleared by completing or skipping the tutorial.
void FennicBaseScreen::HandleDoDMessage(engine::Dictionary* message) {
    const std::string event = TextAt(message, "event");
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const std::string& machineId = m_machineParams.machineId;
    const int64_t bet = NumberAt(message, "bet");
    const int64_t win = NumberAt(message, "win");
    // Chosen before the event is handled, so a message that starts or ends the tutorial affects
    // only the labels of later messages.
    const std::string label = m_inTutorial ? "shake_it_up_tutorial" : "shake_it_up_gameplay";

    if (event == "tutorial_open") {
        TrackTutorial("tutorial_popup", "trigger");
    } else if (event == "tutorial_started") {
        m_inTutorial = true;
        TrackTutorial("shake_it_up_tutorial", "continue");
    } else if (event == "tutorial_completed") {
        m_inTutorial = false;
    } else if (event == "tutorial_skipped") {
        m_inTutorial = false;
        TrackTutorial("shake_it_up_tutorial", "skip");
    } else if (event == "tutorial_bet") {
        // A tutorial bet is recorded as a sink but takes nothing from the currency, while a
        // tutorial win is really added.
        if (bet > 0) casino->TriggerMachineEventCoinSink("bet", bet, machineId, "shake_it_up_tutorial");
    } else if (event == "tutorial_result") {
        if (win > 0) {
            casino->AddPrimaryCurrencyForDisplay(win);
            casino->TriggerMachineEventCoinSource(0, "shake_it_up_win", win, machineId,
                                                  "shake_it_up_tutorial");
        }
        casino->NotifyResultToCasino(nullptr);
        EnableHud();
    } else if (event == "loaded") {
        HandlePartnerLoaded();
        kestova::KSMachineManager* machines = kestova::KSMachineManager::GetInstance();
        // One-shot flag: the casino is told of a result on the first load after it was set, then
        // it is cleared.
        if (machines->getDoDGameplayExitted()) {
            machines->setDoDGameplayExitted(false);
            casino->NotifyResultToCasino(nullptr);
        }
    } else if (event == "out_of_credits") {
        HandleOutOfCoins(bet != 0 ? bet : NumberAt(message, "betTarget"));
    } else if (event == "round_result") {
        if (win > 0) {
            casino->AddPrimaryCurrencyForDisplay(win);
            casino->TriggerMachineEventCoinSource(0, "shake_it_up_win", win, machineId, label);
        }
        // Sent for a lost round too, with a win of 0. Telling the casino of the result and closing
        // the round are left to "round_complete".
        casino->TriggerMachineEvent("FENNIC_WIN_AMOUNT", win, 0);
        NotifyMeta(win, bet);
        EnableHud();
    } else if (event == "round_start") {
        if (bet > 0) {
            // Inside the tutorial a round start is only tracked: no experience, no stake taken, no
            // round opened. Outside it, a bet of 300 lowers the currency by 300. A bet of 0 does
            // nothing in either case.
            if (!m_inTutorial) {
                casino->TriggerMachineEvent("FENNIC_XP_INC", bet, 0);
                casino->AddPrimaryCurrencyForDisplay(-bet);
                OpenRound();
            }
            casino->TriggerMachineEventCoinSink("bet", bet, machineId, label);
        }
    } else if (event == "exit_game") {
        casino->TriggerGameExitFromDoDMachine();
    } else if (event == "round_complete") {
        casino->NotifyResultToCasino(nullptr);
        CloseRound();
    }
}

// Fallback protocol for all page types not handled elsewhere. Loading and running out of credits
// are finished here and return; everything else goes through CalculateWinByBalance, which moves
// the coins.
void FennicBaseScreen::HandleRoundMessage(engine::Dictionary* message, const std::string& raw) {
    if (!Has(message, "event")) {
        Report("Spin Event Error Response", raw);
        return;
    }
    const std::string event = TextAt(message, "event");
    if (event == "loaded") {
        CountLoad();
        WebviewBaseScreen::SetSlotMachineConfiguration(m_machineParams.bettingScript);
        EnableHud();
        // A win still waiting from the previous page must not be credited to the new one.
        m_pendingWin = 0;
        ForgetRound();
        MarkGameLoaded();
        ReportLoadTime();
        return;
    }
    if (event == "out_of_credits") {
        // No amount is read from this message, so the last accepted wager stands in for it.
        HandleOutOfCoins(m_lastWager);
        return;
    }
    const int64_t win = CalculateWinByBalance(message);
    // The win returned here has already been credited, so this part only notifies. On other events
    // the returned value is a win still pending and is not used.
    if (event == "round_complete" && win > 0) {
        KSCasinoManager* casino = KSCasinoManager::GetInstance();
        casino->TriggerMachineEvent("FENNIC_WIN_AMOUNT", win, 0);
        casino->NotifyResultToCasino(nullptr);
        NotifyMeta(win, m_lastWager);
    }
    // Last on purpose: the notifications above run while the round is still open.
    if (event == "round_complete") CloseRound();
}

// Keeps a round's win in m_pendingWin from the result until the completion. With 1000 coins, a
// wager of 200 leaves 800, a result of 500 is only remembered, and "round_complete" adds it for
// 1300 and returns 500. A second completion returns 0.
int64_t FennicBaseScreen::CalculateWinByBalance(engine::Dictionary* data) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const std::string event = TextAt(data, "event");
    const std::string& machineId = m_machineParams.machineId;
    const bool keno = m_gameType == kGameTypeKeno;
    int64_t credited = 0;

    if ((event == "round_wager" || event == "round_result") && Has(data, "wager")) {
        const int64_t wager = NumberAt(data, "wager");
        // A wager above the balance is turned down: nothing is taken, no round is opened and
        // m_lastWager keeps its old value. A wager equal to the balance is allowed.
        if (wager > casino->GetPrimaryCurrency()) {
            m_pendingWin = 0;
            return 0;
        }
        casino->TriggerMachineEvent("FENNIC_XP_INC", wager, 0);
        casino->AddPrimaryCurrencyForDisplay(-wager);
        // Kept for later messages of the round, which report this amount as the bet.
        m_lastWager = wager;
        OpenRound();
        casino->TriggerMachineEventCoinSink(keno ? "draw_hands" : "spin", wager, machineId, "");
    } else if (event == "round_result") {
        if (Has(data, "result"))
            m_pendingWin = NumberAt(data, "result");
        else if (Has(data, "win"))
            m_pendingWin = NumberAt(data, "win");
    } else if (event == "round_complete" && m_pendingWin > 0) {
        casino->AddPrimaryCurrencyForDisplay(m_pendingWin);
        casino->TriggerMachineEventCoinSource(0, keno ? "keno_win" : "line_win", m_pendingWin, machineId, "");
        // A round's win is credited once: a page that repeats the completion
        // finds nothing left to credit.
        credited = m_pendingWin;
        m_pendingWin = 0;
    }

    if (event == "round_start") {
        // A new round discards a win that was never completed, so it cannot be paid out with the
        // next one.
        m_pendingWin = 0;
        OpenRound();
        DisableHud();
        if (m_gameType == kGameTypeSlot)
            casino->TriggerMachineEventSlotButtonAction(kestova::kSlotButtonSpin, machineId, 0);
    } else if (event == "round_complete" || event == "out_of_credits" || event == "error") {
        // Gives back the buttons that "round_start" turned off; an error has to do so too, or the
        // player could not leave the round.
        EnableHud();
    }
    // On completion this is the amount just credited, since m_pendingWin is already 0 by then.
    return event == "round_complete" ? credited : m_pendingWin;
}

}  // namespace fennics
