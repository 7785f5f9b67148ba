// The reachability poller: when it checks, and when failed checks count as a lost connection.
#include "net/http/KSNetworkManager.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSNetworkEvents;
using zobrin::KSNetworkManager;

// Runs frames as the hub does; counts the checks that asked the platform.
// Notes the frame at which each network notification is delivered.
class Recorder : public engine::Object {
public:
    void Lost(engine::Object*) { events.push_back("lost@" + std::to_string(*frame)); }
    void Gain(engine::Object*) { events.push_back("gain@" + std::to_string(*frame)); }
    const int* frame = nullptr;
    std::vector<std::string> events;
};

class KSNetworkManagerTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        KSNetworkManager::Reset();
        recorder.frame = &frame;
        auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        center->addObserver(&recorder, engine::callfuncO_selector(&Recorder::Lost),
                            KSNetworkEvents::NetworkConnectionLost(), nullptr);
        center->addObserver(&recorder, engine::callfuncO_selector(&Recorder::Gain),
                            KSNetworkEvents::NetworkConnectionGain(), nullptr);
    }
    void TearDown() override {
        auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        center->removeObserver(&recorder, KSNetworkEvents::NetworkConnectionLost());
        center->removeObserver(&recorder, KSNetworkEvents::NetworkConnectionGain());
        KSNetworkManager::Reset();
    }

    // Frames are numbered from 1 across calls.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            KSNetworkManager::UpdateNetworkStatus();
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        }
    }
    // Frames at which the platform was asked so far.
    size_t Checks() const {
        return jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSGenericUtils", "IsConnectedToNetwork")
            .size();
    }
    void SetOnline(bool online) { jni::hosttest::setNetworkConnected(online); }

    int frame = 0;
    Recorder recorder;
    std::vector<std::string>& events = recorder.events;
};

TEST_F(KSNetworkManagerTest, ChecksOnTheFirstFrameThenEvery481FramesWhileConnected) {
    RunFrames(1);
    EXPECT_EQ(Checks(), 1u);
    RunFrames(480);
    EXPECT_EQ(Checks(), 1u);
    RunFrames(1);  // frame 482
    EXPECT_EQ(Checks(), 2u);
    RunFrames(481);
    EXPECT_EQ(Checks(), 3u);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(KSNetworkManager::IsConnected());
}

TEST_F(KSNetworkManagerTest, OfflineAtStartIsLostOnlyAtTheSecondFailedCheck) {
    SetOnline(false);
    RunFrames(1);
    EXPECT_TRUE(KSNetworkManager::IsConnected());
    RunFrames(480);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(KSNetworkManager::IsConnected());
    RunFrames(1);  // the check at frame 482
    EXPECT_EQ(events, std::vector<std::string>{"lost@482"});
    EXPECT_FALSE(KSNetworkManager::IsConnected());
}

TEST_F(KSNetworkManagerTest, WhileOfflineChecksEvery241FramesAndTheFirstSuccessPostsGain) {
    SetOnline(false);
    RunFrames(482);
    ASSERT_FALSE(KSNetworkManager::IsConnected());
    size_t checks = Checks();
    RunFrames(241);  // frame 723: a failed check, no new post
    EXPECT_EQ(Checks(), checks + 1);
    EXPECT_EQ(events.size(), 1u);
    SetOnline(true);
    RunFrames(240);
    EXPECT_FALSE(KSNetworkManager::IsConnected());
    RunFrames(1);  // frame 964
    EXPECT_EQ(events, (std::vector<std::string>{"lost@482", "gain@964"}));
    EXPECT_TRUE(KSNetworkManager::IsConnected());
    // Connected again: back to the slow cadence.
    checks = Checks();
    RunFrames(481);
    EXPECT_EQ(Checks(), checks + 1);
}

TEST_F(KSNetworkManagerTest, FailuresSeparatedBySuccessesNeverCountAsLost) {
    // The checks come at frames 1, 482, 963, 1444, ...: fail, succeed, fail, succeed, fail.
    const bool answers[] = {false, true, false, true, false};
    for (bool online : answers) {
        SetOnline(online);
        RunFrames(frame == 0 ? 1 : 481);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(KSNetworkManager::IsConnected());
    // The last failure still counts: one more in a row is lost.
    RunFrames(481);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(KSNetworkManagerTest, ExplicitCadenceAppliesOnlyWhileConnected) {
    RunFrames(1);
    for (int i = 0; i < 11; ++i) KSNetworkManager::UpdateNetworkStatus(10);
    EXPECT_EQ(Checks(), 2u);
    SetOnline(false);
    for (int i = 0; i < 22; ++i) KSNetworkManager::UpdateNetworkStatus(10);
    EXPECT_EQ(Checks(), 4u);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    ASSERT_FALSE(KSNetworkManager::IsConnected());
    // Not connected: 10 no longer matters, 241 frames do.
    for (int i = 0; i < 240; ++i) KSNetworkManager::UpdateNetworkStatus(10);
    EXPECT_EQ(Checks(), 4u);
    KSNetworkManager::UpdateNetworkStatus(10);
    EXPECT_EQ(Checks(), 5u);
}

}  // namespace
