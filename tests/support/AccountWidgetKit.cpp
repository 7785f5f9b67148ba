#include "support/AccountWidgetKit.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/SysPopupFixtures.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// Kept at file level so that the clock source, a lambda without captures, can read it. SetUp
// resets it, so time moved by one test does not leak into the next.
int64_t g_now = 1700000000;

// One text serves as all four font config files. The three fonts share a face but differ in size
// (1, 2 and 0.5), so the size tells which one a label got; "NewCoinValue:Small" is the entry that
// leads to the smallest.
const char kFontConfig[] = R"({"labels": {
  "LoggedEmailId": "text", "Message": "text", "Title": "text", "SwitchConfirmationText": "text",
  "NewLevel": "text", "OldLevel": "text", "NewCoinValue": "balance", "NewCoinValue:Small": "small",
  "OldCoinValue": "text", "RestorePasswordTitle": "text", "EnterEmailText": "text", "EmailEditText": "text"},
 "fonts": [{"id": "text", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1},
           {"id": "balance", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 2},
           {"id": "small", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 0.5}]})";

const char kPopupTexts[] = R"({"popupTexts": [
  {"textKey": "LogoutText", "textValue": "Logged in as "},
  {"textKey": "LogoutConfirmationText", "textValue": "Log out?"},
  {"textKey": "SwitchAccountPopupTitle", "textValue": "Switch accounts"},
  {"textKey": "SwitchConfirmationText", "textValue": "Which account?"},
  {"textKey": "RestorePasswordPopupTitle", "textValue": "Restore password"},
  {"textKey": "EnterEmailText", "textValue": "Enter your e-mail"}]})";

// The tables are static, so the returned reference stays valid after the call. A layout name not
// listed here gives the empty table, not an error.
const std::vector<LayoutEntry>& Entries(const std::string& layout) {
    static const std::vector<LayoutEntry> logout = {{"LoggedEmailId", "Label", 200, 200, 300, 40},
                                                    {"LogOutBtn", "Button", 100, 100},
                                                    {"SendLinkAgainBtn", "Button", 300, 100},
                                                    {"VerificationPendingText", "bo", 200, 150},
                                                    {"EmailSentText", "bo", 200, 160}};
    static const std::vector<LayoutEntry> confirmation = {{"Message", "Label", 200, 200, 300, 40},
                                                          {"StayBtn", "Button", 100, 100},
                                                          {"LogOutBtn", "Button", 300, 100}};
    static const std::vector<LayoutEntry> other = {
        {"DeleteAccount", "Button", 50, 50},      {"FBUnlinkBtn", "Button", 100, 100},
        {"AppleUnlinkBtn", "Button", 100, 200},   {"GoogleUnlinkBtn", "Button", 100, 300},
        {"FaceBookLoginBtn", "Button", 300, 100}, {"AppleLoginBtn", "Button", 300, 200},
        {"GoogleLoginBtn", "Button", 300, 300},   {"Unknown", "Button", 400, 400}};
    // Each "Old" element has a first number 200 less than its "New" partner, such as 100 against
    // 300 for the levels and 60 against 260 for the coin icons.
    static const std::vector<LayoutEntry> switching = {
        {"Title", "Label", 240, 300, 300, 40},         {"SwitchConfirmationText", "Label", 240, 260, 300, 40},
        {"NewLevel", "Label", 300, 200, 80, 30},       {"OldLevel", "Label", 100, 200, 80, 30},
        {"NewCoinValue", "Label", 300, 160, 120, 30},  {"OldCoinValue", "Label", 100, 160, 120, 30},
        {"NewCoinIcon", "Rect", 260, 160, 40, 40},     {"OldCoinIcon", "Rect", 60, 160, 40, 40},
        {"OldProfilePic", "Rect", 100, 240, 80, 80},   {"NewProfilePic", "Rect", 300, 240, 80, 80},
        {"SwitchAccountBtn", "Button", 300, 60},       {"ContinuePlayingBtn", "Button", 100, 60},
        {"NewLevelMeter", "Meter", 300, 180, 120, 20}, {"OldLevelMeter", "Meter", 100, 180, 120, 20}};
    static const std::vector<LayoutEntry> restore = {{"RestorePasswordTitle", "Label", 200, 300, 300, 40},
                                                     {"EnterEmailText", "Label", 200, 260, 300, 40},
                                                     {"EmailAddress", "Label", 200, 200, 400, 40},
                                                     {"SendBtn", "Button", 200, 100},
                                                     {"EmailInvalidText", "bo", 200, 150},
                                                     {"SentEmailText", "bo", 200, 160}};
    static const std::vector<LayoutEntry> edit = {{"EmailEditText", "Label", 200, 300, 300, 40},
                                                  {"EmailAddress", "Label", 200, 200, 400, 40},
                                                  {"NextBtn", "Button", 200, 100},
                                                  {"EmailInvalidText", "bo", 200, 150}};
    static const std::vector<LayoutEntry> none;
    if (layout == "LogOutWidget") return logout;
    if (layout == "LogoutConfirmationWidget") return confirmation;
    if (layout == "OtherLoginWidget") return other;
    if (layout == "SwitchAccountsWidget") return switching;
    if (layout == "RestorePasswordWidget") return restore;
    if (layout == "EditEmailTest") return edit;
    return none;
}

// Reads in binary so the bytes are copied unchanged. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

void AccountWidgetTest::SetUp() {
    GameConfigTest::SetUp();
    g_now = 1700000000;
    // The source is called for each reading, so a change made by Advance counts from the next
    // reading on.
    zobrin::ZBRClock::SetSource([] { return g_now; });
    std::vector<std::string> frames;
    Assets assets;
    for (const char* layout : {"LogOutWidget", "LogoutConfirmationWidget", "OtherLoginWidget",
                               "SwitchAccountsWidget", "RestorePasswordWidget", "EditEmailTest"}) {
        // Every entry but a label needs a picture frame of its name; labels draw with the fonts
        // instead. A name used by two layouts, such as LogOutBtn, is added twice.
        for (const LayoutEntry& entry : Entries(layout))
            if (entry.type != "Label") frames.push_back(entry.name);
        for (auto& asset : WidgetLayout(layout, Entries(layout))) assets.push_back(asset);
    }
    for (const char* fonts : {"SingleSignOnWidgetFontConfig.json", "SwitchAccountsWidgetFontConfig.json",
                              "EmailVerificationWidgetFontConfig.json", "AccountWidgetsFontConfig.json"})
        assets.emplace_back(fonts, kFontConfig);
    PackageSysPopupFixtures(folders, frames, assets);
    // The package's "cacert.pem" is a stand-in: the server's CA stays installed.
    TempAppFolders::WriteDocument("cacert.pem", ReadAll(LocalGameServer::CABundlePath()));
    Manager()->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(kPopupTexts)));
    // A fresh dictionary for each test, which StorePopupParameters then writes into.
    delegate->setPopupParams(engine::Dictionary::create());
    // Profile pictures come from the local server, never from outside.
    zobrin::ZBRUtils::SetGraphAPIURL(server.BaseURL() + "/files");
    // The manage-account popup opens once the game has loaded.
    hub->setGameLoadingCompleted(true);
    Users()->SetBlobID(kBlob);
    Users()->KSIDAdvancedFetchCompleted(kKSID);
    // Signing in queues notifications. They are delivered before the records are cleared, so
    // events sent by their handlers are not counted as the test's own.
    Deliver();
    ClearAnalyticsRecords();
}

// Queued notifications go out first, while the views they may concern still exist. The second
// delivery handles what destroying the views queued, before the clock, the address and the game
// data are reset.
void AccountWidgetTest::TearDown() {
    Deliver();
    for (zobrin::KSWidgetView* view : m_views) view->Destroy();
    m_views.clear();
    Deliver();
    zobrin::ZBRClock::SetSource(nullptr);
    zobrin::ZBRUtils::SetGraphAPIURL("");
    Manager()->setGameData(nullptr);
    GameConfigTest::TearDown();
}

// Hands the view over to the fixture, which destroys it in TearDown unless Drop does so earlier.
// Keep a view once only, since each entry in the list is destroyed. Null is passed back without
// being listed, so a test can check the result directly.
zobrin::KSWidgetView* AccountWidgetTest::Keep(zobrin::KSWidgetView* view) {
    if (!view) return nullptr;
    // Only views of this wrapper type take a parent; others are kept as they are.
    if (auto* hosted = dynamic_cast<zobrin::KSWidgetViewParentWrapper*>(view)) hosted->SetParent(&host);
    m_views.push_back(view);
    return view;
}

// Destroys a view before the test ends, for tests that look at what its leaving does. A view that
// was not kept is left alone.
void AccountWidgetTest::Drop(zobrin::KSWidgetView* view) {
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        if (*it != view) continue;
        // Taken off the list before it is destroyed, so TearDown cannot destroy it again. The
        // erase ends the iterator's use, hence the return straight after.
        m_views.erase(it);
        view->Destroy();
        return;
    }
}

void AccountWidgetTest::StorePopupParameters(const std::string& popup, engine::Dictionary* parameters) {
    delegate->getPopupParams()->setObject(parameters, popup);
}

// Moves the clock only and runs nothing: after SetUp, Advance(60) makes the time 1700000060, and
// views see it when they next read the clock, for example in Update.
void AccountWidgetTest::Advance(int64_t seconds) {
    g_now += seconds;
}

// All the passes happen at the same clock time; call Advance between calls to let time go by.
void AccountWidgetTest::Update(zobrin::KSWidgetView* view, int count) {
    for (int i = 0; i < count; ++i) view->UpdateWidgets();
}

// False means hidden, null or not a ZBRBasicObject, so check that the object exists before reading
// false as hidden.
bool AccountWidgetTest::Shown(zobrin::ZBRDrawable* object) {
    auto* basic = dynamic_cast<zobrin::ZBRBasicObject*>(object);
    return basic && basic->IsVisible();
}

// Returns whole records in the order they were recorded. Both the category and the label must
// match exactly.
std::vector<Json::Value> AccountWidgetTest::AccountEvents(const std::string& label) {
    std::vector<Json::Value> events;
    for (const Json::Value& record : AnalyticsRecords())
        if (record["category"].asString() == "player_action" && record["opt_label"].asString() == label)
            events.push_back(record);
    return events;
}

// Gives "action|label|value" for each player action, whatever its label. A missing field becomes
// an empty part, so an action "tap" with label "x" and no value reads "tap|x|".
std::vector<std::string> AccountWidgetTest::AccountEventNames() {
    std::vector<std::string> names;
    for (const Json::Value& record : AnalyticsRecords())
        if (record["category"].asString() == "player_action")
            names.push_back(record["action"].asString() + "|" + record["opt_label"].asString() + "|" +
                            record["opt_value1"].asString());
    return names;
}

// Rebuilds the order of hiding and showing from the log, so it depends on the exact wording of
// these two messages; if one is reworded, its changes drop out of the list.
std::vector<std::string> AccountWidgetTest::WebViewChanges() const {
    std::vector<std::string> changes;
    for (const std::string& line : log.lines()) {
        if (line.find("[KSCasinoManager] web-game views hidden") != std::string::npos)
            changes.push_back("hidden");
        if (line.find("[KSCasinoManager] web-game views shown") != std::string::npos)
            changes.push_back("shown");
    }
    return changes;
}

void AccountWidgetTest::SignedUpWithEmail(const std::string& address, bool verified) {
    Json::Value action;
    action["verified"] = verified ? 1 : 0;
    // The reply has to be scripted before the sign-up is sent, because it applies to the next such
    // call.
    ScriptNext("Web.signup", action);
    Users()->EmailSignUp(address, "pw-secret-1", "", nullptr);
    Deliver();
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString(address, "EMAIL_LOGGED_IN");
    // Set after the reply has been delivered, so the caller's value is the one that stands.
    Users()->setIsVerified(verified);
}

}  // namespace zbrtest
