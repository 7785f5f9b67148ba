/*
 * Sends the native side's messages to the web page and keeps the time stamps that order the
 * traffic in both directions. A post method takes a fresh stamp, builds a dictionary with the
 * event first, and hands it to the signing helpers, which add the hash and pass the text to
 * WebviewBaseScreen. The stamps live in one shared manager: one for messages generated here and
 * one for the last event accepted from the page. The screen's intake reads and writes the second,
 * and checks incoming signatures with the same hash function. Show, hide, reload and volume calls
 * are passed on without a message.
 */
#include "webgames/service/FennicManager.h"

#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/ZBRHTTPClient.h"
#include "platform/KSNativeTransitionAdapter.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/WebGameLogText.h"

namespace fennics {

// Created on first use and never deleted. The language guarantees that the static is initialised
// once, even if several threads arrive together.
FennicManager* FennicManager::sharedManager() {
    static FennicManager* manager = new FennicManager();  // lives for the process
    return manager;
}

FennicManager::~FennicManager() {
    // Passing null goes through the setters, so each client's reference is released in one place.
    setValidateClient(nullptr);
    setRequestClient(nullptr);
    playerToken.clear();
    lastUpdatedTime = 0;
}

// The manager owns one reference to the client. Null is allowed and just lets go of the old one.
void FennicManager::setValidateClient(zobrin::ZBRHTTPClient* client) {
    // Setting the same client again must not change its count.
    if (client == validateClient) return;
    // The new client is retained before the old one is released, so it stays alive even if the old
    // one held the last reference to it.
    if (client) client->retain();
    if (validateClient) validateClient->release();
    validateClient = client;
}

// Same ownership rule as setValidateClient: one reference held, taken before the old one is given
// up.
void FennicManager::setRequestClient(zobrin::ZBRHTTPClient* client) {
    if (client == requestClient) return;
    if (client) client->retain();
    if (requestClient) requestClient->release();
    requestClient = client;
}

// ---- Forwarders ----

void FennicManager::ShowGame(bool flag) {
    WebviewBaseScreen::ShowGame(flag);
    kestova::KSNativeTransitionAdapter::Show();
}

void FennicManager::HideGame(bool flag) {
    WebviewBaseScreen::HideGame(flag);
    kestova::KSNativeTransitionAdapter::Hide();
}

void FennicManager::Reload(bool flag) {
    WebviewBaseScreen::Reload(flag);
}

void FennicManager::ForceReload(bool flag) {
    WebviewBaseScreen::ForceReload(flag);
}

void FennicManager::SetVolume(bool on) {
    WebviewBaseScreen::SetVolume(on);
}

void FennicManager::SetMusicVolume(bool on) {
    WebviewBaseScreen::SetMusicVolume(on);
}

void FennicManager::SetSFXVolume(bool on) {
    WebviewBaseScreen::SetSFXVolume(on);
}

void FennicManager::ReCreateHUD() {
    WebviewBaseScreen::ReCreateHUD();
}

// ---- Signatures and time stamps ----

std::string FennicManager::GetKSHashValue(const std::string& signedText, const std::string& userId) {
    // The user id and the secret are joined without a bar, unlike the parts before them. Both
    // directions rely on this exact layout, so any change here makes existing signatures fail.
    return zobrin::ZBRUtils::digestString(signedText + "|" + userId +
                                          zobrin::ZBRDeploymentSettings::GetString(kSigningSecretSetting));
}

// Hands out strictly rising stamps even if the server clock stands still or goes back. With 1000
// as the last stamp, a clock of 1000 or 990 gives 1001 and a clock of 1200 gives 1200. Without a
// user manager the clock counts as 0, and the stamps simply go up by one.
int64_t FennicManager::GetServerTimeStamp() {
    FennicManager* manager = sharedManager();
    int64_t now = 0;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        now = users->GetCurrentServerTime();
    const int64_t last = manager->getLastGeneratedTimeStamp();
    const int64_t stamp = now > last ? now : last + 1;
    // Every call uses up a stamp, so call it once per message and keep the value.
    manager->setLastGeneratedTimeStamp(stamp);
    return stamp;
}

// Gives a stamp later than anything accepted from the page so far. If 5000 was accepted, the last
// one generated was 4000 and the clock says 4900, the floor rises to 5000 and the result is 5001.
int64_t FennicManager::GetLaunchTimeStamp() {
    FennicManager* manager = sharedManager();
    const int64_t accepted = manager->getSavedEventTimeStamp();
    if (manager->getLastGeneratedTimeStamp() < accepted) manager->setLastGeneratedTimeStamp(accepted);
    return GetServerTimeStamp();
}

// The newest stamp accepted from the page. The screen refuses a signed event that is not later
// than this.
int64_t FennicManager::GetLastEventTimeStamp() {
    return sharedManager()->getSavedEventTimeStamp();
}

// Stores the value as given, without checking that it rises. The screen makes that comparison and
// calls this only after the signature has matched.
void FennicManager::SetEventLastTimeStamp(int64_t timeStamp) {
    sharedManager()->setSavedEventTimeStamp(timeStamp);
}

// ---- Messages ----

namespace {

zobrin::ZBRString* Text(const std::string& value) {
    return zobrin::ZBRString::createWithString(value);
}

zobrin::ZBRString* Integer(int64_t value) {
    return zobrin::ZBRString::createWithLongLong(static_cast<long long>(value));
}

// Written as 1 or 0, while Boolean below uses the string class's own form for a bool. The volume
// message uses this one and the bingo data the other, so they are not interchangeable.
zobrin::ZBRString* Flag(bool on) {
    return zobrin::ZBRString::createWithInt(on ? 1 : 0);
}

zobrin::ZBRString* Boolean(bool value) {
    return zobrin::ZBRString::createWithBool(value);
}

// A message object with "event" first; members follow in the caller's order.
engine::Dictionary* NewMessage(const std::string& event) {
    engine::Dictionary* message = engine::Dictionary::create();
    message->setObject(Text(event), "event");
    return message;
}

// Signs the message's JSON text under the machine key, appends "hashValue"
// last and returns the text to send. Texts are written escaped: a quote mark
// in a title or name must not end its JSON string early.
std::string SignedText(engine::Dictionary* message, const std::string& userId,
                       const std::string& machineKey) {
    // This text, still without the hash, is what gets signed. The receiver has to cut the hash out
    // again to get the same bytes, which works only while the hash is the last member added and
    // nothing else changes between the two writes.
    const std::string json = zobrin::ZBRJSONParser::GetEscapedJsonString(message);
    // The dictionary itself is changed, so a message should be signed once: a second pass would
    // sign a text that already holds a hash.
    message->setObject(Text(FennicManager::GetKSHashValue(machineKey + "|" + json, userId)), "hashValue");
    return zobrin::ZBRJSONParser::GetEscapedJsonString(message);
}

// For messages that need no look at the final text. PostBingoDataToKSMachines calls SignedText
// itself because it logs the text first.
void SendSigned(engine::Dictionary* message, const std::string& userId, const std::string& machineKey) {
    WebviewBaseScreen::PostMessagesToKSMachine(SignedText(message, userId, machineKey));
}

// The common shape of messages whose only member besides the event is the stamp.
void SendBare(const std::string& event, const std::string& userId, const std::string& machineKey) {
    // Stopping auto spin, pausing and resuming all go through here and differ only in the event
    // name.
    const int64_t stamp = FennicManager::GetServerTimeStamp();
    engine::Dictionary* message = NewMessage(event);
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

// The bet is passed as an object because its shape differs: a single number from
// PostMaxBetUpdateForMachine, a dictionary with two limits from PostMaxBetUpdateV2. The machine
// named in the message and the key it is signed under are separate arguments.
void SendMaxBet(engine::Object* bet, int64_t stamp, const std::string& userId, const std::string& machine,
                const std::string& signingKey) {
    engine::Dictionary* message = NewMessage("update_max_bet");
    message->setObject(bet, "bet");
    message->setObject(Integer(stamp), "timeStamp");
    message->setObject(Text(machine), "machine");
    SendSigned(message, userId, signingKey);
}

}  // namespace

void FennicManager::PostVolumeUpdateToKSMachinesWithCallout(bool music, bool effects, bool voiceOver,
                                                            std::string userId, std::string machineKey) {
    // The stamp is taken before the message is built and added after the other members, so the
    // hash that follows covers it too.
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* message = NewMessage("set_volume");
    message->setObject(Flag(music), "music");
    message->setObject(Flag(effects), "effect");
    message->setObject(Flag(voiceOver), "vo");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

void FennicManager::PostVolumeUpdateToKSMachines(bool music, bool effects, std::string userId,
                                                 std::string machineKey) {
    // Voice-over has no switch of its own here: it is on if either music or effects is on, and off
    // only when both are off.
    PostVolumeUpdateToKSMachinesWithCallout(music, effects, music || effects, userId, machineKey);
}

void FennicManager::PostMaxBetUpdateForMachine(int64_t bet, std::string userId, std::string machine,
                                               std::string signingKey, bool) {
    const int64_t stamp = GetServerTimeStamp();
    engine::log("machine id in bet update: %s", signingKey.c_str());
    SendMaxBet(Integer(bet), stamp, userId, machine, signingKey);
}

// The variant with two limits. It uses the same event as the single-number form, so the page has
// to tell them apart by the type of "bet".
void FennicManager::PostMaxBetUpdateV2(int64_t maxPlayerBet, int64_t maxChipUnlocked, std::string userId,
                                       std::string machine, std::string signingKey, bool) {
    const int64_t stamp = GetServerTimeStamp();
    engine::log("machine id in bet update: %s", signingKey.c_str());
    engine::Dictionary* bet = engine::Dictionary::create();
    bet->setObject(Integer(maxPlayerBet), "maxPlayerBet");
    bet->setObject(Integer(maxChipUnlocked), "maxChipUnlocked");
    SendMaxBet(bet, stamp, userId, machine, signingKey);
}

void FennicManager::StopSlotsAutoSpin(std::string userId, std::string machineKey) {
    // With no machine key there is no page to address: nothing is sent, no stamp is used up, and
    // the buttons are left as they are.
    if (machineKey.empty()) return;
    SendBare("stop_auto_spin", userId, machineKey);
    // Done right after sending, without waiting for an answer from the page. The HUD may be
    // absent.
    if (kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD())
        hud->EnableAllButtons();
}

void FennicManager::MachineDidEnterBackground(std::string userId, std::string machineKey) {
    SendBare("pause_machine", userId, machineKey);
}

// Counterpart of the pause message. Its stamp is later than the pause's, so the order of the two
// can be told from the stamps.
void FennicManager::MachineWillEnterForeground(std::string userId, std::string machineKey) {
    SendBare("resume_machine", userId, machineKey);
}

// The order of the members is part of the signed text. Adding one is possible, but it has to
// happen before the message is signed.
void FennicManager::ShowInfoToasterInKSMachines(std::string layout, int entry, int duration,
                                                std::string title, std::string text, std::string image,
                                                int progress, std::string userId, std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* message = NewMessage("show_info_toaster");
    message->setObject(Text(layout), "layout");
    message->setObject(Integer(entry), "entry");
    message->setObject(Integer(duration), "duration");
    message->setObject(Text(title), "title");
    message->setObject(Text(text), "text");
    message->setObject(Text(image), "image");
    message->setObject(Integer(progress), "progress");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

void FennicManager::PostMessageToKSMachines(std::string name, std::string text, std::string userId,
                                            std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* message = NewMessage("post_message");
    message->setObject(Text(name), "name");
    message->setObject(Text(text), "message");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

// Same message as the text overload, but "message" holds a structured object. The screen uses this
// one to return stored free spins to the page.
void FennicManager::PostMessageToKSMachines(std::string name, engine::Object* object, std::string userId,
                                            std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* message = NewMessage("post_message");
    message->setObject(Text(name), "name");
    message->setObject(object, "message");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

void FennicManager::PostResetShadowCardToKSMachines(std::string name, std::string text, std::string userId,
                                                    std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    // Unlike the other named messages, the name is itself the event here, and it is repeated in
    // "name".
    engine::Dictionary* message = NewMessage(name);
    message->setObject(Text(name), "name");
    message->setObject(Text(text), "message");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

void FennicManager::PostBingoDataToKSMachines(std::string name, engine::Dictionary* powerUps,
                                              engine::Dictionary* userCollectibles,
                                              engine::Dictionary* customDaub, engine::Dictionary* levelData,
                                              int64_t daubAlertTime, int64_t primaryCurrency,
                                              int64_t secondaryCurrency, std::string userId,
                                              std::string machineKey, bool cheat) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* bingoData = engine::Dictionary::create();
    bingoData->setObject(powerUps, "powerUps");
    // The three optional parts are left out entirely when null, so the page sees a missing member,
    // not an empty one.
    if (userCollectibles) bingoData->setObject(userCollectibles, "userCollectibles");
    if (customDaub) bingoData->setObject(customDaub, "customDaub");
    if (levelData) bingoData->setObject(levelData, "levelData");
    bingoData->setObject(Integer(daubAlertTime), "daubAlertTime");
    bingoData->setObject(Integer(primaryCurrency), "primaryCurrency");
    bingoData->setObject(Integer(secondaryCurrency), "secondaryCurrency");
    bingoData->setObject(Boolean(cheat), "cheat");
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    // With no Facebook adapter the member is still present, as an empty text.
    bingoData->setObject(Text(facebook ? facebook->GetFBAccessToken() : std::string()), "accessToken");
    bingoData->setObject(Boolean(true), "spinEventActive");

    engine::Dictionary* message = NewMessage("set_bingo_data");
    message->setObject(Text(name), "name");
    message->setObject(bingoData, "bingoData");
    message->setObject(Integer(stamp), "timeStamp");
    // Signed here and not through SendSigned so that the same text can be logged with its tokens
    // masked and then sent unmasked. Keep the masking on any further log of this message, since it
    // carries the access token.
    const std::string text = SignedText(message, userId, machineKey);
    engine::log("finalModifiedMessage is %s", MaskTokensForLog(text).c_str());
    WebviewBaseScreen::PostMessagesToKSMachine(text);
}

// Uses the same event as the full bingo data but fills in only the level data, so the page must
// accept "bingoData" without the other members.
void FennicManager::PostLevelDataToBingoMachine(std::string name, engine::Dictionary* levelData,
                                                std::string userId, std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* bingoData = engine::Dictionary::create();
    bingoData->setObject(levelData, "levelData");
    engine::Dictionary* message = NewMessage("set_bingo_data");
    message->setObject(Text(name), "name");
    message->setObject(bingoData, "bingoData");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

// Goes out as a general "post_message", with the old and new level nested under "message". The
// four values are texts and are passed on as given.
void FennicManager::PostLevelProgressToBingoMachine(std::string name, std::string oldLevel,
                                                    std::string oldLevelOffset, std::string newLevel,
                                                    std::string levelOffset, std::string userId,
                                                    std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* progress = engine::Dictionary::create();
    progress->setObject(Text(oldLevel), "oldLevel");
    progress->setObject(Text(oldLevelOffset), "oldlevelOffset");
    progress->setObject(Text(newLevel), "newLevel");
    progress->setObject(Text(levelOffset), "levelOffset");
    engine::Dictionary* message = NewMessage("post_message");
    message->setObject(Text(name), "name");
    message->setObject(progress, "message");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

// Answers the page's "machine_data_request" event with the text held by the shared manager, not
// with data from the request.
void FennicManager::PostMachineData(std::string userId, std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* message = NewMessage("set_machine_data");
    message->setObject(Text(sharedManager()->getMachineData()), "machineData");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

void FennicManager::NotifyOrientationChange(float width, float height, std::string userId,
                                            std::string machineKey) {
    const int64_t stamp = GetServerTimeStamp();
    engine::Dictionary* message = NewMessage("notify_orientation_change");
    // The fraction is dropped, not rounded: a width of 1334.9 is sent as 1334.
    message->setObject(Integer(static_cast<int64_t>(width)), "width");
    message->setObject(Integer(static_cast<int64_t>(height)), "height");
    message->setObject(Integer(stamp), "timeStamp");
    SendSigned(message, userId, machineKey);
}

void FennicManager::PostGameExitMessageToDoDMachine() {
    // The DoD game takes this one message bare.
    WebviewBaseScreen::PostMessagesToKSMachine("{\"event\":\"back_button_pressed\"}");
}

void FennicManager::PostCoinUpdateToKSMachines(int64_t, std::string, std::string) {}

}  // namespace fennics
