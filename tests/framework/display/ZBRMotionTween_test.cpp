// Key-frame motion tweens: XML files into per-frame tracks, HD halving and the
// flipped y and rotation axes, frames that are out of the tracks' range, and
// the cache's filing and replacing by name.
#include "framework/display/ZBRMotionTween.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRMotionTweenCache.h"

#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::EngineUtils;
using zobrin::ZBRMotionTween;
using zobrin::ZBRMotionTweenCache;

// Fixture files are named by their full path, while files written by a test are loaded by their
// bare name; LoadMotionFromFile takes both.
const std::string kTweens = std::string(ZBR_FIXTURES_DIR) + "/display/tweens/";

// EngineUtils is shared by the whole process, so the display settings changed here are saved in
// SetUp and put back in TearDown.
class ZBRMotionTweenTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        utils = EngineUtils::GetInstance();
        savedHD = utils->getIsHDDisplay();
        savedHeight = utils->designHeight;
        // Fixes the settings that the expected numbers depend on: no halving, and a height of 320
        // from which y is counted.
        utils->setIsHDDisplay(false);
        utils->designHeight = 320;
    }
    void TearDown() override {
        utils->setIsHDDisplay(savedHD);
        utils->designHeight = savedHeight;
    }

    // A tween read from a file; released by the test's pool drain.
    ZBRMotionTween* Load(const std::string& path) {
        auto* tween = new ZBRMotionTween();
        tween->autorelease();
        // A successful load returns the tween itself. EXPECT is used because ASSERT returns
        // without a value and cannot stand in a function that returns a pointer.
        EXPECT_EQ(tween->LoadMotionFromFile(path), tween) << path;
        return tween;
    }

    EngineUtils* utils = nullptr;
    bool savedHD = false;
    int savedHeight = 0;
};

// The expected state of one frame; the tables in the tests fill the fields in this order.
struct FrameValues {
    int frame;
    float x, y, scaleX, scaleY, rotation, alpha;
};

// Reads each track through its getter. The trace adds the frame number to a failure, which the
// line number alone would not tell.
void ExpectFrames(const ZBRMotionTween* tween, std::initializer_list<FrameValues> frames) {
    for (const FrameValues& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        EXPECT_FLOAT_EQ(tween->GetCenterXOffset(f.frame), f.x);
        EXPECT_FLOAT_EQ(tween->GetCenterYOffset(f.frame), f.y);
        EXPECT_FLOAT_EQ(tween->GetScaleX(f.frame), f.scaleX);
        EXPECT_FLOAT_EQ(tween->GetScaleY(f.frame), f.scaleY);
        EXPECT_FLOAT_EQ(tween->GetRotation(f.frame), f.rotation);
        EXPECT_FLOAT_EQ(tween->GetAlpha(f.frame), f.alpha);
    }
}

TEST_F(ZBRMotionTweenTest, FillsTracksFromSourceAndKeyframes) {
    ZBRMotionTween* tween = Load(kTweens + "basic.xml");
    EXPECT_EQ(tween->getDuration(), 4);
    // Source x 100, y 50 on a 320-point-high screen: y counts from the bottom.
    // Keyframe 1 moves 20 right and 10 down, turns 90 clockwise, keeps scale y.
    // Keyframe 2 only changes alpha; keyframe 3 copies alpha and rotation.
    ExpectFrames(tween, {{0, 100, 270, 1, 2, -10, 0.75f},
                         {1, 120, 260, 1.5f, 2, -100, 0.75f},
                         {2, 120, 260, 1.5f, 2, -100, 0.5f},
                         {3, 140, 290, 0.5f, 3, -100, 0.5f}});
}

TEST_F(ZBRMotionTweenTest, HalvesPositionsOnHDDisplays) {
    utils->setIsHDDisplay(true);
    // The distance from the top is halved before it is taken from the full height: 320 − 50 / 2 =
    // 295 for frame 0 and 320 − 60 / 2 = 290 for frame 1, not half of 270 or 260.
    ZBRMotionTween* tween = Load(kTweens + "basic.xml");
    ExpectFrames(tween, {{0, 50, 295, 1, 2, -10, 0.75f}, {1, 60, 290, 1.5f, 2, -100, 0.75f}});
}

TEST_F(ZBRMotionTweenTest, AbsentAttributesReadAsZeroInSourceAndCopyInKeyframes) {
    // The source has x alone, so its scales and rotation become 0 and y becomes 320 − 0. Keyframe
    // 1 changes scaleX and copies the rest. In keyframe 2, y is 320 − 1 = 319, and an
    // alphaMultiplier that is present but empty counts as 0, unlike an absent colour, which leaves
    // alpha alone.
    zbrtest::TempAppFolders::WriteDocument(
        "sparse.xml",
        "<Motion duration=\"3\"><Source x=\"4\"/><Keyframe index=\"1\" scaleX=\"2\"/>"
        "<Keyframe index=\"2\" y=\"1\"><Color alphaMultiplier=\"\"/></Keyframe></Motion>");
    ZBRMotionTween* tween = Load("sparse.xml");
    ExpectFrames(tween, {{0, 4, 320, 0, 0, 0, 1}, {1, 4, 320, 2, 0, 0, 1}, {2, 4, 319, 2, 0, 0, 0}});
}

TEST_F(ZBRMotionTweenTest, DurationIsKeptWithinTheTracks) {
    // The duration is held between 1 and 1000. Text without a number becomes 1, and a value too
    // large for a 32-bit int must end at 1000 and not wrap round to something small or negative.
    struct Case {
        const char* duration;
        int expected;
    } cases[] = {{"1", 1}, {"1000", 1000}, {"1001", 1000}, {"99999999999", 1000},
                 {"0", 1}, {"-5", 1},      {"abc", 1},     {"", 1}};
    for (const Case& c : cases) {
        // The same file is overwritten for each case, so every load has to read it anew.
        zbrtest::TempAppFolders::WriteDocument("d.xml",
                                               std::string("<Motion duration=\"") + c.duration + "\"/>");
        EXPECT_EQ(Load("d.xml")->getDuration(), c.expected) << c.duration;
    }
    zbrtest::TempAppFolders::WriteDocument("none.xml", "<Motion/>");
    EXPECT_EQ(Load("none.xml")->getDuration(), 1);
}

TEST_F(ZBRMotionTweenTest, KeyframesOutsideTheTracksAreIgnoredWithTheirColour) {
    ZBRMotionTween* tween = Load(kTweens + "out_of_range.xml");
    EXPECT_EQ(tween->getDuration(), 1000);
    // A colour without alphaMultiplier at index 0 leaves frame 0 opaque.
    EXPECT_FLOAT_EQ(tween->GetAlpha(0), 1.0f);
    // Nothing of the -1, 1000 and huge keyframes landed anywhere.
    for (int frame = 1; frame < 999; ++frame) {
        // Frames that no keyframe touched read as 0, alpha included. ASSERT ends the test at the
        // first wrong frame, which avoids hundreds of repeated failures.
        ASSERT_FLOAT_EQ(tween->GetCenterXOffset(frame), 0) << frame;
        ASSERT_FLOAT_EQ(tween->GetAlpha(frame), 0) << frame;
    }
    // The last frame is in range; a later stray colour still belongs to it.
    EXPECT_FLOAT_EQ(tween->GetCenterXOffset(999), 17);
    // Frame 999 was the last keyframe accepted, so the colour that follows is stored there.
    EXPECT_FLOAT_EQ(tween->GetAlpha(999), 0.3f);
    // The getter checks its index: -1 and 1000 lie just outside the tracks and give 0 instead of
    // reading past them.
    EXPECT_FLOAT_EQ(tween->GetAlpha(-1), 0);
    EXPECT_FLOAT_EQ(tween->GetAlpha(1000), 0);
}

TEST_F(ZBRMotionTweenTest, ColourBeforeAnyKeyframeIsIgnored) {
    zbrtest::TempAppFolders::WriteDocument(
        "c.xml", "<Motion duration=\"2\"><Color alphaMultiplier=\"0.2\"/></Motion>");
    // The colour has no keyframe to belong to, so it must not spill into frame 0, which stays
    // opaque.
    EXPECT_FLOAT_EQ(Load("c.xml")->GetAlpha(0), 1.0f);
}

TEST_F(ZBRMotionTweenTest, ElementNamesAreCaseSensitiveAndOthersIgnored) {
    // The misspelt elements carry values of their own, 50 and 9, so reading either by mistake
    // would show up in the two checks below.
    zbrtest::TempAppFolders::WriteDocument(
        "case.xml",
        "<Motion duration=\"2\"><source x=\"50\"/><Source x=\"5\"/><keyframe index=\"1\" x=\"9\"/>"
        "<Other index=\"1\">text</Other></Motion>");
    ZBRMotionTween* tween = Load("case.xml");
    EXPECT_FLOAT_EQ(tween->GetCenterXOffset(0), 5);
    EXPECT_FLOAT_EQ(tween->GetCenterXOffset(1), 0);
}

TEST_F(ZBRMotionTweenTest, RefusesPathsWithoutXmlButKeepsWhatAFailedParseRead) {
    auto* tween = new ZBRMotionTween();
    tween->autorelease();
    EXPECT_EQ(tween->LoadMotionFromFile(kTweens + "basic.json"), nullptr);
    // The path check accepts "xml" in capitals and in the middle of the name. A file that does not
    // exist still returns the tween, so a result other than null does not prove that anything was
    // read.
    EXPECT_EQ(tween->LoadMotionFromFile(kTweens + "BASIC.XML.missing"), tween);

    testing::internal::CaptureStderr();
    ZBRMotionTween* partial = Load(kTweens + "truncated.xml");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Parsing failed in ZBRMotionTween"),
              std::string::npos);
    // What was read before the break stays: the duration and keyframe 1 are both there although
    // the parse failed.
    EXPECT_EQ(partial->getDuration(), 3);
    EXPECT_FLOAT_EQ(partial->GetCenterXOffset(1), 10);
}

TEST_F(ZBRMotionTweenTest, CacheFilesReplacesAndKeepsTweensThatAreStillHeld) {
    folders.SetPackagedAssets({{"Glare.xml", "<Motion duration=\"7\"/>"}});
    // Asking for a tween by name does not load it; LoadMotionTween has to come first.
    EXPECT_EQ(ZBRMotionTweenCache::GetMotionTweenByName("Glare"), nullptr);
    ASSERT_TRUE(ZBRMotionTweenCache::LoadMotionTween("Glare"));
    ZBRMotionTween* first = ZBRMotionTweenCache::GetMotionTweenByName("Glare");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDuration(), 7);
    // The cache holds the one reference, so the pointer is good for as long as the tween stays
    // filed, unless the caller retains it.
    EXPECT_EQ(first->retainCount(), 1u);

    // A drawable playing the tween holds it; replacing it in the cache keeps it alive.
    first->retain();
    // The same file name now has other content, so a duration of 9 proves that the second load
    // read the file and did not reuse the filed tween.
    folders.SetPackagedAssets({{"Glare.xml", "<Motion duration=\"9\"/>"}});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ZBRMotionTweenCache::LoadMotionTween("Glare"));
    std::string err = testing::internal::GetCapturedStderr();
    const std::string message = "ZBRMotionTweenCache: Overwriting an existing tween animation!";
    ASSERT_NE(err.find(message), std::string::npos);
    // Searching again from just past the first match finds nothing, so the warning was written
    // once.
    EXPECT_EQ(err.find(message, err.find(message) + 1), std::string::npos);

    ZBRMotionTween* second = ZBRMotionTweenCache::GetMotionTweenByName("Glare");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getDuration(), 9);
    // The cache gave up its reference and the test's own is left, which is why the old tween can
    // still be read and must be released below.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(first->getDuration(), 7);
    first->release();
}

TEST_F(ZBRMotionTweenTest, CacheFilesAMissingFileWithDefaults) {
    testing::internal::CaptureStderr();
    // Loading reports success even without a file, so callers cannot learn from the result that a
    // tween is missing; they get one with the default duration of 1.
    EXPECT_TRUE(ZBRMotionTweenCache::LoadMotionTween("NoSuchTween"));
    // Ends the capture and throws the text away, keeping the messages about the missing file out
    // of the test output.
    testing::internal::GetCapturedStderr();
    ZBRMotionTween* tween = ZBRMotionTweenCache::GetMotionTweenByName("NoSuchTween");
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->getDuration(), 1);
    // Names are matched with their case.
    EXPECT_EQ(ZBRMotionTweenCache::GetMotionTweenByName("nosuchtween"), nullptr);
}

}  // namespace
