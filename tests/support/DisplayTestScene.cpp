/*
 * Gives a display test a known screen and empty caches, then puts the screen back. The engine
 * utilities, caches, tweens and matrix stacks are process-wide, so a value left behind would
 * change later tests. SetUp copies the screen fields into a heap record before it overwrites them,
 * and TearDown writes them back once the test's objects and textures are gone. A sheet is loaded
 * within the test, after the display flags have been chosen.
 */
#include "support/DisplayTestScene.h"
#include "support/AnalyticsTestKit.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/MatrixStack.h"
#include "engine/TextureCache.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/ZBRTweener.h"
#include "gl/GLRecorder.h"

namespace zbrtest {

// Filled by position in SetUp, so the member order here must match the order of the getters there.
// Two swapped flags would still compile and be restored to the wrong fields.
struct DisplayTestScene::Saved {
    bool hd, hdIPad, iPad, iPhone5, iPhoneX, portrait, autoRotate, autoRotatePortrait;
    int designWidth, designHeight, widthOffset;
    float resolution, zoom, cameraX, cameraY;
};

void DisplayTestScene::SetUp() {
    TempAppFoldersTest::SetUp();
    zobrin::EngineUtils* u = zobrin::EngineUtils::GetInstance();
    // Must run before the setters below, or the test's values would be saved in place of the
    // earlier ones.
    m_saved = new Saved{u->getIsHDDisplay(),
                        u->getIsHDIpad(),
                        u->getIsIPad(),
                        u->getIsIPhone5(),
                        u->getIsIPhoneX(),
                        u->getGameInPortraitMode(),
                        u->getAutoRotateMode(),
                        u->getIsCurrentAutoRotateLayoutPortrait(),
                        u->designWidth,
                        u->designHeight,
                        u->getscreenWidthOffset(),
                        u->getResolutionHandler(),
                        u->getScreenZoomFactor(),
                        u->getCameraX(),
                        u->getCameraY()};
    // The common starting point: an HD phone in landscape, a 480 by 320 design area, no offset,
    // scale factors of 1 and the camera at the origin. Coordinates in tests build on these
    // numbers.
    u->setIsHDDisplay(true);
    u->setIsHDIpad(false);
    u->setIsIPad(false);
    u->setIsIPhone5(false);
    u->setIsIPhoneX(false);
    u->setGameInPortraitMode(false);
    u->setAutoRotateMode(false);
    u->setIsCurrentAutoRotateLayoutPortrait(false);
    u->designWidth = 480;
    u->designHeight = 320;
    u->setscreenWidthOffset(0);
    u->setResolutionHandler(1);
    u->setScreenZoomFactor(1);
    u->setCameraX(0);
    u->setCameraY(0);
    folders.SetPackageFromFolder(ScreensPath());
    // Frames cached by an earlier test could otherwise answer for a sheet name that now comes from
    // this package.
    zobrin::ZBRSpriteFrameCache::PurgeCachedData();
    zbrtest::ClearErrorReports();
    engine::resetMatrixStacks();
    gl::hosttest::BeginFrame();
}

void DisplayTestScene::TearDown() {
    // Drained first, so that autoreleased display objects let go of their textures and frames
    // before the caches are emptied.
    engine::AutoreleasePool::shared().drain();
    zobrin::ZBRTweener::RemoveAllTweens();
    // The framework and the engine keep separate texture caches; emptying one leaves the other's
    // textures in place.
    zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    engine::TextureCache::getInstance()->removeAllTextures();
    zobrin::ZBRSpriteFrameCache::PurgeCachedData();
    zbrtest::ClearErrorReports();
    zobrin::EngineUtils* u = zobrin::EngineUtils::GetInstance();
    u->setIsHDDisplay(m_saved->hd);
    u->setIsHDIpad(m_saved->hdIPad);
    u->setIsIPad(m_saved->iPad);
    u->setIsIPhone5(m_saved->iPhone5);
    u->setIsIPhoneX(m_saved->iPhoneX);
    u->setGameInPortraitMode(m_saved->portrait);
    u->setAutoRotateMode(m_saved->autoRotate);
    u->setIsCurrentAutoRotateLayoutPortrait(m_saved->autoRotatePortrait);
    u->designWidth = m_saved->designWidth;
    u->designHeight = m_saved->designHeight;
    u->setscreenWidthOffset(m_saved->widthOffset);
    u->setResolutionHandler(m_saved->resolution);
    u->setScreenZoomFactor(m_saved->zoom);
    u->setCameraX(m_saved->cameraX);
    u->setCameraY(m_saved->cameraY);
    // Not part of the saved record: it is cleared instead of restored, so no pointer to an object
    // of this test stays behind.
    u->draggedObject = nullptr;
    // The record lives from one SetUp to the matching TearDown, which reads it without a null
    // check.
    delete m_saved;
    m_saved = nullptr;
    engine::resetMatrixStacks();
}

void DisplayTestScene::SetHD(bool hd) {
    // Changes the flag and nothing else. Sheets already loaded stay in the caches as they are, so
    // choose the display before calling LoadSheet.
    zobrin::EngineUtils::GetInstance()->setIsHDDisplay(hd);
}

void DisplayTestScene::LoadSheet(const std::string& sheet) {
    zobrin::ZBRTextureCache::LoadTexture(sheet, false, "png", false);
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
}

std::string DisplayTestScene::ScreensPath() {
    return std::string(ZBR_FIXTURES_DIR) + "/display/screens";
}

}  // namespace zbrtest
