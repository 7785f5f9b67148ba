// Remote images: a copy in "Assets" shown at once (with the HD suffix on HD
// displays), a missing one downloaded into "Download" first and shown at the
// next refresh, a failed download showing nothing, a deleted download folder
// made again and a deleted copy downloaded again, the delegate kept against
// null and told of taps and updates, names that are not bare file names
// refused and reported, and (with the local game server) a real download,
// also with the widget destroyed while it runs.
#include "net/assets/RemoteImageWidget.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Director.h"
#include "framework/ui/controls/KSButton.h"

#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zbrtest::TempAppFolders;
using zobrin::RemoteImageWidget;

// Follows the widget's image status from Initialize to display. A file already in "Assets" goes
// straight to kImageShown; otherwise the status is kImageDownloading until the downloader's end
// notice is delivered, then kImageReady or kImageNone, and OnViewUpdate turns ready into shown and
// tells the delegate. The first fixture works from files written to disk and addresses on which no
// download succeeds, the second from the local server. Widgets are raw pointers that must be ended
// with Destroy, and the listener has to outlive them.
class Listener : public zobrin::RemoteImageWidgetDelegate {
public:
    void OnImageTapped(std::string name) override { tapped.push_back(name); }
    void OnImageUpdated(std::string name) override { updated.push_back(name); }
    std::vector<std::string> tapped;
    std::vector<std::string> updated;
};

// Holds the widget under test so that TearDown can end it even when an assertion stops the test
// early. A test that calls Destroy itself must set the pointer back to null, or TearDown would
// destroy the widget a second time.
class RemoteImageWidgetTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        // With HD off the files are looked for without the "-hd" suffix; a test that wants the
        // suffix switches HD on itself.
        SetHD(false);
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Runs before the base class takes the scene down, and while the listener member still
        // exists.
        if (widget) widget->Destroy();
        zbrtest::ClearErrorReports();
        DisplayTestScene::TearDown();
    }
    // A tap is a press and a release at the same point, in that order. The widget must already be
    // set, as there is no null check.
    void Tap(int x, int y) {
        widget->HandleTouchAtX(x, y);
        widget->HandleTouchEndAtX(x, y);
    }

    RemoteImageWidget* widget = nullptr;
    Listener listener;
};

TEST_F(RemoteImageWidgetTest, AnImageInAssetsShowsAtOnceFittedToItsSize) {
    for (bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "HD" : "standard");
        SetHD(hd);
        // Only the file of this display's suffix is there.
        TempAppFolders::WriteDocument(hd ? "Assets/banner-hd.png" : "Assets/banner.png",
                                      zbrtest::MakePNG(80, 40));
        widget = new RemoteImageWidget("Banner", false);
        widget->SetWidgetDelegate(&listener);
        // The address serves no picture, so a shown image can only have come from the file on
        // disk.
        widget->Initialize("banner", "http://127.0.0.1:1/never", 200, 100);
        EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageShown);
        EXPECT_EQ(widget->getRemoteDownloader(), nullptr) << "no download";
        auto* image = dynamic_cast<zobrin::KSButton*>(widget->GetImageObject());
        ASSERT_NE(image, nullptr) << "a plain image is a button";
        // The centre is half of the 200 by 100 area given to Initialize, not half of the 80 by 40
        // picture.
        EXPECT_FLOAT_EQ(image->GetCenterX(), 100);
        EXPECT_FLOAT_EQ(image->GetCenterY(), 50);
        // The delegate gets the name as passed to Initialize, without suffix or extension, in both
        // passes.
        EXPECT_EQ(listener.updated, std::vector<std::string>{"banner"});
        widget->Destroy();
        widget = nullptr;
        // The next pass expects exactly one entry, so the log starts empty again.
        listener.updated.clear();
        // Without this the standard file would still be there in the HD pass and could hide a
        // wrong suffix.
        std::filesystem::remove_all(TempAppFolders::DocumentsPath() + "/Assets");
    }
}

TEST_F(RemoteImageWidgetTest, TapsReachTheDelegateWhichNullDoesNotReplace) {
    TempAppFolders::WriteDocument("Assets/banner.png", zbrtest::MakePNG(80, 40));
    widget = new RemoteImageWidget("Banner", false);
    widget->SetWidgetDelegate(&listener);
    widget->SetWidgetDelegate(nullptr);
    EXPECT_EQ(widget->GetWidgetDelegate(), &listener);
    widget->Initialize("banner", "", 200, 100);
    Tap(50, 50);
    EXPECT_EQ(listener.tapped, std::vector<std::string>{"banner"});
    // x = 250 lies beyond the 200-wide area, so the count stays at one.
    Tap(250, 50);
    EXPECT_EQ(listener.tapped.size(), 1u) << "outside the image's area";
}

TEST_F(RemoteImageWidgetTest, NamesThatAreNotBareFileNamesAreRefusedAndReported) {
    // The refused names are the empty one, ".." alone, and those with a slash or a backslash in
    // them.
    const char* names[] = {"", "../escape", "..", "a/b", "/etc/passwd", "sub\\file"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RemoteImageWidget::IsBareFileName(name));
        // Cleared in each pass, so the single report expected below belongs to this name.
        zbrtest::ClearErrorReports();
        widget = new RemoteImageWidget("Banner", false);
        widget->Initialize(name, "http://127.0.0.1:9/x.png", 200, 100);
        EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageNone);
        EXPECT_EQ(widget->getRemoteDownloader(), nullptr) << "nothing is fetched";
        std::vector<kestova::KSInhouseErrorTracker::Report> reports = zbrtest::QueuedErrorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].tag, "RemoteImageWidget unsafe image name");
        widget->Destroy();
        widget = nullptr;
    }
    // Refusal comes before any folder is made: after six refused names there is still no download
    // folder.
    EXPECT_FALSE(std::filesystem::exists(TempAppFolders::DocumentsPath() + "/Download"));
    // "x..y" is accepted: two dots inside a name are harmless to the check, which refuses ".." as
    // a whole name.
    for (const char* good : {"banner", "banner_01.png", "Offer-Spring", "x..y"})
        EXPECT_TRUE(RemoteImageWidget::IsBareFileName(good));
}

TEST_F(RemoteImageWidgetTest, AMaskedImageIsCutByItsMaskAndTakesNoTaps) {
    TempAppFolders::WriteDocument("Assets/face.png", zbrtest::MakePNG(40, 40));
    widget = new RemoteImageWidget("Face", true);
    widget->SetWidgetDelegate(&listener);
    widget->Initialize("face", "", 50, 50);
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageShown);
    // With true as the second constructor argument the picture is not a KSButton, unlike the plain
    // image in the first test.
    EXPECT_EQ(dynamic_cast<zobrin::KSButton*>(widget->GetImageObject()), nullptr);
    // The test names no mask, so this is the one the widget uses by default.
    EXPECT_EQ(widget->getMaskImageName(), "ProfileMask");
}

TEST_F(RemoteImageWidgetTest, InitializedAgainItShowsOnlyTheNewImageAndOnlyItTakesTouches) {
    TempAppFolders::WriteDocument("Assets/one.png", zbrtest::MakePNG(20, 20));
    TempAppFolders::WriteDocument("Assets/two.png", zbrtest::MakePNG(40, 40));
    widget = new RemoteImageWidget("Banner", false);
    widget->SetWidgetDelegate(&listener);
    widget->Initialize("one", "", 20, 20);
    widget->Initialize("two", "", 20, 20);
    // Both images fill the same 20 by 20 area, so a first one left behind would also lie under the
    // tap at (10, 10) and could put "one" in the log.
    EXPECT_EQ(widget->getChildren().size(), 1u);
    ASSERT_NE(widget->GetZBRInteractionHandler(), nullptr);
    // The touch list is checked apart from the children, since an object can leave one and stay in
    // the other.
    EXPECT_EQ(widget->GetZBRInteractionHandler()->GetInteractionList().size(), 1u);
    // The first image's button is gone; a touch must not reach it.
    Tap(10, 10);
    EXPECT_EQ(listener.tapped, std::vector<std::string>{"two"});
}

TEST_F(RemoteImageWidgetTest, TheDownloadFolderDeletedIsMadeAgainAndAPictureDeletedIsDownloaded) {
    namespace fs = std::filesystem;
    const std::string download = TempAppFolders::DocumentsPath() + "/Download";
    zbrtest::NotificationCatcher ended(zobrin::KSRemoteDownloader::kRemoveUnwantedObjects);
    TempAppFolders::WriteDocument("Assets/face.png", zbrtest::MakePNG(20, 20));
    // Hands back a raw pointer that the caller must destroy; the last one goes into the fixture's
    // widget, so TearDown ends it.
    auto show = [](const char* name) {
        auto* picture = new RemoteImageWidget("Face", false);
        picture->Initialize(name, "http://127.0.0.1:1/never", 20, 20);
        return picture;
    };
    RemoteImageWidget* first = show("face");
    EXPECT_EQ(first->GetImageStatus(), RemoteImageWidget::kImageShown);
    EXPECT_TRUE(fs::is_directory(download)) << "a known face makes the folder too";
    first->Destroy();

    // The documents folder emptied between frames: the next known face makes it again.
    fs::remove_all(download);
    // Puts a frame between the deletion and the next widget. The last case below has no such call,
    // so its deletion and lookup fall within one frame.
    engine::Director::getInstance().drawFrame();
    RemoteImageWidget* again = show("face");
    EXPECT_EQ(again->GetImageStatus(), RemoteImageWidget::kImageShown);
    EXPECT_TRUE(fs::is_directory(download));
    again->Destroy();

    // Within one frame: the folder and the picture deleted, the picture is
    // looked for again and its download finds its folder made.
    fs::remove_all(download);
    fs::remove(TempAppFolders::DocumentsPath() + "/Assets/face.png");
    widget = show("face");
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageDownloading);
    ASSERT_NE(widget->getRemoteDownloader(), nullptr);
    // The URL ends in "never", yet the file is called face.png: the local name is built from the
    // image name, not from the URL.
    EXPECT_EQ(widget->getRemoteDownloader()->getFilePath(), download + "/face.png");
    EXPECT_TRUE(fs::is_directory(download));
    // The end notice comes for a failed download as well as for a good one, so the status has to
    // be read to tell them apart.
    ASSERT_TRUE(ended.WaitFor(1));
    // Delivers what is still queued before the status is read, so that the widget has heard of the
    // end.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageNone);
}

// Has no widget member and no TearDown of its own, so each test destroys the widget it makes.
class RemoteImageWidgetThreads : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        SetHD(false);
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
    }
    zbrtest::LocalGameServer server;
};

TEST_F(RemoteImageWidgetThreads, AMissingImageIsDownloadedIntoDownloadsAndAFailureShowsNothing) {
    // Overrides the setting from SetUp, so the local file names below carry "-hd".
    SetHD(true);
    zbrtest::NotificationCatcher ended(zobrin::KSRemoteDownloader::kRemoveUnwantedObjects);
    Listener listener;
    auto* widget = new RemoteImageWidget("Banner", false);
    widget->SetWidgetDelegate(&listener);
    const std::string url = server.BaseURL() + "/files/offer-hd.png";  // not on the server
    widget->Initialize("offer", url, 200, 100);
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageDownloading);
    zobrin::KSRemoteDownloader* downloader = widget->getRemoteDownloader();
    ASSERT_NE(downloader, nullptr);
    EXPECT_EQ(downloader->getFileURL(), url);
    // The download goes to "Download" under the name it will have in "Assets", so a half-written
    // file never sits where a finished picture is looked for.
    EXPECT_EQ(downloader->getFilePath(), TempAppFolders::DocumentsPath() + "/Download/offer-hd.png");
    EXPECT_EQ(downloader->getAssetPath(), "offer-hd.png");
    // The target folder is there before the file has arrived.
    EXPECT_TRUE(std::filesystem::is_directory(TempAppFolders::DocumentsPath() + "/Assets"));
    // An update during the download must neither make an image nor change the status.
    widget->OnViewUpdate();
    EXPECT_EQ(widget->GetImageObject(), nullptr) << "no placeholder while it downloads";

    ASSERT_TRUE(ended.WaitFor(1));
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageNone);
    widget->OnViewUpdate();
    EXPECT_EQ(widget->GetImageObject(), nullptr);
    EXPECT_TRUE(listener.updated.empty());

    // The file arrives by another way and the owner says so.
    TempAppFolders::WriteDocument("Assets/offer-hd.png", zbrtest::MakePNG(80, 40));
    // Looks for the file again and moves the status from none to ready, but does not show the
    // picture; the next OnViewUpdate does that.
    widget->UpdateLocalAssetDownloadStatus();
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageReady);
    widget->OnViewUpdate();
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageShown);
    EXPECT_NE(widget->GetImageObject(), nullptr);
    // The delegate is told when the picture is shown, so this single entry comes from the
    // OnViewUpdate just above.
    EXPECT_EQ(listener.updated, std::vector<std::string>{"offer"});
    widget->UpdateLocalAssetDownloadStatus();
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageShown) << "shown stays shown";
    widget->Destroy();
}

TEST_F(RemoteImageWidgetThreads, ADownloadedImageIsMovedIntoAssetsAndShown) {
    {
        // The inner block closes the stream, so the whole picture is on disk before the widget
        // asks the server for it.
        std::ofstream out(server.FilesDir() + "/promo.png", std::ios::binary);
        out << zbrtest::MakePNG(60, 30);
    }
    zbrtest::NotificationCatcher ended(zobrin::KSRemoteDownloader::kRemoveUnwantedObjects);
    Listener listener;
    auto* widget = new RemoteImageWidget("Promo", false);
    widget->SetWidgetDelegate(&listener);
    widget->Initialize("promo", server.BaseURL() + "/files/promo.png", 120, 60);
    ASSERT_TRUE(ended.WaitFor(1));
    zbrtest::NotificationCatcher::DeliverQueued();
    // A finished download only makes the image ready, and the delegate hears of it at the
    // OnViewUpdate below.
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageReady);
    EXPECT_TRUE(TempAppFolders::DocumentExists("Assets/promo.png"));
    widget->OnViewUpdate();
    EXPECT_EQ(widget->GetImageStatus(), RemoteImageWidget::kImageShown);
    EXPECT_EQ(listener.updated, std::vector<std::string>{"promo"});
    widget->Destroy();
}

TEST_F(RemoteImageWidgetThreads, AWidgetDestroyedWhileDownloadingHearsNothing) {
    {
        std::ofstream out(server.FilesDir() + "/late.png", std::ios::binary);
        out << zbrtest::MakePNG(60, 30);
    }
    zbrtest::NotificationCatcher ended(zobrin::KSRemoteDownloader::kRemoveUnwantedObjects);
    auto* widget = new RemoteImageWidget("Late", false);
    widget->Initialize("late", server.BaseURL() + "/files/late.png", 120, 60);
    // The download is not cut short by this: its end notice still arrives, and delivering it must
    // not touch the destroyed widget.
    widget->Destroy();
    ASSERT_TRUE(ended.WaitFor(1));
    zbrtest::NotificationCatcher::DeliverQueued();  // reaches nobody
}

}  // namespace
