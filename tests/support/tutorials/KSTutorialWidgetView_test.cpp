// The tutorial page widget, built from a page layout: what each entry
// becomes (masks with their touch areas, speech label, arrows, skip and
// continue buttons, mascot, bubble), the bubble growing before the message
// and the continue button show, the arrows swinging, the mask drawing, the
// touch rules over holes and masks, and the page run through the screen
// manager's touch entry points from the first page to the completion event,
// a continue onto a page with a layout putting that page up.
#include "support/tutorials/KSTutorialWidgetView.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "support/HubTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/UITestScene.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::KSTutorialManager;
using kestova::KSTutorialWidgetModel;
using kestova::KSTutorialWidgetView;

// Masks at the left and right of the screen leave a hole in the middle.
constexpr const char* kFullPage = R"({"screenName": "TutorialScreen", "objects": [
  {"name": "LeftMask", "type": "Mask", "x": 60, "y": 160, "w": 240, "h": 640},
  {"name": "RightMask", "type": "Mask", "x": 420, "y": 160, "w": 240, "h": 640},
  {"name": "SpeechText", "type": "Label", "x": 240, "y": 260, "w": 200, "h": 40},
  {"name": "ArrowA", "type": "ArrowLeft", "x": 200, "y": 100, "w": 40, "h": 40},
  {"name": "ArrowB", "type": "ArrowRight", "x": 280, "y": 100, "w": 40, "h": 40},
  {"name": "ArrowC", "type": "ArrowFlipLeft", "x": 240, "y": 60, "w": 40, "h": 40},
  {"name": "ArrowD", "type": "Arrow", "x": 240, "y": 140, "w": 40, "h": 40},
  {"name": "SkipBtn", "type": "Button", "x": 30, "y": 300, "w": 40, "h": 40},
  {"name": "NextPulsate", "type": "Button", "x": 450, "y": 300, "w": 40, "h": 40},
  {"name": "Mascot", "type": "FlipMascot", "x": 240, "y": 200, "w": 40, "h": 40},
  {"name": "BubbleBase", "type": "FlipHorizontal", "x": 240, "y": 260, "w": 200, "h": 60},
  {"name": "TouchArea", "type": "TouchRect", "x": 240, "y": 20, "w": 40, "h": 40}
]})";
// Only masks and a skip button: no continue button, no bubble.
constexpr const char* kHolePage = R"({"screenName": "TutorialScreen", "objects": [
  {"name": "LeftMask", "type": "Mask", "x": 60, "y": 160, "w": 240, "h": 640},
  {"name": "SkipBtn", "type": "Button", "x": 30, "y": 300, "w": 40, "h": 40},
  {"name": "DisableFilterMoveTouches", "type": "Flag", "x": 0, "y": 0, "w": 0, "h": 0}
]})";
constexpr const char* kFontConfig = R"({"labels": {"SpeechText": "text"},
  "fonts": [{"id": "text", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";

class TutorialWidgetTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        namespace fs = std::filesystem;
        std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"},
                                                                {"TutorialFontConfig.json", kFontConfig}};
        for (const char* device : {"iPhone4", "iPhone5"}) {
            assets.emplace_back(std::string("FullPage_layout_") + device + ".json", kFullPage);
            assets.emplace_back(std::string("HolePage_layout_") + device + ".json", kHolePage);
        }
        for (const fs::directory_entry& entry :
             fs::directory_iterator(zbrtest::UITestScene::UIFixturesPath() + "/fonts")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            assets.emplace_back("fonts/" + entry.path().filename().string(), data.str());
        }
        folders.SetPackagedAssets(assets);
        delegate = InstallDelegate();
    }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        HubTest::TearDown();
    }
    // A view of the page as the manager builds it, not yet on the overlay.
    static KSTutorialWidgetView* Build(const std::string& layout, int bubbleFrames, float alpha = 0.8f) {
        auto* model = new KSTutorialWidgetModel();
        model->AddLayout(layout, 0);
        model->AddTweenTimer(bubbleFrames);
        model->setTutorialText("Tap the card");
        auto* view = new KSTutorialWidgetView("TutorialScreen_00", alpha);
        view->LoadFontConfig("TutorialFontConfig.json", "");
        view->initWithModel(model);
        return view;
    }
    static void Tweens(int frames) {
        for (int i = 0; i < frames; ++i) zobrin::Tweener::UpdateTweens();
    }
    static zobrin::ZBRScreenManager* Screens() { return zobrin::EngineUtils::GetInstance()->screenManager; }

    zbrtest::RecordingDelegate* delegate = nullptr;
};

TEST_F(TutorialWidgetTest, EachEntryBecomesWhatItsTypeAndNameSay) {
    KSTutorialWidgetView* view = Build("FullPage", 0);
    ASSERT_EQ(view->GetMaskRectangles().size(), 2u);
    // The box's quarter-size corner and half size, in design points.
    const engine::Rect& left = view->GetMaskRectangles()[0];
    EXPECT_FLOAT_EQ(left.origin.x, 0);
    EXPECT_FLOAT_EQ(left.origin.y, 0);
    EXPECT_FLOAT_EQ(left.size.width, 120);
    EXPECT_FLOAT_EQ(left.size.height, 320);
    EXPECT_FLOAT_EQ(view->GetMaskColor().a, 0.8f);
    ASSERT_NE(view->GetSpeechLabel(), nullptr);
    EXPECT_FALSE(view->GetSpeechLabel()->IsVisible());
    EXPECT_EQ(view->GetSpeechLabel()->GetText(), "Tap the card");
    // Left and Right swing sideways; a type with Flip and Left is a flipped vertical arrow.
    ASSERT_EQ(view->GetHorizontalArrows()->count(), 2u);
    ASSERT_EQ(view->GetVerticalArrows()->count(), 2u);
    auto* arrowA = static_cast<zobrin::ZBRBasicObject*>(view->GetHorizontalArrows()->objectAtIndex(0));
    auto* arrowB = static_cast<zobrin::ZBRBasicObject*>(view->GetHorizontalArrows()->objectAtIndex(1));
    auto* arrowC = static_cast<zobrin::ZBRBasicObject*>(view->GetVerticalArrows()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(arrowA->GetRotation(), 90);
    EXPECT_FLOAT_EQ(arrowB->GetRotation(), 270);
    EXPECT_EQ(arrowC->getName(), "ArrowC");
    ASSERT_NE(view->GetContinueButton(), nullptr);
    EXPECT_EQ(view->GetContinueButton()->getName(), "NextPulsate");
    EXPECT_FALSE(view->GetContinueButton()->IsVisible());
    ASSERT_NE(view->GetBubbleBase(), nullptr);
    auto* skip = view->GetLayoutObjectByName<zobrin::KSButton>("SkipBtn");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_FALSE(view->GetMoveFilterOff());
    view->Destroy();

    KSTutorialWidgetView* holes = Build("HolePage", 0);
    EXPECT_EQ(holes->GetContinueButton(), nullptr);
    EXPECT_EQ(holes->GetBubbleBase(), nullptr);
    EXPECT_TRUE(holes->GetMoveFilterOff());
    holes->Destroy();
}

TEST_F(TutorialWidgetTest, TheMessageAndContinueShowOnceTheBubbleHasGrown) {
    const struct {
        const char* layout;
        int frames;
        bool messageAtOnce;
    } cases[] = {{"FullPage", 0, true}, {"FullPage", 12, false}, {"HolePage", 12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.frames));
        KSTutorialWidgetView* view = Build(c.layout, c.frames);
        view->Load();
        if (view->GetContinueButton()) {
            EXPECT_EQ(view->GetContinueButton()->IsVisible(), c.messageAtOnce);
        }
        if (view->GetSpeechLabel()) {
            EXPECT_EQ(view->GetSpeechLabel()->IsVisible(), c.messageAtOnce);
        }
        if (!c.messageAtOnce) {
            Tweens(c.frames / 2);
            EXPECT_GT(view->GetBubbleBase()->GetScaleFromCenter(), 0.0f);
            EXPECT_LT(view->GetBubbleBase()->GetScaleFromCenter(), 1.0f);
            Tweens(c.frames);
            EXPECT_TRUE(view->GetContinueButton()->IsVisible());
            EXPECT_TRUE(view->GetSpeechLabel()->IsVisible());
        }
        view->UnLoad();
        view->Destroy();
    }
}

TEST_F(TutorialWidgetTest, ArrowsSwingBackAndForthWhileTheViewLives) {
    KSTutorialWidgetView* view = Build("FullPage", 0);
    auto* sideways = static_cast<zobrin::ZBRBasicObject*>(view->GetHorizontalArrows()->objectAtIndex(0));
    auto* upright = static_cast<zobrin::ZBRBasicObject*>(view->GetVerticalArrows()->objectAtIndex(1));
    const float x0 = sideways->GetX();
    const float y0 = upright->GetY();
    view->Load();
    Tweens(30);
    // One leg of 30 steps of a third: ten units, left for the sideways arrows, up for the upright ones.
    EXPECT_NEAR(sideways->GetX(), x0 - 10, 0.5f);
    EXPECT_NEAR(upright->GetY(), y0 + 10, 0.5f);
    Tweens(30);
    EXPECT_NEAR(sideways->GetX(), x0, 0.5f);
    EXPECT_NEAR(upright->GetY(), y0, 0.5f);
    Tweens(30);
    EXPECT_NEAR(sideways->GetX(), x0 - 10, 0.5f);
    view->UnLoad();
    // Unloaded: the legs are gone.
    Tweens(30);
    EXPECT_NEAR(sideways->GetX(), x0 - 10, 0.5f);
    view->Destroy();
}

TEST_F(TutorialWidgetTest, MasksTakeTouchesHolesLeaveThemAndMovesAreFiltered) {
    KSTutorialWidgetView* view = Build("FullPage", 0);
    // On a mask: taken. In the hole between them: left to the screen beneath.
    EXPECT_TRUE(view->HandleTouchAtX(30, 100));
    EXPECT_TRUE(view->HandleTouchEndAtX(30, 100));
    EXPECT_FALSE(view->HandleTouchAtX(240, 250));
    // A drag starting in the hole is taken at every move, so nothing beneath scrolls.
    EXPECT_TRUE(view->HandleTouchMoveAtX(250, 250));
    EXPECT_FALSE(view->HandleTouchEndAtX(250, 250));
    view->Destroy();

    KSTutorialWidgetView* open = Build("HolePage", 0);
    EXPECT_FALSE(open->HandleTouchAtX(300, 250));
    EXPECT_FALSE(open->HandleTouchMoveAtX(310, 250)) << "the page lets moves through";
    EXPECT_FALSE(open->HandleTouchEndAtX(310, 250));
    open->Destroy();
}

TEST_F(TutorialWidgetTest, ClearingTheColourLeavesTheMasksClear) {
    KSTutorialWidgetView* view = Build("FullPage", 0, 0.5f);
    EXPECT_FLOAT_EQ(view->GetMaskColor().a, 0.5f);
    view->ClearColor();
    EXPECT_FLOAT_EQ(view->GetMaskColor().a, 0.0f);
    view->Destroy();
}

TEST_F(TutorialWidgetTest, ThePagesRunThroughTheScreenTouchesToTheCompletionEvent) {
    std::vector<zbrtest::TutorialRow> rows(1);
    rows[0].sheetName = "lobbyPages";
    rows[0].pages = {{"FullPage", "Pick a room", "room", 0}, {"", "", "", 0}, {"FullPage", "Daub", "", 0}};
    zbrtest::InstallTutorialSheets(rows);
    KSTutorialManager* tutorials = KSTutorialManager::GetInstance();
    tutorials->StartTutorial(false, false, 0, nullptr);
    zobrin::ZBROverlayScreen* overlay = Screens()->GetOverlay();
    KSTutorialWidgetView* first = tutorials->getTutorialView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), first);
    EXPECT_TRUE(first->GetContinueButton()->IsVisible());

    // The continue button, tapped through the screen manager, moves to the
    // page without a layout: passed over, no widget until the game's own
    // tutorial point moves on.
    Screens()->HandleTouchAtX(450, 300);
    Screens()->HandleTouchEndAtX(450, 300);
    Frame();
    EXPECT_EQ(tutorials->getTutorialView(), nullptr);
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), nullptr);
    EXPECT_EQ(tutorials->getCurrentPage(), 2);
    EXPECT_TRUE(tutorials->getTutorialInProgress());
    tutorials->ProceedToNextPage();
    KSTutorialWidgetView* third = tutorials->getTutorialView();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), third);
    EXPECT_EQ(tutorials->getCurrentPage(), 3);
    // A tap in the hole reaches the screen beneath, not the page.
    Screens()->HandleTouchAtX(240, 250);
    Screens()->HandleTouchEndAtX(240, 250);
    Frame();
    EXPECT_EQ(tutorials->getTutorialView(), third);
    // Its continue ends the pages.
    Screens()->HandleTouchAtX(450, 300);
    Screens()->HandleTouchEndAtX(450, 300);
    Frame();
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_EQ(tutorials->getTutorialView(), nullptr);
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), nullptr);
    EXPECT_NE(std::find(delegate->events.begin(), delegate->events.end(), "TutorialCompleted"),
              delegate->events.end());
}

TEST_F(TutorialWidgetTest, AContinueTapPutsUpTheNextPageOnceThePageBeforeHasLeft) {
    std::vector<zbrtest::TutorialRow> rows(1);
    rows[0].sheetName = "lobbyPages";
    rows[0].pages = {{"FullPage", "One", "", 0}, {"FullPage", "Two", "", 0}};
    zbrtest::InstallTutorialSheets(rows);
    KSTutorialManager* tutorials = KSTutorialManager::GetInstance();
    tutorials->StartTutorial(false, false, 0, nullptr);
    zobrin::ZBROverlayScreen* overlay = Screens()->GetOverlay();
    KSTutorialWidgetView* first = tutorials->getTutorialView();
    ASSERT_NE(first, nullptr);
    // The first page's own button asks for the second: the first still holds
    // the overlay's name inside its touch.
    Screens()->HandleTouchAtX(450, 300);
    Screens()->HandleTouchEndAtX(450, 300);
    KSTutorialWidgetView* second = tutorials->getTutorialView();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // The game layer's frame: tweens, then the screens.
    for (int i = 0; i < 3; ++i) {
        Tweens(1);
        Frame();
    }
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), second);
    EXPECT_TRUE(second->GetContinueButton()->IsVisible()) << "loaded by the overlay";
    // And its own continue ends the pages.
    Screens()->HandleTouchAtX(450, 300);
    Screens()->HandleTouchEndAtX(450, 300);
    Frame();
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), nullptr);
    EXPECT_NE(std::find(delegate->events.begin(), delegate->events.end(), "TutorialCompleted"),
              delegate->events.end());
}

TEST_F(TutorialWidgetTest, TheSkipButtonEndsThePagesWithTheSkipEvent) {
    std::vector<zbrtest::TutorialRow> rows(2);
    rows[1].sheetName = "mapPages";
    rows[1].pages = {{"FullPage", "One", "", 0}, {"FullPage", "Two", "", 0}};
    zbrtest::InstallTutorialSheets(rows);
    KSTutorialManager* tutorials = KSTutorialManager::GetInstance();
    tutorials->StartTutorial(false, false, 1, nullptr);
    ASSERT_NE(tutorials->getTutorialView(), nullptr);
    Screens()->HandleTouchAtX(30, 300);
    Screens()->HandleTouchEndAtX(30, 300);
    Frame();
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_EQ(tutorials->getTutorialView(), nullptr);
    EXPECT_NE(std::find(delegate->events.begin(), delegate->events.end(), "TutorialCompleted01_skip"),
              delegate->events.end());
}

}  // namespace
