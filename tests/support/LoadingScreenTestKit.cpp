/*
 * Runs the loading screen under test in one of two ways: Install hands a delegate straight to
 * KSGame, while LaunchThroughEngine starts a whole application through the engine's native entry
 * points. Both keep the delegate in the fixture, where the query helpers read it. Caches, tweens,
 * the font file name and analytics outlive a single test, so they are reset on both sides of it.
 */
#include "support/LoadingScreenTestKit.h"

#include "support/AnalyticsTestKit.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Application.h"
#include "engine/NativeEntry.h"
#include "engine/TextureCache.h"
#include "framework/app/ZBRApplication.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/ZBRTweener.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/screens/KSSplashScreenWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"
#include "game/hub/KSApplicationHub.h"
#include "game/hub/KSLoadingScreen.h"
#include "product/LVBLoadingScreen.h"
#include "support/ScreenTestKit.h"
#include "support/UITestScene.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

// The engine's init hook is a function without arguments, so the delegate reaches
// LaunchApplication through this variable. It has to be set before rendererInit.
ProgressDelegate* g_launchDelegate = nullptr;

void LaunchApplication() {
    new zobrin::ZBRApplication(new kestova::KSApplicationHub(g_launchDelegate));  // the engine's from now on
}

void DropCaches() {
    zobrin::ZBRTweener::RemoveAllTweens();
    zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    engine::TextureCache::getInstance()->removeAllTextures();
    zobrin::ZBRSpriteFrameCache::PurgeCachedData();
}

}  // namespace

// The name is noted whichever way the view is made. Names in `backgrounds` get an empty holder in
// place of a real view.
zobrin::KSWidgetView* ProgressDelegate::CreateWidgetView(const std::string& name) {
    viewsAsked.push_back(name);
    if (backgrounds.count(name)) return new zobrin::KSWidgetHolder(name);
    return RecordingDelegate::CreateWidgetView(name);
}

zobrin::KSWidgetView* ProgressDelegate::CreateLoadingWidget() {
    if (productWidget) return new lvb::LVBLoadingScreen();
    return KSGameDelegate::CreateLoadingWidget();
}

// Appends in the given order, after anything the queue already holds.
void ProgressDelegate::AddCustomSplashes(zobrin::KSSplashScreenWidgetModel* model) {
    for (const std::string& name : splashes) model->splashQueue.push_back(name);
}

void LoadingScreenTest::SetUp() {
    HubTest::SetUp();
    PackageUIFixtures(folders);
    // Dropped after packaging, so that images are loaded from the files just written and not from
    // an earlier test's textures.
    DropCaches();
    zobrin::LoadingProgressionWidgetView::SetFontConfigFileName("");
    RestartAnalytics();
}

void LoadingScreenTest::TearDown() {
    // Only a launch through the engine leaves an application to delete, and it goes before the hub
    // is torn down. Clearing the hook keeps a later rendererInit from running LaunchApplication
    // with a null delegate.
    if (m_launched) {
        delete engine::Application::getInstance();
        engine::setApplicationInit(nullptr);
        g_launchDelegate = nullptr;
    }
    HubTest::TearDown();
    DropCaches();
    zobrin::LoadingProgressionWidgetView::SetFontConfigFileName("");
    RestartAnalytics();
}

ProgressDelegate* LoadingScreenTest::Install() {
    delegate = new ProgressDelegate();
    kestova::KSGame::SetDelegate(delegate);
    return delegate;
}

// Null when the current loader is not a ProgressLoader, for instance before the flow has started.
ProgressLoader* LoadingScreenTest::Flow() {
    return dynamic_cast<ProgressLoader*>(kestova::KSGame::GetGameLoader());
}

kestova::KSLoadingScreen* LoadingScreenTest::TopLoadingScreen() {
    return dynamic_cast<kestova::KSLoadingScreen*>(
        zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
}

// The splashes and the global are filled in before rendererInit, since the application is created
// with this delegate. KSGame::SetDelegate is not called here; the delegate goes in through
// KSApplicationHub.
ProgressDelegate* LoadingScreenTest::LaunchThroughEngine(const std::vector<std::string>& splashes) {
    delegate = new ProgressDelegate();
    delegate->splashes = splashes;
    g_launchDelegate = delegate;
    m_launched = true;
    engine::setApplicationInit(&LaunchApplication);
    engine::native::rendererInit(960, 640);
    return delegate;
}

void LoadingScreenTest::Render(int count) {
    for (int i = 0; i < count; ++i) engine::native::render();
}

// Puts the normal and the "-hd" picture into the documents folder directly, with no request made.
void LoadingScreenTest::ProfilePictureDownloaded() {
    folders.WriteDocument("Assets/profilePic.png", UIFixture("AssetOptimization_00.png"));
    folders.WriteDocument("Assets/profilePic-hd.png", UIFixture("AssetOptimization_00-hd.png"));
}

// Reads in binary so the image bytes stay unchanged; a file that cannot be opened gives an empty
// string.
std::string LoadingScreenTest::UIFixture(const std::string& name) {
    std::ifstream in(UITestScene::UIFixturesPath() + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads the delegate's event list, so Install or LaunchThroughEngine must have run first.
int LoadingScreenTest::LoadingsCompletedSeen() const {
    return static_cast<int>(
        std::count(delegate->events.begin(), delegate->events.end(), "LOADING COMPLETED"));
}

std::vector<std::string> LoadingScreenTest::TrackedEvents() const {
    return AnalyticsEventNames();
}

}  // namespace zbrtest
