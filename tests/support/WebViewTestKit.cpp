/*
 * Gives each web view test the same starting state and starts a load from a set of named defaults.
 * The bridge and engine utilities keep their values for the whole process, so the same reset runs
 * in SetUp and again in TearDown.
 */
#include "support/WebViewTestKit.h"

#include "engine/Director.h"
#include "framework/core/EngineUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "webgames/bridge/WebviewBaseScreen.h"

namespace zbrtest {

void WebViewLoad::Run() const {
    // The arguments are positional and many neighbours share a type, so a swapped pair would still
    // compile.
    fennics::WebviewBaseScreen::LoadWebView(
        gameFolder, sessionToken, playerId, casino, loadingImage, environment, soundOn, jsGameType, launchURL,
        orientationAware, needsNativeHUD, wideScreenLayout, useNativeAndroidWebView, viewOption, imageURL,
        displayName, sfxOn, musicOn, autoRotate, isRodirizade);
}

namespace {

void PutBridgeBack() {
    fennics::WebviewBaseScreen::SetViewLoaded(false);
    fennics::WebviewBaseScreen::SetGameLoaded(false);
    fennics::WebviewBaseScreen::SetHUDHeight(30);
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    utils->setAutoRotateMode(false);
    utils->setIsCurrentAutoRotateLayoutPortrait(false);
    utils->setscreenHeightOffset(0);
}

}  // namespace

void WebViewTest::SetUp() {
    CasinoTest::SetUp();
    PutBridgeBack();
    engine::Director::getInstance().setWinSizeInPixels(engine::Size{1920, 1080});
    zobrin::EngineUtils::GetInstance()->designHeight = 320;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) users->SetBlobID(kUserId);
    // Comes last, so the recorded Java calls a test reads don't include those made during setup.
    jni::hosttest::clearRecordedCalls();
}

void WebViewTest::TearDown() {
    // The page is flushed before the reset, so that whatever the flush changes in the bridge is
    // put back too.
    Page().flush();
    PutBridgeBack();
    CasinoTest::TearDown();
}

}  // namespace zbrtest
