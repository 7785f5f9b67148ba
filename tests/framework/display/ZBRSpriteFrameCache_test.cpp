// The sprite-frame cache: HD halving and bottom-up offsets, frames grouped by folder,
// files read once and forgotten, standard displays, missing and malformed files; a
// sprite animation taking over its frames.
#include "framework/display/ZBRSpriteFrameCache.h"

#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

using zobrin::EngineUtils;
using zobrin::ZBRSpriteAnimation;
using zobrin::ZBRSpriteFrame;
using zobrin::ZBRSpriteFrameCache;

namespace {

// The frame cache and the two display settings belong to the whole process. The fixture therefore
// empties the cache on both sides of each test, and saves the settings before changing them so
// that TearDown can put them back.
class SpriteFrameCache : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        zbrtest::TempAppFoldersTest::SetUp();
        folders.SetPackageFromFolder(std::string(ZBR_FIXTURES_DIR) + "/display/sheets");
        // A sheet that an earlier test had loaded would count as already read, and its file would
        // be skipped.
        ZBRSpriteFrameCache::PurgeCachedData();
        savedHD = EngineUtils::GetInstance()->getIsHDDisplay();
        savedAuto = EngineUtils::GetInstance()->getAutoNonRetinaTextureSupport();
        // HD is the starting point of each test here; the test for standard displays switches it
        // off itself.
        EngineUtils::GetInstance()->setIsHDDisplay(true);
    }
    void TearDown() override {
        ZBRSpriteFrameCache::PurgeCachedData();
        EngineUtils::GetInstance()->setIsHDDisplay(savedHD);
        EngineUtils::GetInstance()->setAutoNonRetinaTextureSupport(savedAuto);
        engine::AutoreleasePool::shared().drain();
    }
    bool savedHD = false;
    bool savedAuto = false;
};

}  // namespace

TEST_F(SpriteFrameCache, HdFramesAreHalvedAndOffsetsCountFromTheBottom) {
    // The name is given without suffix or extension. On an HD display it leads to
    // Lobby_00-hd.json, and the second argument, when true, forces the standard file.
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);
    ZBRSpriteAnimation* coin = ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(coin->count(), 2);
    ZBRSpriteFrame* first = coin->FrameAtIndex(0);
    // A frame keeps only the last part of its path as its name; the folders before it name the
    // animation.
    EXPECT_EQ(first->getName()->getString(), "0001");
    EXPECT_EQ(first->getRect()->x, 5.0f);
    EXPECT_EQ(first->getRect()->y, 10.0f);
    EXPECT_EQ(first->getRect()->width, 50.0f);
    EXPECT_EQ(first->getRect()->height, 25.0f);
    EXPECT_EQ(first->getUntrimmedSize().width, 60.0f);
    EXPECT_EQ(first->getUntrimmedSize().height, 30.0f);
    EXPECT_EQ(first->getOffset().x, 2.0f);
    EXPECT_EQ(first->getOffset().y, 2.0f);
    EXPECT_FALSE(first->isRotated());
    // 120, 20, 101, 51 halved and truncated; untrimmed size kept as a fraction.
    ZBRSpriteFrame* second = coin->FrameAtIndex(1);
    EXPECT_EQ(second->getRect()->x, 60.0f);
    EXPECT_EQ(second->getRect()->width, 50.0f);
    EXPECT_EQ(second->getRect()->height, 25.0f);
    EXPECT_FLOAT_EQ(second->getUntrimmedSize().width, 50.5f);
    EXPECT_TRUE(second->isRotated());
    // Look-ups that find nothing answer -1 for a name and null for an index, negative indices
    // included.
    EXPECT_EQ(coin->FrameIndexWithName("0002"), 1);
    EXPECT_EQ(coin->FrameIndexWithName("0003"), -1);
    EXPECT_EQ(coin->FrameAtIndex(2), nullptr);
    EXPECT_EQ(coin->FrameAtIndex(-1), nullptr);
    // The animation takes the first frame's untrimmed size and the sheet image without "-hd".
    EXPECT_EQ(coin->getSourceWidth(), 60.0f);
    EXPECT_EQ(coin->getSourceHeight(), 30.0f);
    EXPECT_EQ(coin->getTextureName()->getString(), "Lobby_00");
    EXPECT_EQ(coin->getName(), "Lobby_00/coin");
}

TEST_F(SpriteFrameCache, FramesGroupByFolderAndRootFramesGoToTheDefaultAnimation) {
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);
    // Only full frame paths are found. "Lobby_00/coin" is an animation and not a frame, and "bg"
    // lacks its folder. A frame at the root of a sheet is reached through the ZBRDefaultRootFolder
    // name.
    struct Case {
        const char* path;
        bool found;
    } cases[] = {{"Lobby_00/coin/0001", true},        {"Lobby_00/coin/0002", true}, {"Lobby_00/bg", true},
                 {"ZBRDefaultRootFolder/star", true}, {"Lobby_00/coin", false},     {"bg", false},
                 {"Lobby_00/broken", false},          {"Lobby_00/coin/0009", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ZBRSpriteFrameCache::ContainsSpriteFramesWithName(c.path), c.found) << c.path;
    ZBRSpriteAnimation* lobby = ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->count(), 1);  // the malformed frame was skipped
    EXPECT_EQ(ZBRSpriteFrameCache::SpriteAnimationByName("ZBRDefaultRootFolder")->count(), 1);
    EXPECT_EQ(ZBRSpriteFrameCache::SpriteAnimationByName("nothing"), nullptr);
}

TEST_F(SpriteFrameCache, AFileIsReadOnceAndRemovalForgetsItsAnimations) {
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);
    // The second load only writes a message, which names the file it resolved to, suffix included.
    // The frame count must stay 2 and not become 4.
    testing::internal::CaptureStderr();
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nLobby_00-hd.json was already loaded"), std::string::npos);
    EXPECT_EQ(ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin")->count(), 2);

    // A second sheet adds its frame of the same folder to the first sheet's animation.
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Extra_00", false);
    ZBRSpriteAnimation* coin = ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin");
    // Two frames from the first sheet plus one from the second. The animation keeps the texture
    // name it got from the first sheet.
    EXPECT_EQ(coin->count(), 3);
    EXPECT_EQ(coin->getTextureName()->getString(), "Lobby_00");

    // The argument is the sheet's name, not an animation's. Removing the second sheet drops its
    // own glow animation, but the shared coin animation stays with the first sheet.
    ZBRSpriteFrameCache::RemoveSpriteAnimationByName("Extra_00", false);
    EXPECT_EQ(ZBRSpriteFrameCache::SpriteAnimationByName("Extra_00/glow"), nullptr);
    EXPECT_NE(ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin"), nullptr);
    // Removal also forgets that the file was read; otherwise the load further down would be
    // skipped as a repeat and the animations would not come back.
    ZBRSpriteFrameCache::RemoveSpriteAnimationByName("Lobby_00", false);
    EXPECT_EQ(ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin"), nullptr);
    EXPECT_FALSE(ZBRSpriteFrameCache::GetInstance()->isFileLoaded("Lobby_00-hd.json"));
    ZBRSpriteFrameCache::RemoveSpriteAnimationByName("Never_00", false);  // changes nothing
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);     // read again
    // Back to 2 and not 3: the frame added by the second sheet went with the old animation, and
    // reading the first sheet again does not restore it.
    EXPECT_EQ(ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin")->count(), 2);
}

TEST_F(SpriteFrameCache, StandardDisplaysReadTheJsonFileUnhalved) {
    EngineUtils::GetInstance()->setIsHDDisplay(false);
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);
    EXPECT_TRUE(ZBRSpriteFrameCache::GetInstance()->isFileLoaded("Lobby_00.json"));
    ZBRSpriteFrame* frame = ZBRSpriteFrameCache::SpriteAnimationByName("Lobby_00/coin")->FrameAtIndex(0);
    // The standard file already holds design sizes, so the values are taken as they are and match
    // the halved HD ones of the first test.
    EXPECT_EQ(frame->getRect()->x, 5.0f);
    EXPECT_EQ(frame->getOffset().y, 2.0f);
    // Starts the next part with no file loaded, so the HD file is really read.
    ZBRSpriteFrameCache::PurgeCachedData();

    // Automatic non-retina support uses the HD file unless the flag forces standard definition.
    EngineUtils::GetInstance()->setAutoNonRetinaTextureSupport(true);
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", false);
    EXPECT_TRUE(ZBRSpriteFrameCache::GetInstance()->isFileLoaded("Lobby_00-hd.json"));
    // Loaded files are remembered by their resolved name, so the HD file read just before does not
    // stop the standard one from being read.
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Lobby_00", true);
    EXPECT_TRUE(ZBRSpriteFrameCache::GetInstance()->isFileLoaded("Lobby_00.json"));
}

TEST_F(SpriteFrameCache, MissingAndMalformedFilesLoadNothing) {
    engine::hosttest::LogCapture log;
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile("Missing_00", false);
    EXPECT_TRUE(log.contains(" file assets/Missing_00-hd.json does not exists"));
    // A load that fails is not recorded as done, so asking for the same sheet later tries the file
    // again.
    EXPECT_FALSE(ZBRSpriteFrameCache::GetInstance()->isFileLoaded("Missing_00-hd.json"));
    // Both sheets have a file that yields no usable frames, and neither may be marked as loaded.
    for (const char* sheet : {"Bad_00", "NoFrames_00"}) {
        ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);
        EXPECT_FALSE(ZBRSpriteFrameCache::GetInstance()->isFileLoaded(std::string(sheet) + "-hd.json"))
            << sheet;
    }
    EXPECT_TRUE(log.contains("is not a frame file"));
}

TEST(ZBRSpriteAnimation, TakesOverTheFramesItIsGiven) {
    auto* animation = new ZBRSpriteAnimation();
    auto* frame = new ZBRSpriteFrame();
    frame->setName("a");
    animation->AddFramesToAnimation(frame);
    // One reference is left, the animation's: AddFramesToAnimation takes over the creator's. The
    // caller must not release the frame afterwards, and may use the pointer only while the
    // animation lives.
    EXPECT_EQ(frame->retainCount(), 1u);
    EXPECT_EQ(animation->FrameAtIndex(0), frame);
    EXPECT_TRUE(frame->CheckFrameName("a"));
    // Names are compared with regard to case.
    EXPECT_FALSE(frame->CheckFrameName("A"));
    // Counted just before the release, so the drop comes from the animation going away.
    long before = engine::Object::liveObjects();
    animation->release();
    EXPECT_LT(engine::Object::liveObjects(), before);
}
