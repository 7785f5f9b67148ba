// The product's loading widget: the product font configuration, the
// "LoadingAnim" intro and the looping intro music on load with the
// loading-from-launch mark; the one-time deletion of older versions' folders
// and of the player's old picture (only for a user id that names a file);
// and the end of the loading, which also waits for the automatic asset
// downloads through the custom-asset step.
#include "product/LVBLoadingScreen.h"

#include "audio/AudioRecorder.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/LoadingScreenTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::LVBLoadingScreen;
using zobrin::KSAssetDownloadManager;
using zobrin::ZBRUserDefaults;

// These tests attach a real loading widget to a bare root holder, step it by hand, and read its
// effects where they land: document folders, user defaults, recorded platform calls, the music
// track, the delegate's flags and the notifications. Whatever the widget reads on load, such as
// the user id, the stored setting and the old files, has to be in place before Loaded() is called.
// The download manager is a singleton, so it is purged around every test to keep a queued download
// from leaking into the next one. Tests that need a second fresh start call TearDown and SetUp
// themselves.
const char kFileSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";

class LVBLoadingScreenTest : public zbrtest::LoadingScreenTest {
protected:
    void SetUp() override {
        LoadingScreenTest::SetUp();
        KSAssetDownloadManager::Purge();
        Install();
        root = new zobrin::KSWidgetHolder("Root");
    }
    // The tests never destroy a view; the root is destroyed here first, while the manager and the
    // base fixture are still up.
    void TearDown() override {
        root->Destroy();
        KSAssetDownloadManager::Purge();
        LoadingScreenTest::TearDown();
    }
    // The load has run by the time this returns, so callers check deletions and music without a
    // single update. A second call adds another widget to the same root, which stands for a later
    // start.
    LVBLoadingScreen* Loaded() {
        auto* view = new LVBLoadingScreen();
        root->AddWidget(view);
        return view;
    }
    static void Update(LVBLoadingScreen* view, int times) {
        for (int i = 0; i < times; ++i) view->UpdateWidgets();
    }
    // Two folders that should go, one picture at the caller's path, and a neighbour under "Assets"
    // that must survive the deletion.
    void OldFiles(const std::string& userFile) {
        folders.WriteDocument("Assets/KSGifting/gift.json", "{}");
        folders.WriteDocument("Assets/FBPlayerIcons/icon.png", "png");
        folders.WriteDocument(userFile, "jpeg");
        folders.WriteDocument("Assets/Machines/keep.txt", "kept");
    }

    zobrin::KSWidgetHolder* root = nullptr;
};

TEST_F(LVBLoadingScreenTest, LoadingPlaysTheIntroAndItsMusicWithTheProductFonts) {
    LVBLoadingScreen* view = Loaded();
    EXPECT_EQ(view->GetWidgetId(), "LoadingProgressWidget");
    EXPECT_TRUE(view->GetAutoComplete());
    EXPECT_EQ(view->GetFontConfigFileName(), "LoadingScreenFontConfig.json");
    EXPECT_EQ(view->getNumberOfChildren(), 3) << "the bar, the glow and the version label";
    ASSERT_NE(view->GetIntroAnimation(), nullptr);
    EXPECT_EQ(view->GetIntroAnimation()->getAnimationName(), "LoadingAnim");
    engine::hosttest::AudioTrack music = engine::hosttest::backgroundMusic();
    EXPECT_EQ(music.path, "LVB_IntroLoop.mp3");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(delegate->getIsGameLoadingFromLaunch());
    // Called directly rather than through Destroy, so the view is still there to be asked for its
    // animation.
    view->OnViewUnload();
    EXPECT_EQ(view->GetIntroAnimation(), nullptr);
}

// A missing setting counts as true, so a first start cleans up; only a stored false keeps the
// files.
struct CleanUpCase {
    const char* name;
    int setting;  // -1: not stored
    bool deleted;
};

TEST_F(LVBLoadingScreenTest, OldFoldersAndThePlayersOldPictureGoOnceOnly) {
    const CleanUpCase cases[] = {
        {"setting missing", -1, true}, {"setting true", 1, true}, {"setting false", 0, false}};
    bool first = true;
    for (const CleanUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the first case; the later ones rebuild the
        // fixture so that each starts from its own setting and files.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        if (c.setting >= 0)
            ZBRUserDefaults::standardUserDefaults()->setBool(c.setting == 1, "shouldDeleteOldFolders");
        // The picture's name is built from this id: "1000123" gives "Assets/1000123-hd.jpeg".
        kestova::KSGame::GetUserDataManager()->SetFacebookID("1000123");
        OldFiles("Assets/1000123-hd.jpeg");
        Loaded();
        EXPECT_EQ(folders.DocumentExists("Assets/KSGifting"), !c.deleted);
        EXPECT_EQ(folders.DocumentExists("Assets/FBPlayerIcons"), !c.deleted);
        EXPECT_EQ(folders.DocumentExists("Assets/1000123-hd.jpeg"), !c.deleted);
        EXPECT_TRUE(folders.DocumentExists("Assets/Machines/keep.txt"));
        // The default passed is true, so reading false proves that the value was really stored.
        EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->getBool("shouldDeleteOldFolders", true));
        if (!c.deleted) continue;

        // Stored at once, and never again: new old files stay.
        ZBRUserDefaults::Purge();
        // The purge dropped the instance in memory, so this read has to find the saved value.
        EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->getBool("shouldDeleteOldFolders", true));
        OldFiles("Assets/1000123-hd.jpeg");
        Loaded();
        EXPECT_TRUE(folders.DocumentExists("Assets/KSGifting/gift.json"));
        EXPECT_TRUE(folders.DocumentExists("Assets/1000123-hd.jpeg"));
    }
}

TEST_F(LVBLoadingScreenTest, AUserIdThatIsNoFileNameDeletesNoPicture) {
    // The id comes from outside: "../" must not reach above "Assets".
    kestova::KSGame::GetUserDataManager()->SetFacebookID("../keep");
    // "Assets/../keep-hd.jpeg" would resolve to this file, so it is the one lost if the id were
    // used unchecked.
    OldFiles("keep-hd.jpeg");
    jni::hosttest::clearRecordedCalls();
    Loaded();
    EXPECT_FALSE(folders.DocumentExists("Assets/KSGifting"));
    EXPECT_TRUE(folders.DocumentExists("keep-hd.jpeg"));
    // Not even asked of the platform, whose file saver may not refuse it.
    std::vector<std::string> removed;
    for (const auto& call : jni::hosttest::recordedCallsTo(kFileSaver, "RemoveFileInDocuments"))
        removed.push_back(call.args.empty() ? std::string() : call.args[0].asString());
    // The whole list is compared, so one extra request, even one recorded without arguments, fails
    // the test.
    EXPECT_EQ(removed, (std::vector<std::string>{"Assets/KSGifting", "Assets/FBPlayerIcons"}));
}

TEST_F(LVBLoadingScreenTest, TheLoadingEndsOnceTheBarIsNearlyFullAndTheHubHasCompleted) {
    Flow()->progression = 1.0f;
    LVBLoadingScreen* view = Loaded();
    // Far more than the 89 updates needed below, so only the hub can be holding the end back.
    Update(view, 200);
    EXPECT_EQ(LoadingsCompletedSeen(), 0) << "the hub has not completed";
    // Completed from the start: not before the 89th update.
    TearDown();
    SetUp();
    Flow()->progression = 1.0f;
    kestova::KSGame::GetInstance()->setGameLoadingCompleted(true);
    // TearDown destroyed the earlier view, so the pointer must be replaced before it is used
    // again.
    view = Loaded();
    Update(view, 88);
    EXPECT_EQ(LoadingsCompletedSeen(), 0);
    Update(view, 1);
    EXPECT_EQ(LoadingsCompletedSeen(), 1);
    Update(view, 3);
    EXPECT_EQ(LoadingsCompletedSeen(), 4) << "again on every update while the bar stays full";
}

TEST_F(LVBLoadingScreenTest, TheCustomAssetStepWaitsForTheAutomaticDownloads) {
    zbrtest::NotificationCatcher reports(kestova::KSSequenceController::kProcessCompletedNotification);
    LVBLoadingScreen* view = Loaded();
    delegate->setIsWaitingForCustomAssets(true);
    // A value object starts autoreleased; the queue holds it.
    KSAssetDownloadManager::GetInstance()->AddToAutoDownloadQueue(new zobrin::AssetsVO());

    Update(view, 5);
    // Notifications are queued; without this delivery a count of zero would prove nothing.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reports.Count(), 0u) << "a download is pending";
    EXPECT_TRUE(delegate->getIsWaitingForCustomAssets());

    KSAssetDownloadManager::Purge();  // no download pending any more
    Update(view, 1);
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.TextAt(0), kestova::KSGameLoader::LoadWaitForCustomAssets);
    EXPECT_FALSE(delegate->getIsWaitingForCustomAssets());
    // The cleared flag keeps the step from running again, so five more updates add no report.
    Update(view, 5);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reports.Count(), 1u) << "reported once";
}

}  // namespace
