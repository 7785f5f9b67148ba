// The featured-room bubble placed by its owner: the side it points to by its
// origin, its pop-in tween, the text of each prefix with the room's name (and
// without a text or a room row), the label it builds, and its own hiding.
#include "lobby/FeaturedRoomBubbleWidgetView.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "support/FactoryTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lvb::FeaturedRoomBubbleWidgetView;

constexpr const char* kLayout = "BubbleTest_layout_widget";

// Ties the label named BubbleText in the layout to a font by its id.
constexpr const char* kFontConfig = R"({
  "labels": {"BubbleText": "bubble"},
  "fonts": [{"id": "bubble", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]
})";

// One machine row and two texts, each keyed by a prefix followed by "PrevFeaturedBubbleText". The
// first text uses {name} twice, to show that each occurrence is replaced.
constexpr const char* kSheets = R"({
  "machineInfo": [{"machineID": "LVB_HA", "mapName": "Lumbra", "machineName": "Harbour"}],
  "popupTexts": [{"textKey": "mainLobbyPrevFeaturedBubbleText", "textValue": "Play {name} now, {name}!"},
                 {"textKey": "subLobbyPrevFeaturedBubbleText", "textValue": "{name} is ready"}]
})";

class FeaturedRoomBubbleTest : public zbrtest::ProductFactoryTest {
protected:
    // The layout, font table and sheets are in place before a bubble is made, because the bubble
    // reads them to build its label.
    void SetUp() override {
        ProductFactoryTest::SetUp();
        zbrtest::Assets extra = zbrtest::WidgetLayout(
            "BubbleTest", {{"BubbleInfo", "bo", 60, 40, 120, 80}, {"BubbleText", "label", 60, 40, 120, 40}});
        extra.emplace_back("MachineInfoFontConfig.json", kFontConfig);
        zbrtest::PackageSysPopupFixtures(folders, {"BubbleInfo"}, extra);
        ServeSheets(kSheets);
        owner = new zbrtest::ProductTestView("Owner");
        Keep(owner);
    }

    // Made, loaded and placed as its owners do, with its top-left corner at x.
    FeaturedRoomBubbleWidgetView* Place(float x, const std::string& room = "LVB_HA",
                                        const std::string& prefix = "mainLobby") {
        auto* bubble = new FeaturedRoomBubbleWidgetView("FeaturedBubbleWidget", room, prefix);
        bubble->LoadLayout(kLayout, 1);
        zobrin::layoutData entry;
        entry.w = 240;
        entry.h = 160;
        // The entry gives the centre, and the bubble is drawn at half the entry's size. A width of
        // 240 is 120 on screen, so a quarter of it, 60, moves the centre far enough to leave the
        // left edge at x.
        entry.x = x + entry.w / 4;
        entry.y = 200;
        bubble->InitWithLayoutData(entry);
        // From here the owner holds the bubble; the tests drop it with RemoveWidget instead of
        // releasing it.
        owner->AddWidget(bubble);
        return bubble;
    }
    // Returns the first label among the children. The marker for a missing label differs from an
    // empty string, because an empty text is a valid result in one of the cases.
    static std::string LabelText(FeaturedRoomBubbleWidgetView* bubble) {
        for (zobrin::ZBRDrawable* child : bubble->getChildren())
            if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(child)) return label->GetText();
        return "<no label>";
    }

    zbrtest::ProductTestView* owner = nullptr;
};

TEST_F(FeaturedRoomBubbleTest, OnTheRightHandSideTheBubblePointsTheOtherWay) {
    // The change lies just above 100: an origin at 100 still points the usual way, and 101 is
    // flipped.
    struct Case {
        float x;
        bool flipped;
    } cases[] = {{0, false}, {100, false}, {101, true}, {400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        FeaturedRoomBubbleWidgetView* bubble = Place(c.x);
        // Confirms the arithmetic in Place, since a bubble at another origin would test the wrong
        // side.
        ASSERT_EQ(bubble->GetOrigin().x, c.x);
        zobrin::ZBRBasicObject* info = bubble->GetLayoutObjectByName("BubbleInfo");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->IsFlipHorizontal(), c.flipped);
        owner->RemoveWidget(bubble);
    }
}

TEST_F(FeaturedRoomBubbleTest, ItsPopInTweenRunsItsCourseWithoutChangingItsSize) {
    // Clears tweens left by earlier tests, so the updates below drive nothing but this bubble's
    // own.
    zobrin::Tweener::RemoveAllTweens();
    FeaturedRoomBubbleWidgetView* bubble = Place(20);
    EXPECT_TRUE(bubble->getTweeningWidgetScale());
    EXPECT_EQ(bubble->GetScalePoint().x, 1);
    EXPECT_EQ(bubble->GetScalePoint().y, 0);
    // The tween is watched for 29 updates, one short of its length, and the size must read 1 at
    // each of them.
    for (int frame = 0; frame < 29; ++frame) {
        zobrin::Tweener::UpdateTweens();
        EXPECT_FLOAT_EQ(bubble->GetScaleY(), 1.0f) << frame;
    }
    EXPECT_TRUE(bubble->getTweeningWidgetScale()) << "30 frames long";
    // Three more make 32 updates, past the thirtieth, so the flag must be down and the size
    // unchanged.
    for (int frame = 0; frame < 3; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_FALSE(bubble->getTweeningWidgetScale());
    EXPECT_FLOAT_EQ(bubble->GetScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(bubble->GetScaleX(), 1.0f);
}

TEST_F(FeaturedRoomBubbleTest, TheLabelShowsThePrefixesTextWithEveryNameFilledIn) {
    struct Case {
        const char* room;
        const char* prefix;
        const char* text;
    } cases[] = {
        {"LVB_HA", "mainLobby", "Play Harbour now, Harbour!"},
        {"LVB_HA", "subLobby", "Harbour is ready"},
        // No text under the key: an empty bubble.
        {"LVB_HA", "questLobby", ""},
        // No machine-info row: the text without a name.
        {"LVB_GONE", "subLobby", " is ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.prefix);
        FeaturedRoomBubbleWidgetView* bubble = Place(20, c.room, c.prefix);
        // Both the text worked out on request and the one already in the label are checked, so the
        // two cannot drift apart.
        EXPECT_EQ(bubble->GenerateBubbleText(), c.text);
        EXPECT_EQ(LabelText(bubble), c.text);
        owner->RemoveWidget(bubble);
    }
}

TEST_F(FeaturedRoomBubbleTest, ItHidesItselfOnItsFiveHundredthUpdateAndStaysHidden) {
    FeaturedRoomBubbleWidgetView* bubble = Place(20);
    bubble->ShowBubble();
    // Counting from 1 and stopping before the limit gives one update fewer than it takes to hide,
    // so the next call is the deciding one.
    for (int update = 1; update < FeaturedRoomBubbleWidgetView::kHideAfterUpdates; ++update)
        owner->UpdateWidgets();
    EXPECT_TRUE(bubble->GetVisibility());
    owner->UpdateWidgets();
    EXPECT_FALSE(bubble->GetVisibility());
    // Shown again by its owner, it is not hidden a second time.
    bubble->ShowBubble();
    for (int update = 0; update < FeaturedRoomBubbleWidgetView::kHideAfterUpdates; ++update)
        owner->UpdateWidgets();
    // A second full count has passed since it was shown again, so the hiding happens once and does
    // not repeat.
    EXPECT_TRUE(bubble->GetVisibility());
}

}  // namespace
