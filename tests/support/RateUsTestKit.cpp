/*
 * Gives each rate-us test a hub with a scripted Java side, packaged layouts and fonts, and game
 * data built from JSON text. SetUp installs all of it and then empties the list of recorded Java
 * calls, so what OpenedAddresses reads back comes from the test itself. Tap drives a button's
 * action directly, and the address it opens is then found among the recorded calls.
 */
#include "support/RateUsTestKit.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSGameDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/AnalyticsTestKit.h"
#include "support/TestFiles.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

const char kUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";

}  // namespace

void RateUsTest::SetUp() {
    HubTest::SetUp();
    product = InstallDelegate();
    jni::hosttest::registerAnswer(kUtilsClass, "GetGameVersion", "()Ljava/lang/String;",
                                  jni::Value(kGameVersion));
    Package();
    RestartAnalytics();
    Sheets();
    // Stays last: the steps above may call the Java side, and those calls would otherwise be
    // counted with the test's own.
    jni::hosttest::clearRecordedCalls();
}

// Hands over a complete list each time, so a test that wants more files calls this again with only
// the additional ones. They are appended after the standard set.
void RateUsTest::Package(const std::vector<std::pair<std::string, std::string>>& extra) {
    const std::string assets = std::string(ZBR_FIXTURES_DIR) + "/../../tools/host/assets/";
    std::vector<std::pair<std::string, std::string>> package{{"cacert.pem", "certificates"}};
    for (const char* name :
         {"RateUsHavingFunPopup_layout_iPhone4.json", "RatingAlertPopup_layout_iPhone4.json",
          "RateUsFeedbackPopup_layout_iPhone4.json", "MediumPopupBG_layout_iPhone4.json",
          "RatingFeedbackFontConfig.json", "fonts/TestFont.fnt", "fonts/TestFont.png",
          "fonts/TestFont-hd.fnt", "fonts/TestFont-hd.png"})
        package.emplace_back(name, ReadFile(assets + name));
    package.insert(package.end(), extra.begin(), extra.end());
    folders.SetPackagedAssets(package);
}

void RateUsTest::TearDown() {
    // Popups and running tweens go while the hub still exists; HubTest::TearDown comes last.
    CloseQueuedPopups();
    zobrin::Tweener::RemoveAllTweens();
    HubTest::TearDown();
}

std::string RateUsTest::StandardAnswers() {
    // "index" counts from 0 and "priority" from 1, so the answer with index 3 has priority 4. That
    // one is disabled, which leaves five of the six enabled.
    return R"([
        {"index": 0, "priority": 1, "option": "Too hard", "analytics_id": "too_hard", "enabled": true},
        {"index": 1, "priority": 2, "option": "Too slow", "analytics_id": "too_slow", "enabled": true},
        {"index": 2, "priority": 3, "option": "Ads", "analytics_id": "ads", "enabled": true},
        {"index": 3, "priority": 4, "option": "Hidden", "analytics_id": "hidden", "enabled": false},
        {"index": 4, "priority": 5, "option": "Crashes", "analytics_id": "crashes", "enabled": true},
        {"index": 5, "priority": 6, "option": "Other", "analytics_id": "other", "enabled": true}])";
}

void RateUsTest::Sheets(const std::string& answers) {
    // The answers are pasted in as they are, without quoting, so the argument must itself be valid
    // JSON, for example "[]" for a sheet with no answers.
    const std::string json = R"({"ratingFeedback": )" + answers +
                             R"(, "popupTexts": [{"textKey": "rateUsFeedbackPopupTitle",
                                                   "textValue": "Tell us why"}]})";
    auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    // A failed assertion returns from this method only: neither the game data nor the
    // configuration is set, and the calling test carries on with the failure recorded.
    ASSERT_NE(data, nullptr) << json;
    kestova::KSGameDataManager* manager = kestova::KSGameDataManager::GetInstance();
    manager->setGameData(data);
    // This is the whole game configuration, with the store address as its single key; a test that
    // needs another key has to set its own configuration afterwards.
    auto* config = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(std::string(R"({"rateFeedbackURL": ")") + kStoreUrl + "\"}"));
    manager->setGameConfig(config);
}

void RateUsTest::Tap(zobrin::KSButton* button) {
    ASSERT_NE(button, nullptr);
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    // The flag must be up before the action runs and down again after it, or later frames would
    // still count as part of a touch.
    screens->setTouchInProgress(true);
    button->ProcessButton();
    screens->setTouchInProgress(false);
}

std::vector<std::string> RateUsTest::OpenedAddresses() {
    std::vector<std::string> addresses;
    // A call recorded without arguments adds an empty string, so the result has one entry per
    // call.
    for (const jni::hosttest::RecordedCall& call : jni::hosttest::recordedCallsTo(kUtilsClass, "OpenURL"))
        addresses.push_back(call.args.empty() ? std::string() : call.args[0].asString());
    return addresses;
}

}  // namespace zbrtest
