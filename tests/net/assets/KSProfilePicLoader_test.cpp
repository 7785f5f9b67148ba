// The profile-picture loader: a picture already on disk shown at once, scaled
// to the loader's width on an HD display and drawn instead of the
// placeholder; a missing one fetched through the single-file download queue
// from the local server, with completions matched by path (two loaders for
// one file both show it); an empty path, no URL, a failed download and an
// unloadable file leaving the placeholder; a second Init keeping the shown
// picture until ResetProfilePic; masks; the texture's use given back; and
// picture paths that leave the documents folder refused and reported.
#include "net/assets/KSProfilePicLoader.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/display/ZBRMaskedObject.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "net/Thread.h"
#include "net/http/KSDownloadManager.h"
#include "net/http/KSNetworkManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using zbrtest::NotificationCatcher;
using zbrtest::TempAppFolders;
using zobrin::KSDownloadManager;
using zobrin::KSProfilePicLoader;
using zobrin::ZBRTextureCache;
namespace hosttest = gl::hosttest;

class KSProfilePicLoaderThreads : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        // The sheets again (the bundle's install replaced the package); the
        // certificate stays in the documents folder.
        folders.SetPackageFromFolder(ScreensPath());
        SetHD(true);
        KSDownloadManager::Purge();
        zobrin::KSNetworkManager::Reset();
        zbrtest::ClearErrorReports();
        LoadSheet("Reward_00");
        fs::create_directories(server.FilesDir() + "/pics");
    }
    void TearDown() override {
        KSDownloadManager::Purge();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (system_util::Thread::RunningCount() > 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        NotificationCatcher::DeliverQueued();
        engine::AutoreleasePool::shared().drain();
        DisplayTestScene::TearDown();
    }

    // A 50-point-wide loader whose placeholder is a crop of the fixture sheet, centred at (100, 80).
    static KSProfilePicLoader* Loader() {
        auto* loader = new KSProfilePicLoader();
        loader->autorelease();
        loader->InitializeSimple(0, 0, 50, 50, ZBRTextureCache::GetTextureWithName("Reward_00"));
        loader->SetCenter(100, 80);
        return loader;
    }
    static std::string Doc(const std::string& name) {
        return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(name);
    }
    void Serve(const std::string& name, const std::string& content) {
        FILE* out = fopen((server.FilesDir() + "/" + name).c_str(), "wb");
        fwrite(content.data(), 1, content.size(), out);
        fclose(out);
    }
    std::string URL(const std::string& name) const { return server.BaseURL() + "/files/" + name; }
    // Runs the main loop's deliveries until the condition holds (at most 30 s).
    static bool RunUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            NotificationCatcher::DeliverQueued();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The GL texture of the one quad the loader draws; 0 when it draws none.
    static unsigned DrawnTexture(KSProfilePicLoader* loader) {
        hosttest::BeginFrame();
        loader->Draw();
        if (hosttest::DrawCalls().size() != 1) return 0;
        return hosttest::DrawCalls().back().textures[0];
    }
    static unsigned GLName(zobrin::ZBRBasicObject* object) {
        return object && object->GetTexture() && object->GetTexture()->getTexture()
                   ? object->GetTexture()->getTexture()->getName()
                   : 0;
    }
    static size_t Queued() { return KSDownloadManager::GetInstance()->getFilesToDownload()->count(); }
    static int Uses(const std::string& path) {
        return ZBRTextureCache::GetInstance()->getUseCount(ZBRTextureCache::TextureKey(path));
    }

    zbrtest::LocalGameServer server;
};

TEST_F(KSProfilePicLoaderThreads, APictureOnDiskShowsAtOnceAsWideAsTheLoaderInsteadOfThePlaceholder) {
    TempAppFolders::WriteDocument("Assets/1001-hd.jpeg", zbrtest::MakeJPEG(150, 150));
    KSProfilePicLoader* loader = Loader();
    const unsigned placeholder = DrawnTexture(loader);
    ASSERT_NE(placeholder, 0u);

    loader->Init(URL("pics/1001.jpeg"), Doc("Assets/1001-hd.jpeg"), false, "");
    EXPECT_EQ(loader->GetLocalPath(), Doc("Assets/1001-hd.jpeg")) << "an ordinary path is used as given";
    ASSERT_TRUE(loader->IsImageSet());
    EXPECT_FALSE(loader->IsDownloading());
    EXPECT_EQ(Queued(), 0u);
    EXPECT_TRUE(server.Requests().empty());
    zobrin::ZBRBasicObject* picture = loader->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(dynamic_cast<zobrin::ZBRMaskedObject*>(picture), nullptr);
    // 150 HD pixels are 75 points: scaled to the loader's 50.
    EXPECT_FLOAT_EQ(picture->GetXScale(), 50.0f / 75.0f);
    EXPECT_FLOAT_EQ(picture->GetYScale(), 50.0f / 75.0f);
    EXPECT_FLOAT_EQ(picture->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(picture->GetCenterY(), 80);
    EXPECT_EQ(DrawnTexture(loader), GLName(picture));
    EXPECT_NE(GLName(picture), placeholder);

    // Moves, tints and scales reach the picture.
    loader->SetCenter(140, 60);
    EXPECT_FLOAT_EQ(picture->GetCenterX(), 140);
    EXPECT_FLOAT_EQ(picture->GetCenterY(), 60);
    loader->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 0.5f);
    loader->SetScaleFromCenter(2);
    EXPECT_FLOAT_EQ(loader->GetScaleFromCenter(), picture->GetScaleFromCenter());

    // Hidden: the placeholder again, the picture kept; a hidden loader draws nothing.
    loader->HideProfilePic();
    EXPECT_EQ(DrawnTexture(loader), placeholder);
    loader->Init(URL("pics/1001.jpeg"), Doc("Assets/1001-hd.jpeg"), false, "");
    EXPECT_EQ(loader->GetPicture(), picture) << "shown again without reloading";
    EXPECT_EQ(Uses(Doc("Assets/1001-hd.jpeg")), 1);
    EXPECT_EQ(DrawnTexture(loader), GLName(picture));
    loader->SetVisible(false);
    EXPECT_EQ(DrawnTexture(loader), 0u);
}

TEST_F(KSProfilePicLoaderThreads, AMissingPictureIsDownloadedAndEveryLoaderOfThatPathShowsIt) {
    Serve("pics/2002.jpeg", zbrtest::MakeJPEG(100, 100));
    NotificationCatcher failed(zobrin::KSDownloadManagerEvent::KSDownloadFailed());
    KSProfilePicLoader* first = Loader();
    KSProfilePicLoader* second = Loader();
    KSProfilePicLoader* other = Loader();
    first->Init(URL("pics/2002.jpeg"), Doc("Assets/2002-hd.jpeg"), false, "");
    second->Init(URL("pics/2002.jpeg"), Doc("Assets/2002-hd.jpeg"), false, "");
    other->Init(URL("pics/missing.jpeg"), Doc("Assets/3003-hd.jpeg"), false, "");
    EXPECT_TRUE(first->IsDownloading());
    EXPECT_FALSE(first->IsImageSet());
    // Asked again while waiting, a loader does not queue the file twice.
    const size_t queued = Queued();
    first->Init(URL("pics/2002.jpeg"), Doc("Assets/2002-hd.jpeg"), false, "");
    EXPECT_EQ(Queued(), queued);

    ASSERT_TRUE(RunUntil([&] { return first->IsImageSet() && second->IsImageSet(); }));
    EXPECT_TRUE(TempAppFolders::DocumentExists("Assets/2002-hd.jpeg"));
    EXPECT_FLOAT_EQ(first->GetPicture()->GetXScale(), 1.0f) << "100 HD pixels in a 50-point loader";
    EXPECT_FALSE(other->IsImageSet()) << "another path's completion is not this loader's";

    // The other file never arrives: the queue reports its failures and the
    // loader keeps its placeholder and does not queue it again.
    ASSERT_TRUE(failed.WaitFor(1));
    EXPECT_TRUE(other->IsDownloading());
    EXPECT_FALSE(other->IsImageSet());
    const size_t before = Queued();
    other->Init(URL("pics/missing.jpeg"), Doc("Assets/3003-hd.jpeg"), false, "");
    EXPECT_EQ(Queued(), before);
}

TEST_F(KSProfilePicLoaderThreads, WithoutAPathOrAURLOrWithAnUnloadableFileThePlaceholderStays) {
    KSProfilePicLoader* noPath = Loader();
    noPath->Init(URL("pics/1.jpeg"), "", false, "");
    KSProfilePicLoader* noURL = Loader();
    noURL->Init("", Doc("Assets/4004-hd.jpeg"), false, "");
    EXPECT_FALSE(noPath->IsDownloading());
    EXPECT_FALSE(noURL->IsDownloading());
    EXPECT_EQ(Queued(), 0u);

    TempAppFolders::WriteDocument("Assets/5005-hd.jpeg", "not an image");
    KSProfilePicLoader* broken = Loader();
    const unsigned placeholder = DrawnTexture(broken);
    broken->Init(URL("pics/5005.jpeg"), Doc("Assets/5005-hd.jpeg"), false, "");
    EXPECT_FALSE(broken->IsImageSet());
    EXPECT_EQ(broken->GetPicture(), nullptr);
    EXPECT_EQ(DrawnTexture(broken), placeholder);
    EXPECT_EQ(Uses(Doc("Assets/5005-hd.jpeg")), 0) << "the failed load gives its use back";
    EXPECT_EQ(Queued(), 0u) << "a file that exists is not fetched";

    // Hiding before any picture changes nothing.
    broken->HideProfilePic();
    EXPECT_EQ(DrawnTexture(broken), placeholder);
}

TEST_F(KSProfilePicLoaderThreads, ASecondInitKeepsTheShownPictureUntilResetAndTheTexturesUseIsGivenBack) {
    TempAppFolders::WriteDocument("Assets/6006-hd.jpeg", zbrtest::MakeJPEG(150, 150));
    TempAppFolders::WriteDocument("Assets/7007-hd.jpeg", zbrtest::MakeJPEG(100, 100));
    KSProfilePicLoader* loader = Loader();
    loader->Init("", Doc("Assets/6006-hd.jpeg"), false, "");
    zobrin::ZBRBasicObject* first = loader->GetPicture();
    loader->Init("", Doc("Assets/7007-hd.jpeg"), false, "");
    EXPECT_EQ(loader->GetPicture(), first);
    EXPECT_EQ(Uses(Doc("Assets/7007-hd.jpeg")), -1) << "the second file was not even loaded";

    loader->ResetProfilePic();
    EXPECT_FALSE(loader->IsImageSet());
    EXPECT_EQ(loader->GetPicture(), nullptr);
    EXPECT_EQ(loader->GetLocalPath(), "");
    EXPECT_EQ(Uses(Doc("Assets/6006-hd.jpeg")), 0);
    loader->Init("", Doc("Assets/7007-hd.jpeg"), true, "Reward_01");
    ASSERT_TRUE(loader->IsImageSet());
    auto* masked = dynamic_cast<zobrin::ZBRMaskedObject*>(loader->GetPicture());
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->GetMaskName(), "Reward_01");
    EXPECT_EQ(Uses(Doc("Assets/7007-hd.jpeg")), 1);

    // Without a mask name the product's mask is asked for.
    KSProfilePicLoader* round = Loader();
    round->Init("", Doc("Assets/6006-hd.jpeg"), true, "");
    auto* defaultMask = dynamic_cast<zobrin::ZBRMaskedObject*>(round->GetPicture());
    ASSERT_NE(defaultMask, nullptr);
    EXPECT_EQ(defaultMask->GetMaskName(), "ProfileMask");

    // Going away gives back what each loader took.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Uses(Doc("Assets/7007-hd.jpeg")), 0);
    EXPECT_EQ(Uses(Doc("Assets/6006-hd.jpeg")), 0);
}

TEST_F(KSProfilePicLoaderThreads, ALoaderGoneBeforeItsDownloadEndsHearsNothing) {
    Serve("pics/8008.jpeg", zbrtest::MakeJPEG(20, 20));
    NotificationCatcher completed(zobrin::KSDownloadManagerEvent::KSDownloadCompleted());
    {
        auto* loader = new KSProfilePicLoader();
        loader->Init(URL("pics/8008.jpeg"), Doc("Assets/8008-hd.jpeg"), false, "");
        loader->release();
    }
    ASSERT_TRUE(completed.WaitFor(1));
    EXPECT_TRUE(TempAppFolders::DocumentExists("Assets/8008-hd.jpeg"));
}

TEST_F(KSProfilePicLoaderThreads, PicturePathsOutsideTheDocumentsFolderAreRefusedAndReported) {
    TempAppFolders::WriteDocument("Assets/9009-hd.jpeg", zbrtest::MakeJPEG(20, 20));
    const std::string outside = TempAppFolders::ScratchPath() + "/9009-hd.jpeg";
    const std::string paths[] = {
        Doc("Assets/../../9009-hd.jpeg"), Doc("Assets/..\\9009-hd.jpeg"), outside, "/etc/hostname", Doc(""),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        zbrtest::ClearErrorReports();
        KSProfilePicLoader* loader = Loader();
        loader->Init(URL("pics/9009.jpeg"), path, false, "");
        EXPECT_EQ(loader->GetLocalPath(), "");
        EXPECT_FALSE(loader->IsImageSet());
        EXPECT_FALSE(loader->IsDownloading());
        const auto reports = zbrtest::QueuedErrorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].tag, "KSProfilePicLoader unsafe picture path");
    }
    EXPECT_EQ(Queued(), 0u);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(fs::exists(outside));
}

}  // namespace
