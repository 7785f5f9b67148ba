/*
 * Sets up machine-loader tests on the casino fixture and gives them readers for what the loader
 * produces. The recording interface turns casino calls into short texts in call order, which tests
 * compare. The JSON setters fill the shared data manager, and TearDown empties it again along with
 * the active machine, the blackjack flag and the web game's machine data. The free functions take
 * a launch address apart and turn dictionary values into plain text.
 */
#include "support/MachineLoaderTestKit.h"

#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "support/LaunchURLKit.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

namespace zbrtest {

namespace {

// Gives an empty name for a null event and for an "event" entry that is missing or not a string.
std::string EventName(engine::Dictionary* event) {
    auto* name = event ? dynamic_cast<engine::String*>(event->objectForKey("event")) : nullptr;
    return name ? name->getString() : std::string();
}

kestova::KSGameDataManager* Data() {
    return kestova::KSGameDataManager::GetInstance();
}

}  // namespace

void RecordingCasinoInterface::ProcessKVHTMLEvents(engine::Dictionary* event) {
    seen.push_back("process " + EventName(event));
}

void RecordingCasinoInterface::TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin,
                                                                         int64_t amount) {
    seen.push_back("keno max " + origin + " " + std::to_string(amount));
}

// Unlike the other recorders this one also runs the real method, after noting the call, so levels
// and XP still change. With the blackjack flag set, 500 coins are noted as "xp 500 quiet".
void RecordingCasinoInterface::AddXPForCoinAmount(int64_t coins) {
    const bool quiet = whitelabel::WLUtility::GetInstance()->getIsBlackJackMachine();
    seen.push_back("xp " + std::to_string(coins) + (quiet ? " quiet" : ""));
    WLCasinoInterface::AddXPForCoinAmount(coins);
}

void RecordingCasinoInterface::TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) {
    seen.push_back("machine " + name + " " + std::to_string(value) + " " + std::to_string(extra));
}

void MachineLoaderTest::SetUp() {
    CasinoTest::SetUp();
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&recording);
    kestova::KSLevelManager::GetInstance()->Initialize(&player);
    ForgetMachineData();
    delegate->setCasinoName("Lorvane Casino");
    delegate->setCasinoNameShort("lorvane");
    delegate->setActiveScreenName("main_lobby");
}

// Screens are unloaded and released first, while the data and managers they may use are still in
// place; the base fixture goes last.
void MachineLoaderTest::TearDown() {
    for (fennics::FennicBaseScreen* screen : screens) {
        // Never shown: no stack holds the screen. Another screen's unload may
        // have marked the web game unloaded, so unload this one here.
        if (!screen->getContentUnloaded()) screen->UnloadContent();
        screen->release();
    }
    delegate->setActiveMachine(nullptr);
    Data()->setGameData(nullptr);
    Data()->setMachineData(nullptr);
    Data()->setGameConfig(nullptr);
    // Left set, the flag would add " quiet" to the XP entries of later tests.
    whitelabel::WLUtility::GetInstance()->setIsBlackJackMachine(false);
    kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
    ForgetMachineData();
    CasinoTest::TearDown();
}

// Text that is not a JSON object gives null, which the setters below pass on, the same value
// TearDown uses to clear them.
engine::Dictionary* MachineLoaderTest::Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

void MachineLoaderTest::SetMachineConfig(const std::string& json) {
    Data()->setMachineData(Parse(json));
}

void MachineLoaderTest::SetGameData(const std::string& json) {
    Data()->setGameData(Parse(json));
}

void MachineLoaderTest::SetGameConfig(const std::string& json) {
    Data()->setGameConfig(Parse(json));
}

// Takes over the caller's reference without a retain, and TearDown releases it once per entry, so
// a screen must be kept just once. Null is ignored.
void MachineLoaderTest::Keep(fennics::FennicBaseScreen* screen) {
    if (screen) screens.push_back(screen);
}

std::string MachineLoaderTest::Stat(engine::Dictionary* stats, const std::string& key) {
    return TextOf(stats, key);
}

// The part before the first '&' is the head and the rest are pairs: "game&bet=5&x" gives head
// "game", "bet" as "5" and "x" as an empty value. Without a '&' the whole address is the head.
LaunchAddress ReadLaunchAddress(const std::string& address) {
    LaunchAddress read;
    size_t at = address.find('&');
    read.head = address.substr(0, at);
    while (at != std::string::npos) {
        const size_t end = address.find('&', at + 1);
        const std::string pair = address.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        // Splits at the first '=', so the '=' padding at the end of a base64 value stays in it. A
        // name that occurs twice keeps its last value.
        const size_t equals = pair.find('=');
        read.values[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
        at = end;
    }
    auto* volume = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(zobrin::base64_decode(read.values["volume"])));
    // The three keys are filled in even when the volume is missing or unreadable; TextOf then
    // gives empty texts.
    for (const char* key : {"music", "effect", "vo"}) read.volume[key] = TextOf(volume, key);
    return read;
}

// Null when the address yields no machine data or its text is not a JSON object.
engine::Dictionary* LaunchMachineDataDictionary(const std::string& address) {
    const std::string text = LaunchMachineData(address);
    return text.empty() ? nullptr : dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
}

// The manager is shared by the whole process, so the fixture calls this both before and after a
// test.
void ForgetMachineData() {
    fennics::FennicManager::sharedManager()->setMachineData("");
}

// A string comes back as it is, and an array is joined with commas, with "?" for a member that is
// not a string: "a", "b" and a nested list give "a,b,?". A null dictionary, a missing key or
// another type gives an empty text.
std::string TextOf(engine::Dictionary* dictionary, const std::string& key) {
    engine::Object* value = dictionary ? dictionary->objectForKey(key) : nullptr;
    if (auto* text = dynamic_cast<engine::String*>(value)) return text->getString();
    std::string joined;
    if (auto* list = dynamic_cast<engine::Array*>(value))
        for (engine::Object* member : *list) {
            auto* text = dynamic_cast<engine::String*>(member);
            joined += (joined.empty() ? "" : ",") + (text ? text->getString() : std::string("?"));
        }
    return joined;
}

}  // namespace zbrtest
