/*
 * Builds account widgets through the hub delegate's factory and turns the growing records of
 * popups and analytics into lists a test can compare. SetUp signs an account in and lets its
 * server calls finish before the analytics are cleared, so events start from a known point. Each
 * widget built is remembered until DestroyWidget or TearDown destroys it. Java answers, sheets and
 * settings that a widget reads while it is being built have to be set before Build.
 */
#include "support/SignInWidgetTestKit.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "game/data/KSGameDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/AnalyticsTestKit.h"
#include "support/LocalGameServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// A file that cannot be opened gives an empty string and no error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Every file below the folder, named by its path relative to it.
void AddFolder(std::vector<std::pair<std::string, std::string>>& assets, const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // Names are relative to the root and use forward slashes: with root "ui", the file
    // "ui/a/b.json" is packaged as "a/b.json". A missing root throws.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        assets.emplace_back(fs::relative(entry.path(), root).generic_string(), ReadAll(entry.path()));
    }
}

}  // namespace

void SignInWidgetTest::SetUp() {
    GameConfigTest::SetUp();
    const std::filesystem::path fixtures(ZBR_FIXTURES_DIR);
    std::vector<std::pair<std::string, std::string>> assets{
        {"cacert.pem", ReadAll(LocalGameServer::CABundlePath())}};
    AddFolder(assets, fixtures / "ui");
    AddFolder(assets, fixtures / "account");
    folders.SetPackagedAssets(assets);
    Users()->SetBlobID(kBlobId);
    Users()->KSIDAdvancedFetchCompleted(kKSId);
    Deliver();
    delegate->setPopupParams(engine::Dictionary::create());
    ClearAnalyticsRecords();
}

void SignInWidgetTest::TearDown() {
    // Views go before the base fixture is torn down, and while the parent they may point to still
    // exists.
    for (zobrin::KSWidgetView* view : m_built) view->Destroy();
    m_built.clear();
    zobrin::Tweener::RemoveAllTweens();
    // The camera offset lives in a process-wide object and would otherwise carry over into the
    // next test.
    zobrin::EngineUtils::GetInstance()->setCameraY(0);
    GameConfigTest::TearDown();
}

// An id the factory does not know gives null and nothing is remembered. When BuildAs asks for the
// wrong type it returns null too, but the view is still listed and destroyed in TearDown.
zobrin::KSWidgetView* SignInWidgetTest::Build(const std::string& id) {
    zobrin::KSWidgetView* view = delegate->CreateWLWidgetView(id);
    if (!view) return nullptr;
    m_built.push_back(view);
    if (auto* hosted = dynamic_cast<zobrin::KSWidgetViewParentWrapper*>(view)) hosted->SetParent(&parent);
    return view;
}

void SignInWidgetTest::DestroyWidget(zobrin::KSWidgetView* view) {
    for (auto it = m_built.begin(); it != m_built.end(); ++it) {
        if (*it != view) continue;
        // Taken off the list before Destroy, so TearDown cannot destroy it a second time. The
        // erase invalidates the iterator, hence the return. A view that is not listed is left
        // alone.
        m_built.erase(it);
        view->Destroy();
        return;
    }
}

// Returns the entries past the mark, then moves the mark to the end: with 5 recorded and 3 seen,
// it gives the last 2 and the mark becomes 5. The delegate's list must not be cleared in between,
// or the mark would lie past its end.
std::vector<std::string> SignInWidgetTest::TakePopupsAsked() {
    std::vector<std::string> out(delegate->popupsAsked.begin() + static_cast<long>(m_popupsSeen),
                                 delegate->popupsAsked.end());
    m_popupsSeen = delegate->popupsAsked.size();
    return out;
}

std::vector<std::string> SignInWidgetTest::TakePopupParameters() {
    std::vector<std::string> out(delegate->popupParametersAsked.begin() + static_cast<long>(m_parametersSeen),
                                 delegate->popupParametersAsked.end());
    m_parametersSeen = delegate->popupParametersAsked.size();
    return out;
}

std::vector<std::string> SignInWidgetTest::AccountEvents() {
    std::vector<std::string> out;
    for (const Json::Value& record : AnalyticsRecords()) {
        if (record["category"].asString() != "player_action") continue;
        std::string text = record["category"].asString();
        // A missing key adds an empty text, so the position of each field holds: a record with
        // only the action "tap" gives "player_action|tap||||".
        for (const char* key : {"action", "opt_label", "opt_value1", "opt_value2", "opt_value3"})
            text += "|" + record[key].asString();
        out.push_back(text);
    }
    return out;
}

void SignInWidgetTest::ServeSheets(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
}

void SignInWidgetTest::SetSocialLogins(bool apple, bool google, bool facebook) {
    const char kSocial[] = "com/zobrin/zbrjavalib/KSSocialLoginManager";
    jni::hosttest::registerAnswer(kSocial, "GetAppleSignInStatus", "()Z", jni::Value(apple));
    jni::hosttest::registerAnswer(kSocial, "GetGoogleSignInStatus", "()Z", jni::Value(google));
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                  jni::Value(facebook));
}

void SignInWidgetTest::SetSetting(const std::string& key, const std::string& value) {
    // The value comes first and the key second, the reverse of this method's own order.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString(value, key);
}

std::string SignInWidgetTest::Setting(const std::string& key) {
    // An unset key and an empty value both read as "".
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getString(key, "");
}

}  // namespace zbrtest
