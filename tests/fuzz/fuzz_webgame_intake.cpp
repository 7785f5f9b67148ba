// Feeds the web-game host screen's intake with arbitrary texts and with
// correctly signed messages mutated byte by byte, for each protocol the page
// may speak. Nothing may crash, and a signed message is accepted only when
// its signature, checked here with the page stand-in's own digest over the
// text the page signed, matches and its time stamp is fresh.
#include "analytics/KSInhouseErrorTracker.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"
#include "webview/WebGameScreen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using fennics::FennicBaseScreen;
using fennics::FennicManager;

const char kSecret[] = "Fz7Qp2Lk9Xc4Vb8Nm3Hj6Gt5R";
const char kMachine[] = "Lucky";
const int kTypes[] = {1, 2, 6, 7, 8};
FennicBaseScreen* g_screens[5];
whitelabel::WLCasinoInterface g_casino;

// The page's rule, with no player signed in (an empty user id).
std::string PageSignature(const std::string& text) {
    return webview::pageSignature(kMachine, text, "", kSecret);
}

std::string Cut(const std::string& raw, const std::string& hash) {
    const std::string run = ",\"hashValue\":\"" + hash + "\"";
    std::string text = raw;
    const size_t at = text.find(run);
    if (at != std::string::npos) text.erase(at, run.size());
    return text;
}

std::string HashIn(engine::Object* parsed) {
    auto* object = dynamic_cast<engine::Dictionary*>(parsed);
    auto* hash = object ? dynamic_cast<engine::String*>(object->objectForKey("hashValue")) : nullptr;
    return hash ? hash->getString() : std::string();
}

// Whether the raw text is one a holder of the secret signed.
bool TrulySigned(const std::string& raw) {
    // The page's parse and the intake's own fresh parse read the same text the same way.
    const std::string hash = HashIn(zobrin::ZBRJSONParser::ParseData(raw));
    return hash.size() == 32 && PageSignature(Cut(raw, hash)) == hash;
}

bool Setup() {
    engine::hosttest::setLogSink([](const std::string&) {});
    zobrin::ZBRDeploymentSettings::LoadFromText(std::string(R"({"webGameSigningSecret":")") + kSecret +
                                                "\"}");
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&g_casino);
    for (size_t i = 0; i < 5; ++i) {
        fennics::FNMachineParams params;
        params.machineId = "m1";
        params.machineName = kMachine;
        params.webGameType = kTypes[i];
        g_screens[i] = new FennicBaseScreen("FENNICS", 1, params, fennics::kGameTypeSlot, 0, "Logo.jpg");
    }
    engine::AutoreleasePool::shared().drain();
    return true;
}

// The text as the bridge posts it: {"data": parsed object or nothing, "msg": text}.
void Deliver(FennicBaseScreen* screen, const std::string& raw) {
    engine::Dictionary* payload = engine::Dictionary::create();
    if (auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(raw)))
        payload->setObject(data, "data");
    payload->setObject(engine::String::create(raw), "msg");
    screen->HandleGameEvents(payload);
}

// A signed message built from the input: an event name and a value from its bytes.
std::string SignedMessage(const uint8_t* data, size_t size, size_t* used) {
    static const char* kEvents[] = {"machine_result", "bet_changed",  "enable_hud", "round_result",
                                    "machine_event",  "spin_started", "x_y",        "log_error",
                                    "set_volume",     "button_click"};
    std::string value;
    size_t i = 1;
    for (; i < size && i < 24 && data[i] != 0; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\') value += c;
    }
    *used = i;
    const std::string json = std::string("{\"event\":\"") + kEvents[data[0] % 10] + "\",\"value\":\"" +
                             value + "\",\"timeStamp\":" + std::to_string(1 + data[0] % 7) + "}";
    return json.substr(0, json.size() - 1) + ",\"hashValue\":\"" + PageSignature(json) + "\"}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    if (size < 2) return 0;
    FennicBaseScreen* screen = g_screens[data[0] % 5];
    const bool mutate = data[1] & 1;
    data += 2;
    size -= 2;

    std::string raw;
    if (mutate && size > 0) {
        size_t used = 0;
        raw = SignedMessage(data, size, &used);
        // The rest: (position, byte) pairs written over the signed text.
        for (size_t i = used; i + 1 < size && !raw.empty(); i += 2)
            raw[data[i] % raw.size()] = static_cast<char>(data[i + 1]);
    } else {
        raw.assign(reinterpret_cast<const char*>(data), size);
    }

    FennicManager::SetEventLastTimeStamp(0);
    Deliver(screen, raw);
    const bool accepted = FennicManager::GetLastEventTimeStamp() != 0;
    if (accepted && !TrulySigned(raw)) std::abort();

    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    kestova::KSInhouseErrorTracker::GetInstance()->ClearQueue();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
