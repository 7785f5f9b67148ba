/*
 * Sets up a live gifting system whose Facebook side is scripted. Install puts the configuration
 * sheets, a new player record and a held server time in place; the Add methods then fill the
 * scripted Facebook state, and Start or LoadRequests makes the system read it. Until one of those
 * runs, an added gift exists on the Facebook side alone. The recording handler turns a claim-all
 * summary into one line of text for comparison.
 */
#include "support/GiftingTestKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/HeldClock.h"

#include <gtest/gtest.h>

namespace zbrtest {

// Lists the currencies present in a fixed order, without amounts: a summary with energy and coins
// gives "claimAll:coins,energy", and a null one gives "claimAll:".
void RecordingGiftCenter::RefreshUIAfterClaimAll(engine::Dictionary* summary) {
    std::string text = "claimAll:";
    bool first = true;
    for (const char* key : {"coins", "energy", "powerup"}) {
        if (!summary || !summary->objectForKey(key)) continue;
        text += first ? "" : ",";
        text += key;
        first = false;
    }
    calls.push_back(text);
}

const char* GiftingWorld::StandardConfigs() {
    // The expiry of 604800 seconds is 7 days of 86400. Coins is the one row marked as default, and
    // the power-up row has no request title or message. Numbers are written as strings, and the
    // names in braces are placeholders within the message texts.
    return R"([
        {"type": "coins", "name": "Coins", "isDefault": "true", "value": "100", "sLimit": "10", "cLimit": "10",
         "cExpiryTime": "604800", "sTitle": "Coins for you", "rTitle": "Coins, please",
         "rMessage": "{name} asks for {value} coins", "cMessage": "{name} sent you {value} coins",
         "iconAsset": "GiftCoins"},
        {"type": "energy", "name": "Energy", "value": "5", "sLimit": "10", "cLimit": "10", "cExpiryTime": "604800",
         "sTitle": "Energy for you", "rTitle": "Energy, please", "rMessage": "{name} asks for energy",
         "cMessage": "{name} sent you {value} energy", "iconAsset": "GiftEnergy"},
        {"type": "powerup", "name": "Power-up", "value": "1", "sLimit": "10", "cLimit": "10",
         "cExpiryTime": "604800", "sTitle": "A power-up", "cMessage": "{name} sent you {powerup} power-up"}
    ])";
}

void GiftingWorld::Install(const std::string& configRows) {
    facebook.Install();
    // Collects go through the outbox, which sends once the player is known,
    // as after the game's configuration.
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        if (!users->GetBlobID().empty()) zobrin::ServerOutbox::GetInstance()->SetPlayer(users->GetBlobID());
    // A new dictionary replaces the whole game data, so sheets a test added before Install are
    // gone; add further ones afterwards.
    engine::Dictionary* sheets = engine::Dictionary::create();
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(configRows), "KSGiftingConfig");
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([{"id": "c7", "name": "Lantern"},
                                                           {"id": "c8", "name": "Kite"}])"),
                      "collectibles");
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    auto* record = new lvb::LVBUserData();
    // The user data manager and the hub are given the same record, so both work on one player.
    kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    kestova::KSGame::SetUserData(record);  // takes the reference over
    SetNow(kNow);
}

kestova::KSGiftingSystem* GiftingWorld::Gifting() {
    return kestova::KSGame::GetGiftingSystem();
}

void GiftingWorld::SetNow(int64_t now) {
    // Held, so the server time set here does not tick on by a second between
    // a case's set-up and its check.
    SetServerTimeHeld(now);
}

void GiftingWorld::Start() {
    // The system takes its set-up from the hub's game data, so Install has to run before Start.
    Gifting()->InitManagerFromKSGame();
    LoadRequests();
}

void GiftingWorld::LoadRequests() {
    Gifting()->RefreshGiftData();
}

// Differs from an asked gift in the block's kind, "send" against "request". The gift waits in the
// scripted state until the next LoadRequests or Start.
void GiftingWorld::AddSentGift(const std::string& requestId, const std::string& senderId,
                               const std::string& type, const std::string& value, int64_t sentAt) {
    facebook.state().requests.push_back(FacebookGiftingKit::FromFriend(
        requestId, senderId,
        FacebookGiftingKit::DataBlock("send", FacebookGiftingKit::GiftJson(type, value), sentAt)));
}

void GiftingWorld::AddAskedGift(const std::string& requestId, const std::string& senderId,
                                const std::string& type, const std::string& value, int64_t sentAt) {
    facebook.state().requests.push_back(FacebookGiftingKit::FromFriend(
        requestId, senderId,
        FacebookGiftingKit::DataBlock("request", FacebookGiftingKit::GiftJson(type, value), sentAt)));
}

void GiftingWorld::AddFriends(int count) {
    // Two friends are f1 "Friend 1" and f2 "Friend 2". Numbering restarts at 1 on every call, so a
    // second call repeats the same ids.
    for (int i = 0; i < count; ++i)
        facebook.state().friends.push_back({"f" + std::to_string(i + 1), "Friend " + std::to_string(i + 1)});
}

// Looks in the system's own friends, not the scripted ones, so a friend the system has not loaded
// gives null.
kestova::KSGiftingUserDetails* GiftingWorld::FriendNamed(const std::string& id) {
    const auto& friends = Gifting()->GetFriends();
    auto it = friends.find(id);
    return it == friends.end() ? nullptr : it->second;
}

}  // namespace zbrtest
