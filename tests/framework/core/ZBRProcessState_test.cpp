// The registry of process-wide state: the order in which the resets run, and
// the library's own singletons and caches going back to their first state.
#include "framework/core/ZBRProcessState.h"

#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRGameServices.h"
#include "game/hub/KSGameServices.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zobrin::ZBRProcessState;
using zobrin::ZBRResetEntry;
using zobrin::ZBRResetLayer;

std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

// Registered at load, as the library's entries are; the lower layers first,
// so that run order is not registration order.
const ZBRResetEntry kCore(ZBRResetLayer::kFrameworkCore, "test core", [] { Ran().push_back("core"); });
const ZBRResetEntry kNet(ZBRResetLayer::kNet, "test net", [] { Ran().push_back("net"); });
const ZBRResetEntry kFirstFeature(ZBRResetLayer::kFeature, "test feature 1",
                                  [] { Ran().push_back("feature 1"); });
const ZBRResetEntry kUI(ZBRResetLayer::kFrameworkUI, "test ui", [] { Ran().push_back("ui"); });
const ZBRResetEntry kSecondFeature(ZBRResetLayer::kFeature, "test feature 2",
                                   [] { Ran().push_back("feature 2"); });

std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    for (int i = 0; i < ZBRProcessState::EntryCount(); ++i) names.push_back(ZBRProcessState::EntryName(i));
    return names;
}

TEST(ZBRProcessState, ResetRunsTheTopLayerFirstAndTheLatestEntryOfALayerFirst) {
    Ran().clear();
    ZBRProcessState::Reset();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"feature 2", "feature 1", "net", "ui", "core"}));
    Ran().clear();
    ZBRProcessState::Reset();
    EXPECT_EQ(Ran().size(), 5u) << "every entry runs on every reset";
}

TEST(ZBRProcessState, TheLibrarysEntriesRunFromTheFeaturesDownToTheFrameworkCore) {
    const std::vector<std::string> names = EntryNames();
    auto at = [&names](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // The hub goes before the framework's screens and popups it shows, those
    // before the tweens and the clock every layer above reads.
    const char* order[] = {"ZBRAdsManager",    "KSGame",         "KSGenericUtils facts",
                           "KSNetworkManager", "KSPopupManager", "Tweener",
                           "ZBRClock"};
    for (const char* name : order) ASSERT_LT(at(name), static_cast<long>(names.size())) << name;
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
    EXPECT_EQ(ZBRProcessState::EntryName(-1), std::string());
    EXPECT_EQ(ZBRProcessState::EntryName(ZBRProcessState::EntryCount()), std::string());
}

TEST(ZBRProcessState, FrameworkStateGoesBackToItsFirstState) {
    zobrin::ZBRClock::SetSource([] { return int64_t{1000}; });
    zobrin::ZBRTimerPool::GetTimerPool()->setPaused(true);
    zobrin::KSPopupScreen::_popupEntrySound = "in.mp3";
    zobrin::KSPopupScreen::_popupExitSound = "out.mp3";
    zbrtest::NotificationCatcher queued("ProcessStateTestNote");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("ProcessStateTestNote");

    ZBRProcessState::Reset();

    EXPECT_GT(zobrin::ZBRClock::Now(), 1000000000) << "the system clock again";
    EXPECT_FALSE(zobrin::ZBRTimerPool::GetTimerPool()->isPaused());
    EXPECT_EQ(zobrin::KSPopupScreen::_popupEntrySound, "");
    EXPECT_EQ(zobrin::KSPopupScreen::_popupExitSound, "");
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(queued.Count(), 0u) << "a queued notification reached a later test";
}

// A reporter or game services a test installed, and reports kept for a
// reporter that never came, must not reach the next test; the game's services
// installed at load must be there again, as they are for a screen shown before
// any hub is set up.
TEST(ZBRProcessState, TheErrorSeamAndTheGameServicesGoBackToHowTheLibraryLoaded) {
    struct SilentReporter : zobrin::ErrorReporter {
        void ReportError(const std::string&, const std::string&, const std::string&) override {}
        void ReportErrorFromMainThread(const std::string&, const std::string&, const std::string&) override {}
    } reporter;
    zobrin::ErrorReporter::Install(nullptr);
    zobrin::ErrorReporter::Report("kept", "for a reporter that never comes", "owner");
    ASSERT_GT(zobrin::ErrorReporter::KeptReportCount(), 0u);
    ZBRProcessState::Reset();
    EXPECT_EQ(zobrin::ErrorReporter::KeptReportCount(), 0u);

    zobrin::ErrorReporter::Install(&reporter);
    zobrin::ZBRGameServices standIn;
    zobrin::ZBRGameServices::Install(&standIn);
    ZBRProcessState::Reset();
    EXPECT_EQ(zobrin::ErrorReporter::Installed(), nullptr);
    EXPECT_EQ(zobrin::ZBRGameServices::Get(), kestova::KSGameServices::GetInstance());

    zobrin::ZBRGameServices::Install(nullptr);
    ZBRProcessState::Reset();
    EXPECT_EQ(zobrin::ZBRGameServices::Get(), kestova::KSGameServices::GetInstance());
}

}  // namespace
