// Layouts: the per-device file chosen, the numbered sheets loaded once per
// layouter with use counts, base sprite drawables built by name and drawn in
// entry order, the owner's builder called for every other entry, pins to the
// screen's edges, and files that are missing, broken or malformed.
#include "framework/display/ZBRLayouter.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/LogCapture.h"
#include "engine/TextureCache.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::ZBRBasicObject;
using zobrin::ZBRDrawable;
using zobrin::ZBRTextureCache;
namespace hosttest = gl::hosttest;

// A custom object of the owner: drawn by the owner, not by the layouter.
class CustomObject final : public zobrin::ZBRDrawable {
public:
    // Draws nothing, so a custom object adds no draw call of its own to a recorded frame.
    void Draw() override {}
    // Deletes itself, so the object must come from new and the pointer is dead after the call;
    // TestLayouter's destructor relies on this to free its objects.
    void Destroy() override { delete this; }
};

// An owner that records each custom entry and builds a CustomObject for it
// (none for entries named "nothing").
class TestLayouter : public zobrin::ZBRLayouter {
public:
    // One request made to the owner. The frame name and the entry are held by value because
    // CreateCustomObject receives them by pointer and by reference, and the tests read them long
    // after LoadLayout has returned.
    struct Call {
        std::string frameName;
        zobrin::layoutData entry;
        bool animated;
    };
    // The custom objects belong to this class, which frees them here. This body runs before the
    // base destructor, so the pointers that the layouter listed are already dead when the base
    // part is torn down.
    ~TestLayouter() override {
        for (CustomObject* object : customs) object->Destroy();
    }
    // Records the request first and decides afterwards what to build, so calls also counts the
    // entries that get no CustomObject. The result goes back to the layouter for its list of
    // layout objects, while ownership stays in customs.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                    bool animated) override {
        // A null frame name is written down as "(null)", because building a std::string from a
        // null pointer is undefined.
        calls.push_back({frameName ? frameName->getString() : "(null)", entry, animated});
        if (entry.name == "nothing") return ZBRLayouter::CreateCustomObject(frameName, entry, animated);
        auto* object = new CustomObject();
        // The lookups and the name lists go by getName, so without this the object could not be
        // found as "okButton".
        object->setName(entry.name);
        object->setType(entry.type);
        customs.push_back(object);
        return object;
    }
    std::vector<Call> calls;
    std::vector<CustomObject*> customs;
};

class ZBRLayouterTest : public zbrtest::DisplayTestScene {
protected:
    // Number of uses the texture cache holds for a sheet. It is -1 once the sheet is gone from the
    // cache, which differs from 0, a cached sheet that nobody uses.
    static int UseCount(const std::string& name) { return ZBRTextureCache::GetInstance()->getUseCount(name); }
    // Keeps order and duplicates, so one comparison against a list checks drawing order and
    // repeated names such as the two "bg" entries together.
    static std::vector<std::string> Names(const std::vector<ZBRDrawable*>& drawables) {
        std::vector<std::string> names;
        for (ZBRDrawable* d : drawables) names.push_back(d->getName());
        return names;
    }
};

// Follows one layout through the three places an entry can end up: the list of layout objects, the
// children drawn by the layouter, and the owner's recorded calls.
TEST_F(ZBRLayouterTest, BuildsEveryEntryByNameAndCallsTheOwnerForTheRest) {
    TestLayouter layouter;
    layouter.LoadLayout("Reward", 2);
    EXPECT_EQ(layouter.GetSheetNames(), (std::vector<std::string>{"Reward_00", "Reward_01"}));

    // The malformed entries ("noHeight" and a bare text) are skipped; the rest in entry order.
    EXPECT_EQ(Names(layouter.GetLayoutObjects()),
              (std::vector<std::string>{"bg", "glow", "star", "okButton", "flag", "ghost", "bg"}));
    // Four base sprites plus the three objects built by the owner make 7; the owner's objects are
    // listed beside the sprites although they are not children.
    EXPECT_EQ(layouter.GetLayoutObjectCount(), 7);
    // Only the base sprite drawables are children, in entry order.
    EXPECT_EQ(Names(layouter.getChildren()), (std::vector<std::string>{"bg", "glow", "star", "bg"}));
    EXPECT_EQ(Names(layouter.getChildrenByType("bo")),
              (std::vector<std::string>{"bg", "glow", "star", "bg"}));

    // By the time LoadLayout returned, the owner had been asked for every other entry.
    ASSERT_EQ(layouter.calls.size(), 3u);
    // The owner is given the sheet name, a slash and the entry name, the same form under which
    // frames are filed in the frame cache.
    EXPECT_EQ(layouter.calls[0].frameName, "Reward_01/okButton");
    EXPECT_FALSE(layouter.calls[0].animated);
    EXPECT_EQ(layouter.calls[0].entry.type, "Button");
    EXPECT_FLOAT_EQ(layouter.calls[0].entry.x, 400);
    EXPECT_FLOAT_EQ(layouter.calls[0].entry.w, 120);
    EXPECT_EQ(layouter.calls[1].frameName, "Reward_00/flag");
    EXPECT_EQ(layouter.calls[1].entry.type, "Rect");
    // A "bo" whose frame is in no sheet goes to the owner too.
    EXPECT_EQ(layouter.calls[2].frameName, "Reward_01/ghost");
    EXPECT_EQ(layouter.calls[2].entry.type, "bo");
    EXPECT_FALSE(layouter.calls[2].animated);

    // Two entries share the name "bg". The lookup returns the earlier one, centred at (240, 160),
    // not the later one at (1, 2).
    ZBRBasicObject* bg = layouter.GetLayoutObjectByName("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), 240);
    EXPECT_FLOAT_EQ(bg->GetCenterY(), 160);
    EXPECT_EQ(bg->getType(), "bo");
    EXPECT_FALSE(bg->IsAnimated());
    EXPECT_EQ(bg->GetTexture(), ZBRTextureCache::GetTextureWithName("Reward_00"));
    ZBRBasicObject* glow = layouter.GetLayoutObjectByName("glow");
    ASSERT_NE(glow, nullptr);
    // "glow" names an animation of the sheet and not a single frame, which makes the sprite built
    // for it animated.
    EXPECT_TRUE(glow->IsAnimated());
    ZBRBasicObject* star = layouter.GetLayoutObjectByName("star");
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->GetCenterY(), 60.5f);
    EXPECT_EQ(star->GetTexture(), ZBRTextureCache::GetTextureWithName("Reward_01"));

    // Typed lookups check the type.
    EXPECT_EQ(layouter.GetLayoutObjectByName("okButton"), nullptr);
    // Without a template argument the lookup looks for a ZBRBasicObject, which a CustomObject is
    // not, so the line above gets null for a name that exists. Asking for the right class finds
    // it, and asking for the common base ZBRDrawable finds a sprite too.
    EXPECT_EQ(layouter.GetLayoutObjectByName<CustomObject>("okButton"), layouter.customs[0]);
    EXPECT_EQ(layouter.GetLayoutObjectByName<CustomObject>("bg"), nullptr);
    EXPECT_EQ(layouter.GetLayoutObjectByName<ZBRDrawable>("bg"), bg);
    EXPECT_EQ(layouter.GetLayoutObjectByName("missing"), nullptr);
}

TEST_F(ZBRLayouterTest, DrawsItsSpritesInEntryOrderDoubledOnHD) {
    TestLayouter layouter;
    layouter.LoadLayout("Reward", 2);
    // Starts a fresh recording after loading, so the calls counted below come from Draw alone.
    hosttest::BeginFrame();
    layouter.Draw();
    const auto& calls = hosttest::DrawCalls();
    // One call for each of the four sprites. The assertion also guards the indexing in the loop
    // below.
    ASSERT_EQ(calls.size(), 4u);
    gl::GLuint sheet0 = ZBRTextureCache::GetTextureWithName("Reward_00")->getTexture()->getName();
    gl::GLuint sheet1 = ZBRTextureCache::GetTextureWithName("Reward_01")->getTexture()->getName();
    // Corners in pixels, twice the centre plus or minus half the size. For bg that is 2 × (240 −
    // 50) = 380 and 2 × (160 − 25) = 270 at the lower left, 2 × (240 + 50) = 580 and 2 × (160 +
    // 25) = 370 at the upper right. The star's half point survives: 2 × (60.5 − 8) = 105.
    struct Expected {
        gl::GLuint texture;
        float x0, y0, x1, y1;
    } expected[] = {
        {sheet0, 380, 270, 580, 370},  // bg: 100 × 50 at (240, 160)
        {sheet0, 180, 180, 220, 220},  // glow: 20 × 20 at (100, 100)
        {sheet1, 84, 105, 116, 137},   // star: 16 × 16 at (50, 60.5)
        {sheet0, -98, -46, 102, 54},   // the second bg at (1, 2)
    };
    // Corner 0 is the lower left and corner 3 the upper right, so these two fix the whole
    // rectangle. The texture check also proves the order, since the star from the second sheet
    // must come third.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].textures[0], expected[i].texture) << i;
        EXPECT_NEAR(hosttest::Corner(calls[i], 0).x, expected[i].x0, 1e-3) << i;
        EXPECT_NEAR(hosttest::Corner(calls[i], 0).y, expected[i].y0, 1e-3) << i;
        EXPECT_NEAR(hosttest::Corner(calls[i], 3).x, expected[i].x1, 1e-3) << i;
        EXPECT_NEAR(hosttest::Corner(calls[i], 3).y, expected[i].y1, 1e-3) << i;
    }
}

TEST_F(ZBRLayouterTest, SheetsLoadOncePerLayouterAndGoBackWhenItIsDestroyed) {
    // Other textures may already be loaded, so the test measures growth: two layouters with two
    // sheets each must add 2 textures, not 4.
    size_t engineTextures = engine::TextureCache::getInstance()->count();
    // Both layouters are made with new so that the test can destroy them one at a time and watch
    // the use counts in between.
    auto* first = new TestLayouter();
    first->LoadLayout("Reward", 2);
    auto* second = new TestLayouter();
    second->LoadLayout("Reward", 2);
    EXPECT_EQ(UseCount("Reward_00"), 2);
    EXPECT_EQ(UseCount("Reward_01"), 2);
    // Each image is read and uploaded once, and both layouters draw the same texture.
    EXPECT_EQ(engine::TextureCache::getInstance()->count(), engineTextures + 2);
    EXPECT_EQ(first->GetLayoutObjectByName("bg")->GetTexture(),
              second->GetLayoutObjectByName("bg")->GetTexture());

    {
        // The capture covers just the deletion, so the messages found in it must come from the
        // first layouter's destructor.
        engine::hosttest::LogCapture log;
        delete first;
        EXPECT_TRUE(log.contains("[ZBRLayouter] : Texture removed : Reward_00"));
        EXPECT_TRUE(log.contains("[ZBRLayouter] : Texture removed : Reward_01"));
    }
    // The first layouter returned one use of the sheet; the one that is left keeps the texture
    // alive for the drawing below.
    EXPECT_EQ(UseCount("Reward_00"), 1);
    // The second layouter still draws its sprites.
    hosttest::BeginFrame();
    second->Draw();
    EXPECT_EQ(hosttest::DrawCalls().size(), 4u);
    delete second;
    // The last use is gone and the sheet has left the cache altogether, hence -1 and not 0.
    EXPECT_EQ(UseCount("Reward_00"), -1);
    EXPECT_EQ(UseCount("Reward_01"), -1);
    // The frames stay in the frame cache.
    EXPECT_TRUE(zobrin::ZBRSpriteFrameCache::ContainsSpriteFramesWithName("Reward_00/bg"));
}

TEST_F(ZBRLayouterTest, PicksTheDeviceVariant) {
    // One device setup with the layout it should select. The flags overlap, as both iPhoneX and
    // one iPad case also set iPhone5, so the cases pin which flag wins as well as which file is
    // read.
    struct Case {
        const char* label;
        bool iPad, iPhone5, iPhoneX;
        const char* base;
        int designWidth;
        // The first object's centre x, and the sheet loaded.
        float x;
        const char* sheet;
    } cases[] = {
        {"iPhone4", false, false, false, "Narrow", 480, 240, "Reward_00"},
        {"iPhone5", false, true, false, "Narrow", 568, 284, "Reward_00"},
        {"iPhoneX with its own file", false, true, true, "Wide", 706, 353, "Reward_00"},
        // The 568-point layout centred on the 706-point screen.
        {"iPhoneX without", false, true, true, "Narrow", 706, 284 + 69, "Reward_00"},
        {"iPad, folder sheet", true, true, false, "Popups/Reward", 512, 512, "Popups/Reward_00"},
        {"iPad, no folder sheet", true, false, false, "Menus/Reward", 512, 512, "Reward_00"},
        {"widget", true, true, true, "MachineUnlockIcon_layout_widget", 706, 25, "Reward_00"},
    };
    for (const Case& c : cases) {
        EngineUtils* utils = EngineUtils::GetInstance();
        // EngineUtils is one shared instance, so each case writes all the flags and the width; a
        // value skipped here would carry over from the case before. They are set before
        // LoadLayout, which chooses the file by them.
        utils->setIsIPad(c.iPad);
        utils->setIsIPhone5(c.iPhone5);
        utils->setIsIPhoneX(c.iPhoneX);
        utils->designWidth = c.designWidth;
        // A new layouter for each case starts with no sheets, objects or recorded calls from the
        // previous one.
        TestLayouter layouter;
        layouter.LoadLayout(c.base, 1);
        // Stops before the next line would index an empty list.
        ASSERT_GE(layouter.GetLayoutObjectCount(), 1) << c.label;
        EXPECT_FLOAT_EQ(layouter.GetLayoutObjects()[0]->GetCenterX(), c.x) << c.label;
        // A folder in the base name is kept when that folder has the sheet, as in
        // "Popups/Reward_00", and dropped otherwise, so "Menus/Reward" ends up with plain
        // "Reward_00".
        EXPECT_EQ(layouter.GetSheetNames(), (std::vector<std::string>{c.sheet})) << c.label;
        // The shift reaches the owner's entries as well.
        if (std::string(c.label) == "iPhoneX without") {
            ASSERT_EQ(layouter.calls.size(), 1u);
            // The shift is (706 − 568) / 2 = 69, so 169 is 100 plus the shift. The owner gets
            // coordinates that are already moved and must not add the shift again.
            EXPECT_FLOAT_EQ(layouter.calls[0].entry.x, 169);
        }
    }
}

TEST_F(ZBRLayouterTest, PinsEntriesToTheVisibleScreenEdges) {
    EngineUtils* utils = EngineUtils::GetInstance();
    // 40 pixels of margin at scale 1 on an HD display: 20 points each side.
    utils->setscreenWidthOffset(40);
    utils->setResolutionHandler(1);
    utils->designWidth = 480;
    TestLayouter layouter;
    layouter.LoadLayout("Pins", 1);
    // The four entries are read by index below, so the count has to hold first.
    ASSERT_EQ(layouter.GetLayoutObjectCount(), 4);
    std::vector<ZBRDrawable*> objects = layouter.GetLayoutObjects();
    // The first two entries are pinned to opposite sides. Their centres, 5 and 475, add up to the
    // design width of 480, so the two pins mirror each other.
    EXPECT_FLOAT_EQ(objects[0]->GetCenterX(), 5);
    EXPECT_FLOAT_EQ(objects[1]->GetCenterX(), 475);
    // 999 lies far beyond the 480-point width, which shows that positions are not clamped to the
    // screen.
    EXPECT_FLOAT_EQ(objects[2]->GetCenterX(), 999);
    EXPECT_FLOAT_EQ(objects[3]->GetCenterX(), 999);
}

TEST_F(ZBRLayouterTest, MissingFilesAreReportedAndBuildNothing) {
    TestLayouter layouter;
    layouter.LoadLayout("Missing", 1);
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "File Unavailable");
    // The file name is the base name, "_layout_", the device and ".json". With none of the device
    // flags in play the device part is "iPhone4".
    EXPECT_EQ(reports[0].message, "File Missing_layout_iPhone4.json unavailable");
    EXPECT_EQ(reports[0].owner, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    EXPECT_EQ(layouter.GetLayoutObjectCount(), 0);
    EXPECT_TRUE(layouter.GetSheetNames().empty());
    // One sheet was asked for, yet none is loaded when the layout file cannot be found.
    EXPECT_EQ(ZBRTextureCache::GetInstance()->count(), 0u);
}

TEST_F(ZBRLayouterTest, FilesThatDoNotParseOrHaveNoObjectsBuildNothing) {
    // These fail at different depths: text that does not parse, a root of the wrong kind, no list
    // of objects, and a list of the wrong type. All must leave the layouter empty.
    for (const char* base : {"Broken", "ArrayRoot", "NoObjects", "ObjectsNotArray"}) {
        TestLayouter layouter;
        layouter.LoadLayout(base, 1);
        EXPECT_EQ(layouter.GetLayoutObjectCount(), 0) << base;
        EXPECT_EQ(layouter.getNumberOfChildren(), 0) << base;
        EXPECT_TRUE(layouter.calls.empty()) << base;
    }
    // Checked once after all four: a file that exists but cannot be used is not reported as
    // unavailable.
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
}

TEST_F(ZBRLayouterTest, WithoutSheetsEntriesAreBuiltFromSheetZero) {
    // A sheet count of 0 makes the layouter load nothing itself, so the frames of "Reward_00" must
    // be in the caches beforehand.
    LoadSheet("Reward_00");
    TestLayouter layouter;
    layouter.LoadLayout("Narrow", 0);
    EXPECT_TRUE(layouter.GetSheetNames().empty());
    ZBRBasicObject* bg = layouter.GetLayoutObjectByName("bg");
    ASSERT_NE(bg, nullptr);
    // The width of 100 is that of the sheet's "bg" frame, which proves that the frame was found in
    // "Reward_00" without a sheet being named.
    EXPECT_EQ(bg->GetDrawRect()->width, 100);
    EXPECT_EQ(layouter.GetLayoutObjectCount(), 1);
}

TEST_F(ZBRLayouterTest, NamesHoldingAFolderFindTheirFrameInTheFolderAnimation) {
    // "glow/0002" names the frame "0002" of the animation "Reward_00/glow".
    zbrtest::TempAppFolders::WriteDocument("Slashed_layout_iPhone4.json",
                                           R"({"screenName": "Reward", "objects": [
            {"name": "glow/0002", "type": "bo", "x": 10, "y": 20, "w": 40, "h": 40},
            {"name": "glow/none", "type": "bo", "x": 10, "y": 20, "w": 40, "h": 40},
            {"name": "glow", "type": "bo", "x": 10, "y": 20, "w": 40, "h": 40}]})");
    TestLayouter layouter;
    layouter.LoadLayout("Slashed", 1);
    EXPECT_EQ(Names(layouter.getChildren()), (std::vector<std::string>{"glow/0002", "glow"}));
    ZBRBasicObject* frame = layouter.GetLayoutObjectByName("glow/0002");
    ASSERT_NE(frame, nullptr);
    // Naming one frame of an animation gives a still sprite; naming the animation, as the next
    // line checks, gives an animated one.
    EXPECT_FALSE(frame->IsAnimated());
    EXPECT_TRUE(layouter.GetLayoutObjectByName("glow")->IsAnimated());
    ASSERT_EQ(layouter.calls.size(), 1u);
    EXPECT_EQ(layouter.calls[0].frameName, "Reward_00/glow/none");
}

TEST_F(ZBRLayouterTest, EveryWidgetEndingOfTheNameIsDropped) {
    zbrtest::TempAppFolders::WriteDocument(
        "Twice_layout_widget.json",
        R"({"screenName": "Reward", "objects": [{"name": "bg", "type": "bo", "x": 1, "y": 2, "w": 4, "h": 4}]})");
    // Both names must come down to "Twice" before the ending is put back. Dropping a single ending
    // from the longer name would look for a file that was never written.
    for (const char* base : {"Twice_layout_widget", "Twice_layout_widget_layout_widget"}) {
        TestLayouter layouter;
        layouter.LoadLayout(base, 1);
        EXPECT_NE(layouter.GetLayoutObjectByName("bg"), nullptr) << base;
    }
}

TEST_F(ZBRLayouterTest, OwnerResultsAndLayoutObjectListsAreKeptAsGiven) {
    TestLayouter layouter;
    layouter.LoadLayout("Narrow", 1);
    ASSERT_EQ(layouter.GetLayoutObjectCount(), 1);
    ZBRBasicObject* bg = layouter.GetLayoutObjectByName("bg");
    // Removing from the layout objects leaves the display list alone.
    layouter.RemoveLayoutObject(bg);
    EXPECT_EQ(layouter.GetLayoutObjectByName("bg"), nullptr);
    EXPECT_EQ(layouter.getNumberOfChildren(), 1);
    layouter.AddLayoutObject(bg);
    // Adding the same object again is not filtered out, so one sprite counts as 2.
    layouter.AddLayoutObject(bg);
    EXPECT_EQ(layouter.GetLayoutObjectCount(), 2);
    // Capturing has to start before the log call, since the expected text is compared in full,
    // with its leading newline and without one at the end.
    testing::internal::CaptureStdout();
    layouter.LogLayoutObjects();
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "\n[ZBRLayouter] : ====== LayOut Objects =======\n[DisplayContainer] : bg\n[DisplayContainer] : "
        "bg\n[ZBRLayouter] : Layout object count : 2");
    layouter.RemoveAllLayoutObjects();
    EXPECT_EQ(layouter.GetLayoutObjectCount(), 0);
    // Clearing the layout objects does not remove or destroy the sprite in the display list.
    EXPECT_EQ(layouter.getNumberOfChildren(), 1);
}

}  // namespace
