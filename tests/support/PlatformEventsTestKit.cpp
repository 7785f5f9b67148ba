/*
 * Puts the platform event manager in a known state around each test and feeds it tables parsed
 * from JSON text. ServeEvents hands a reply straight to the manager's handler, with no network
 * call, and Frames delivers the notifications fired meanwhile, without running tweens. SetUp
 * clears the offers asked for and both moment flags, so the first TakeOffers reports what happened
 * since then.
 */
#include "support/PlatformEventsTestKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "java/JavaSideControl.h"
#include "sales/KSSalesManager.h"
#include "support/AdNetworkKit.h"
#include "support/HeldClock.h"

namespace zbrtest {

void PlatformEventsTest::SetUp() {
    HubTest::SetUp();
    jni::hosttest::resetJavaSide();
    InstallAdNetwork();
    InstallDelegate();
    events = kestova::KSPlatformEventManager::GetInstance();
    events->ResetForTesting();
    SetServerTime(now);
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    sales->ClearOffersAsked();
    sales->setIsOOCMoment(false);
    sales->setIsLOCMoment(false);
}

void PlatformEventsTest::TearDown() {
    events->ResetForTesting();
    jni::hosttest::resetJavaSide();
    HubTest::TearDown();
}

void PlatformEventsTest::ServeEvents(const std::string& replyJson) {
    events->HandleServerResponseOnMainThread(zobrin::ZBRJSONParser::ParseData(replyJson));
}

void PlatformEventsTest::SetServerTime(int64_t seconds) {
    now = seconds;
    // Held: the cases read cool-down ends and day counters at the exact
    // second set.
    SetServerTimeHeld(seconds);
}

engine::Array* PlatformEventsTest::Records(const std::string& key) {
    // Null both for a missing key and for a value that isn't an array.
    return dynamic_cast<engine::Array*>(events->GetEvents()->objectForKey(key));
}

std::vector<std::string> PlatformEventsTest::TakeOffers() {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    // Copied before the clear, which would otherwise empty the list being returned.
    std::vector<std::string> offers = sales->GetOffersAsked();
    sales->ClearOffersAsked();
    return offers;
}

void PlatformEventsTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}

}  // namespace zbrtest
