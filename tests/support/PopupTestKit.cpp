/*
 * Answers questions about popups from the screen stack and the recorded analytics, and runs the
 * part of a frame that comes before the hub's. The queries read the current state on each call, so
 * a test runs its frames first and asks afterwards.
 */
#include "support/PopupTestKit.h"

#include "casino/KSDummyScreen.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "support/AnalyticsTestKit.h"

namespace zbrtest {

void RunNotificationsAndTweens() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::Tweener::UpdateTweens();
}

bool OnScreenStack(const zobrin::ZBRGameScreen* screen) {
    zobrin::ZBRScreenManager* manager = zobrin::EngineUtils::GetInstance()->screenManager;
    // Only the address is compared; nothing is read from the screen passed in.
    for (int i = 0; i < manager->GetScreenCount(); ++i)
        if (manager->GetScreenAt(i) == screen) return true;
    return false;
}

std::vector<kestova::KSDummyScreen*> DummyScreens() {
    zobrin::ZBRScreenManager* manager = zobrin::EngineUtils::GetInstance()->screenManager;
    std::vector<kestova::KSDummyScreen*> screens;
    for (int i = 0; i < manager->GetScreenCount(); ++i)
        if (auto* screen = dynamic_cast<kestova::KSDummyScreen*>(manager->GetScreenAt(i)))
            screens.push_back(screen);
    return screens;
}

std::vector<std::string> PlayerActionTexts(const std::string& action) {
    std::vector<std::string> actions;
    for (const Json::Value& record : AnalyticsRecords()) {
        if (record["category"].asString() != "player_action") continue;
        if (record["action"].asString() != action) continue;
        std::string text;
        // A field the record lacks becomes an empty text but keeps its bar, so the columns stay in
        // place: action "click" with label "ok" and nothing else gives "click|ok|||||".
        for (const char* key : {"action", "opt_label", "opt_value1", "opt_value2", "coins", "xp", "other"})
            text += (text.empty() ? "" : "|") + record[key].asString();
        actions.push_back(text);
    }
    return actions;
}

}  // namespace zbrtest
