/*
 * Builds the surroundings the gifting manager reads: scripted Java answers, a defaults row in the
 * game data, a fresh player record and a held server time. Install comes before the first use of
 * the manager, because it starts by dropping any earlier one. Non-playing friends live in a list
 * shared with the registered Java methods, so those added after Install are still seen. Other
 * helpers edit the user lists through the manager, package layouts and fonts, post notifications
 * and read back recorded invitations.
 */
#include "support/FrameworkGiftingKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/HeldClock.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/TestFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace zbrtest {

namespace control = jni::hosttest;
using jni::Value;

namespace {

// The text as the inside of a JSON string, quotes, backslashes and control
// characters escaped; the runs between them go over whole.
void AppendJsonStringBody(std::string_view value, std::string* out) {
    // Start of the pending run of plain characters; everything before it is already in the output.
    // For a"b, the quote at index 1 flushes a, adds the escaped quote and moves run to 2, and the
    // final append adds b.
    size_t run = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
        // compare below 0x20 and be escaped instead of passing through.
        const bool plain = c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
        if (plain) continue;
        out->append(value.data() + run, i - run);
        run = i + 1;
        if (c == '"' || c == '\\') {
            out->push_back('\\');
            out->push_back(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            *out += escaped;
        }
    }
    // The tail after the last escaped character; with nothing to escape, this one append copies
    // the whole text.
    out->append(value.data() + run, value.size() - run);
}

}  // namespace

// The numbers are written as JSON strings. The collect limit differs from the three limits of 10,
// so a test can tell which one was applied.
std::string FrameworkGiftingWorld::StandardDefaults() {
    return R"({"giftSendLimit": "10", "giftRequestLimit": "10", "giftInviteLimit": "10",
               "giftCollectLimit": "5", "sentGiftingCooldown": "86400", "requestGiftingCooldown": "86400",
               "sendTitle": "sendTitle", "sendMessage": "sendMessage", "requestTitle": "requestTitle",
               "requestMessage": "requestMessage", "inviteTitle": "inviteTitle",
               "inviteMessage": "inviteMessage", "botGiftCoins": "500"})";
}

// The list exists from construction, so friends can be added before Install as well as after it.
FrameworkGiftingWorld::FrameworkGiftingWorld()
    : m_nonPlaying(std::make_shared<std::vector<FacebookGiftingKit::Friend>>()) {}

void FrameworkGiftingWorld::Install(const std::string& defaultsRow) {
    Finish();
    facebook.Install();
    // Collects go through the outbox, which sends once the player is known,
    // as after the game's configuration.
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        if (!users->GetBlobID().empty()) zobrin::ServerOutbox::GetInstance()->SetPlayer(users->GetBlobID());
    const char* kClass = FacebookGiftingKit::kClass;
    // The lambdas hold the shared list rather than this object, so they see later additions and
    // stay valid after the world is destroyed.
    auto friends = m_nonPlaying;
    control::registerStaticMethod(
        kClass, "GetNonPlayingFriendsCount", "()I",
        [friends](const std::vector<Value>&) { return Value(static_cast<int>(friends->size())); });
    // One lookup serves both the id and the name method. An index outside the list gives an empty
    // string: with two friends, 0 and 1 are valid, -1 and 2 are not.
    auto at = [friends](const std::vector<Value>& args, bool id) {
        const int index = args.at(0).asInt();
        if (index < 0 || index >= static_cast<int>(friends->size())) return Value("");
        return Value(id ? (*friends)[index].id : (*friends)[index].name);
    };
    control::registerStaticMethod(kClass, "GetNonPlayingFriendsID", "(I)Ljava/lang/String;",
                                  [at](const std::vector<Value>& args) { return at(args, true); });
    control::registerStaticMethod(kClass, "GetNonPlayingFriendsName", "(I)Ljava/lang/String;",
                                  [at](const std::vector<Value>& args) { return at(args, false); });
    // The picture addresses as the Java side's JSON text, written out
    // directly: with thousands of friends a document tree would cost the
    // stand-in more than the library's own work.
    control::registerStaticMethod(
        kClass, "GetInvitableFriends", "()Ljava/lang/String;", [friends](const std::vector<Value>&) {
            constexpr std::string_view kOpen = "{\"url\":\"https://pictures.invalid/";
            constexpr std::string_view kClose = "\"}";
            // Three covers the two brackets and the newline, and each friend adds one for a comma.
            // Escaped ids can exceed the estimate, in which case the string simply grows.
            size_t size = 3;
            for (const auto& f : *friends) size += kOpen.size() + f.id.size() + kClose.size() + 1;
            std::string text;
            text.reserve(size);
            text += '[';
            for (const auto& f : *friends) {
                // Before the first entry the text is just the opening bracket, so a size above 1
                // means a comma is due.
                if (text.size() > 1) text += ',';
                text.append(kOpen.data(), kOpen.size());
                AppendJsonStringBody(f.id, &text);
                text.append(kClose.data(), kClose.size());
            }
            text += "]\n";
            return Value(std::move(text));
        });
    // The method returns nothing; Invitations reads its arguments back from the recorded calls.
    control::registerAnswer(kClass, "InviteFriends",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
                            Value());
    SetDefaults(defaultsRow);
    auto* record = new lvb::LVBUserData();
    kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    kestova::KSGame::SetUserData(record);  // takes the reference over
    // The same kNow that AddAppRequest stamps on its requests, so by default they are sent at the
    // current second.
    SetNow(kNow);
}

// Hands over a new dictionary holding just this one sheet. If the row's text does not parse to an
// object, the sheet is still there but has no rows.
void FrameworkGiftingWorld::SetDefaults(const std::string& defaultsRow) {
    engine::Dictionary* sheets = engine::Dictionary::create();
    engine::Array* rows = engine::Array::create();
    if (engine::Object* row = zobrin::ZBRJSONParser::ParseData(defaultsRow)) rows->addObject(row);
    sheets->setObject(rows, zobrin::KSGiftingManager::GIFT_DEFAULTS_SHEET);
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
}

void FrameworkGiftingWorld::SetNow(int64_t now) {
    // Held: the cases check cool-downs at their exact second and the request
    // times sent against the time set.
    SetServerTimeHeld(now);
}

// Install calls this as well as a test's TearDown, so it may run before any manager has been made.
void FrameworkGiftingWorld::Finish() {
    // A call the manager sent may still be waiting for its answer (the hub
    // tests have no server to answer it at all): the answer names the
    // manager, so it is delivered before the manager goes.
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    StepUntilNoCallPending([center] { center->ProcessFiredNotifications(); }, 10000);
    zobrin::KSGiftingManager::DestroyInstanceForTest();
}

// Regular files in the fixture folder are packaged under their bare names, and subfolders are
// passed over. The whole list is gathered first and handed over in one call.
void FrameworkGiftingWorld::PackageScreenAssets(TempAppFolders& folders) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
    for (const fs::directory_entry& entry :
         fs::directory_iterator(std::string(ZBR_FIXTURES_DIR) + "/framework_gifting"))
        if (entry.is_regular_file())
            assets.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    // The fixture font under the manager's default label font name.
    const std::string font = kLabelFont;
    const std::string fonts = std::string(ZBR_FIXTURES_DIR) + "/ui/fonts/";
    for (const char* variant : {"", "-hd"}) {
        std::string description = ReadFile(fonts + "TestFont" + variant + ".fnt");
        // The font description names its page image, so renaming the files is not enough: inside
        // it, TestFont-hd.png has to become GothamMedium_50-hd.png, or the font would refer to an
        // image that is not packaged under that name.
        const std::string page = std::string("TestFont") + variant + ".png";
        const size_t at = description.find(page);
        // The first mention is replaced; a description that does not name the page goes in
        // unchanged.
        if (at != std::string::npos) description.replace(at, page.size(), font + variant + ".png");
        assets.emplace_back(font + variant + ".fnt", description);
        assets.emplace_back(font + variant + ".png", ReadFile(fonts + page));
    }
    folders.SetPackagedAssets(assets);
}

void FrameworkGiftingWorld::InitWithFixtureLayouts() {
    Manager()->InitManager(kPopupBaseLayout, kPlayerCellLayout, kPopupSendLayout, "GiftingCollect",
                           "GiftingInbox", "GiftingLoading");
}

void FrameworkGiftingWorld::AddFriend(const std::string& id, const std::string& name) {
    facebook.state().friends.push_back({id, name});
}

// The friend's index on the Java side is the list's size before the call, so the first one added
// is 0.
void FrameworkGiftingWorld::AddNonPlayingFriend(const std::string& id, const std::string& name) {
    m_nonPlaying->push_back({id, name});
}

// The gift is a GiftBox of value 1 dated kNow, whatever time SetNow has set: after SetNow(kNow +
// 86400) a request added here is already a day old.
void FrameworkGiftingWorld::AddAppRequest(const std::string& requestId, const std::string& senderId,
                                          const std::string& action, const std::string& senderName) {
    facebook.state().requests.push_back(FacebookGiftingKit::FromFriend(
        requestId, senderId,
        FacebookGiftingKit::DataBlock(action, FacebookGiftingKit::GiftJson("GiftBox", "1"), kNow),
        senderName));
}

// Edits the array the manager returns in place, so there is no separate step to store it. No
// entries means an empty list.
void FrameworkGiftingWorld::SetUserList(const std::string& name, std::initializer_list<std::string> entries) {
    engine::Array* list = Manager()->GetUserList(name.c_str());
    list->removeAllObjects();
    for (const std::string& entry : entries) list->addObject(zobrin::ZBRString::createWithString(entry));
}

std::vector<std::string> FrameworkGiftingWorld::UserList(const std::string& name) {
    return Texts(Manager()->GetUserList(name.c_str()));
}

// The array is autoreleased, so a test that keeps it beyond the current pool has to retain it.
engine::Array* FrameworkGiftingWorld::Ids(std::initializer_list<std::string> ids) {
    engine::Array* array = engine::Array::create();
    for (const std::string& id : ids) array->addObject(zobrin::ZBRString::createWithString(id));
    return array;
}

// The result keeps the array's length and order. With a key, a dictionary is replaced by its value
// under that key, while other objects are read directly. Whatever is not a string, a missing key
// included, becomes an empty text, so positions still line up. A null array gives an empty result.
std::vector<std::string> FrameworkGiftingWorld::Texts(engine::Array* array, const char* key) {
    std::vector<std::string> texts;
    if (!array) return texts;
    for (engine::Object* object : *array) {
        if (key)
            if (auto* dictionary = dynamic_cast<engine::Dictionary*>(object))
                object = dictionary->objectForKey(key);
        auto* text = dynamic_cast<engine::String*>(object);
        texts.push_back(text ? text->getString() : std::string());
    }
    return texts;
}

// Two rounds are delivered: the first runs the handlers of this notification, the second the
// handlers of what those posted. Anything posted in the second round gets no round of its own
// here.
void FrameworkGiftingWorld::Post(const char* name) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
    NotificationCatcher::DeliverQueued();
    // What the handlers posted in answer.
    NotificationCatcher::DeliverQueued();
}

// Rebuilt from the recorded calls on each use, in the Java argument order of data, title, message
// and ids. A call with fewer than four arguments is skipped, so the reads below stay in range.
std::vector<FrameworkGiftingWorld::Invitation> FrameworkGiftingWorld::Invitations() const {
    std::vector<Invitation> invitations;
    for (const auto& call : control::recordedCallsTo(FacebookGiftingKit::kClass, "InviteFriends")) {
        if (call.args.size() < 4) continue;
        invitations.push_back(Invitation{call.args.at(0).asString(), call.args.at(1).asString(),
                                         call.args.at(2).asString(), call.args.at(3).asStringArray()});
    }
    return invitations;
}

}  // namespace zbrtest
