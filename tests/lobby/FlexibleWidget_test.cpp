// The flexible widget: rows from the "flexibleWidget" sheet (the Facebook row
// left out while logged in, rows with unsafe image names skipped and
// reported), the strips, arrows and animation from the layout, one main and
// one title image per row a strip width apart with their addresses, hidden
// arrows for a single row, paging both strips by the arrows with
// wrap-around, and the actions a tap runs.
#include "lobby/FlexibleWidget.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/ScrollerWidget.h"
#include "game/data/KSGameDataManager.h"
#include "java/JavaSideControl.h"
#include "lobby/FlexibleWidgetVO.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"

#include "support/AnalyticsTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/TestImages.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGameDataManager;
using zbrtest::TempAppFolders;
using zobrin::FlexibleWidgetContainerView;
using zobrin::FlexibleWidgetModel;
using zobrin::FlexibleWidgetVO;

// LoggedIn registers its answers under this name and FacebookLogins counts calls under it. Both
// must use the same name, or the count stays at zero whatever a tap does.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kLayout = "widgets/FlexibleWidgetTest_layout_widget";

// Builds one sheet row as JSON text. Row("SALE", "b0", "t0") carries the image name b0 again as
// "name", which is what Tags prints, and the paths /banners/b0 and /titles/t0. Values are pasted
// in unescaped, so a backslash must arrive already escaped for JSON.
std::string Row(const std::string& tag, const std::string& image, const std::string& title) {
    return "{\"tag\": \"" + tag + "\", \"largeImage\": \"" + image + "\", \"smallImage\": \"" + title +
           "\", \"name\": \"" + image + "\", \"largeImagePath\": \"/banners/" + image +
           "\", \"smallImagePath\": \"/titles/" + title + "\"}";
}

// The game data, content server address, sales, error reports and Java answers outlive a single
// test, so both SetUp and TearDown put them back. A test states its rows, login state and image
// files first and calls Build last, because what gets built depends on them.
class FlexibleWidgetTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        SetHD(false);
        jni::hosttest::resetJavaSide();
        zbrtest::ClearErrorReports();
        KSGameDataManager::GetInstance()->setCdnURL("https://cdn.example");
        kestova::KSSalesManager::Purge();
    }
    void TearDown() override {
        // Tests that only load a model leave the view null. The view is destroyed first, while the
        // game data and the registered Java answers are still in place.
        if (view) view->Destroy();
        KSGameDataManager::GetInstance()->setGameData(nullptr);
        KSGameDataManager::GetInstance()->setCdnURL("");
        kestova::KSSalesManager::Purge();
        zbrtest::ClearErrorReports();
        jni::hosttest::resetJavaSide();
        UITestScene::TearDown();
    }
    // Installs the rows as the whole game data, replacing what an earlier call set. ASSERT_NE
    // returns from this helper only, so after a parse failure the calling test goes on without its
    // sheet.
    static void Sheet(const std::vector<std::string>& rows) {
        std::string json = "{\"flexibleWidget\": [";
        // The comma goes before every row but the first, so two rows give [A,B] and an empty list
        // gives [], both valid JSON.
        for (size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + rows[i];
        json += "]}";
        // The cast gives null for a failed parse as well as for a result that is not a dictionary,
        // so the one check below covers both.
        auto* sheets = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        ASSERT_NE(sheets, nullptr);
        KSGameDataManager::GetInstance()->setGameData(sheets);
    }
    // Registers the answer to the login question and an empty login method. The login does
    // nothing, but calls to it are recorded, and FacebookLogins reads that record.
    static void LoggedIn(bool in) {
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(in));
        jni::hosttest::registerStaticMethod(kFacebookClass, "DoFBLoginWithPermissions", "()V",
                                            [](const auto&) { return jni::Value(); });
    }
    // The images of these names are already downloaded, so nothing is fetched.
    static void Downloaded(const std::vector<std::string>& names) {
        // The file name is the bare image name plus .png. Both the large and the small image names
        // of a row must be listed if its layout has both strips, or the image left out would be
        // fetched.
        for (const std::string& name : names)
            TempAppFolders::WriteDocument("Assets/" + name + ".png", zbrtest::MakePNG(60, 20));
    }
    // Flattens each row to "tag:name", for example "SALE:b", so that a single comparison checks
    // which rows were kept and in what order. The casts are unchecked and rely on the array
    // holding nothing but FlexibleWidgetVO objects.
    static std::vector<std::string> Tags(FlexibleWidgetModel* model) {
        std::vector<std::string> tags;
        for (engine::Object* row : *model->GetFlexibleWidgetData())
            tags.push_back(static_cast<FlexibleWidgetVO*>(row)->tag + ":" +
                           static_cast<FlexibleWidgetVO*>(row)->name);
        return tags;
    }
    // As the widget factory builds it, then added to a parent.
    void Build(const std::string& layout = kLayout) {
        // The order matters: the model gets its layout before the view gets the model, and
        // OnViewLoad comes last, when both are in place. Call this once a test, since TearDown
        // destroys only the view held last.
        auto* model = new FlexibleWidgetModel();
        model->AddLayout(layout, 1);
        view = new FlexibleWidgetContainerView(FlexibleWidgetContainerView::kWidgetId);
        view->initWithModel(model);
        view->OnViewLoad();
    }
    // Valid only after Build, because it goes through the view.
    FlexibleWidgetModel* Model() const { return view->GetModel<FlexibleWidgetModel>(); }
    // Counts from the reset in SetUp, so the number is the total for the whole test and not for
    // the latest tap.
    static size_t FacebookLogins() {
        return jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").size();
    }
    // Sets both flags, available and active, and files the sale under the same tag it carries.
    // Purge in SetUp and TearDown takes it away again.
    static void RunningSale(const char* tag) {
        auto* sale = new kestova::KSSalesVO();
        sale->setTag(tag);
        sale->setIsAvailable(true);
        sale->setIsActive(true);
        kestova::KSSalesManager::GetInstance()->SetTaggedSale(tag, sale);
    }

    // Null until Build runs; TearDown uses that to tell whether there is anything to destroy.
    FlexibleWidgetContainerView* view = nullptr;
};

TEST_F(FlexibleWidgetTest, RowsComeFromTheSheetWithoutTheFacebookRowsWhileLoggedIn) {
    struct Case {
        bool loggedIn;
        std::vector<std::string> expected;
    };
    // Logged in, the rows a, c and d drop out and b and e keep their order. The neighbours c and d
    // matter because a loop that removes an element and then steps on would miss the second one.
    for (const Case& c :
         {Case{true, {"SALE:b", "NONE:e"}},
          Case{false, {"FB_CONNECT:a", "SALE:b", "FB_CONNECT:c", "FB_CONNECT:d", "NONE:e"}}}) {
        SCOPED_TRACE(c.loggedIn ? "logged in" : "logged out");
        LoggedIn(c.loggedIn);
        // Two adjacent Facebook rows, too.
        Sheet({Row("FB_CONNECT", "a", "ta"), Row("SALE", "b", "tb"), Row("FB_CONNECT", "c", "tc"),
               Row("FB_CONNECT", "d", "td"), Row("NONE", "e", "te")});
        // The model reads the sheet in OnModelLoad without a view. Each case takes a new model, so
        // no rows carry over from the other login state.
        FlexibleWidgetModel model;
        model.OnModelLoad();
        EXPECT_EQ(Tags(&model), c.expected);
    }
}

// Sheet is not called here. The row list must still be an empty array and not null, so that code
// walking it needs no special case.
TEST_F(FlexibleWidgetTest, AMissingSheetGivesNoRowsAndHiddenArrows) {
    Build();
    ASSERT_NE(Model()->GetFlexibleWidgetData(), nullptr);
    EXPECT_EQ(Model()->GetFlexibleWidgetData()->count(), 0u);
    EXPECT_EQ(view->GetImageScroller()->NumberOfChildren(), 0);
    EXPECT_FALSE(view->GetLeftArrowButton()->IsVisible());
    EXPECT_EQ(view->GetRightArrowButton()->getCurrentState(), zobrin::kButtonStateDisabled);
}

// Either image column can disqualify a row. The four bad rows have a path leading upwards, an
// absolute path in the title column, an empty name and a backslash path; "good" and "fine" remain.
TEST_F(FlexibleWidgetTest, RowsWithImageNamesThatAreNotBareFileNamesAreSkippedAndReported) {
    LoggedIn(false);
    Sheet({Row("SALE", "../../shared_prefs/settings", "t1"), Row("SALE", "good", "t2"),
           Row("SALE", "bad", "/abs/title"), Row("SALE", "", "t3"), Row("SALE", "win", "..\\\\up"),
           Row("NONE", "fine", "tf")});
    FlexibleWidgetModel model;
    model.OnModelLoad();
    EXPECT_EQ(Tags(&model), (std::vector<std::string>{"SALE:good", "NONE:fine"}));
    std::vector<kestova::KSInhouseErrorTracker::Report> reports = zbrtest::QueuedErrorReports();
    // One report for each skipped row: six rows less the two kept makes four.
    ASSERT_EQ(reports.size(), 4u);
    for (const auto& report : reports) EXPECT_EQ(report.tag, "FlexibleWidget");
}

// No sheet is set, which shows that the strips, arrows and animation come from the layout alone
// and do not need rows.
TEST_F(FlexibleWidgetTest, TheLayoutBuildsTwoStripsTwoArrowsAndTheAnimation) {
    Build();
    zobrin::ScrollerWidget* title = view->GetTitleScroller();
    zobrin::ScrollerWidget* images = view->GetImageScroller();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(title->GetWidgetId(), "FlexibleWidgetTitleImageScrollerWidget");
    EXPECT_EQ(images->GetWidgetId(), "FlexibleWidgetImageScrollerWidget");
    EXPECT_EQ(view->GetWidget("FlexibleWidgetImageScrollerWidget"), images) << "the first ImageHolder only";
    EXPECT_FLOAT_EQ(title->GetOrigin().x, 100);
    EXPECT_FLOAT_EQ(title->GetOrigin().y, 240);
    EXPECT_FLOAT_EQ(view->GetTitleRect().size.width, 300);
    EXPECT_FLOAT_EQ(view->GetTitleRect().size.height, 40);
    EXPECT_FLOAT_EQ(images->GetOrigin().x, 50);
    EXPECT_FLOAT_EQ(images->GetClippingRect().size.width, 400);
    // Both strips need the same paging, endless and horizontal settings, because one arrow press
    // moves them together.
    for (zobrin::ScrollerWidget* strip : {title, images}) {
        EXPECT_EQ(strip->GetScrollerBehaviour(), zobrin::kScrollerPageScroll);
        EXPECT_TRUE(strip->getInfiniteScrollingActive());
        EXPECT_EQ(strip->getScrollerType(), zobrin::kScrollerHorizontal);
    }
    EXPECT_NE(view->GetLeftArrowButton(), nullptr);
    EXPECT_NE(view->GetRightArrowButton(), nullptr);
    // Two strips, two arrows and the animation are drawn; the other button and the label are not built.
    EXPECT_EQ(view->getNumberOfChildren(), 5);
}

// Each strip spaces its objects by its own width: 300 for the titles and 400 for the images. The
// third row therefore starts at 600 in one strip and at 800 in the other.
TEST_F(FlexibleWidgetTest, EachRowGivesAMainAndATitleImageOneStripWidthApart) {
    LoggedIn(false);
    Sheet({Row("SALE", "b0", "t0"), Row("NONE", "b1", "t1"), Row("NONE", "b2", "t2")});
    Downloaded({"b0", "b1", "b2", "t0", "t1", "t2"});
    Build();
    const auto& titles = view->GetTitleScroller()->GetScrollerObjects();
    const auto& images = view->GetImageScroller()->GetScrollerObjects();
    ASSERT_EQ(titles.size(), 3u);
    ASSERT_EQ(images.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(titles[i]->GetWidgetId(), "FlexibleWidgetTitle_" + std::to_string(i));
        EXPECT_EQ(images[i]->GetWidgetId(), "FlexibleWidget_" + std::to_string(i));
        EXPECT_FLOAT_EQ(titles[i]->GetOrigin().x, 300.0f * i);
        EXPECT_FLOAT_EQ(images[i]->GetOrigin().x, 400.0f * i);
        auto* image = static_cast<zobrin::RemoteImageWidget*>(images[i]);
        EXPECT_EQ(image->GetImageName(), "b" + std::to_string(i));
        // Shown straight away, with no download, because Downloaded wrote the file before Build.
        EXPECT_EQ(image->GetImageStatus(), zobrin::RemoteImageWidget::kImageShown);
    }
    EXPECT_EQ(view->GetLastImage(), images[2]);
    EXPECT_EQ(view->GetLastTitleImage(), titles[2]);
    EXPECT_TRUE(view->GetLeftArrowButton()->IsVisible());
}

// Starts a download worker: waits for it to end.
class FlexibleWidgetThreads : public FlexibleWidgetTest {};

// The separate fixture class gives this test its own suite name, so it can be selected or left out
// apart from the tests that start no worker.
TEST_F(FlexibleWidgetThreads, MissingImagesAreFetchedFromTheContentServer) {
    LoggedIn(false);
    // Nobody listens there: the download fails at once.
    KSGameDataManager::GetInstance()->setCdnURL("http://127.0.0.1:9");
    Sheet({Row("SALE", "b0", "t0")});
    // Listens before Build starts the download; a worker that fails at once could otherwise post
    // its notification before anyone is waiting.
    zbrtest::NotificationCatcher ended(zobrin::KSRemoteDownloader::kRemoveUnwantedObjects);
    // This layout has no title strip, so the single row needs one image and one ended notification
    // is enough to wait for.
    Build("widgets/FlexibleWidgetNoTitle_layout_widget");
    auto* image = static_cast<zobrin::RemoteImageWidget*>(view->GetImageScroller()->GetScrollerObjects()[0]);
    ASSERT_NE(image->getRemoteDownloader(), nullptr);
    // The address is the content server's, then the row's path /banners/b0, then the suffix
    // -hd.png. The suffix is there although SetUp turned HD off.
    EXPECT_EQ(image->getRemoteDownloader()->getFileURL(), "http://127.0.0.1:9/banners/b0-hd.png");
    EXPECT_EQ(view->GetTitleScroller(), nullptr);
    EXPECT_EQ(view->GetLastTitleImage(), nullptr);
    // Waiting here keeps the worker from running on into TearDown, and only after it has ended is
    // the image status final.
    EXPECT_TRUE(ended.WaitFor(1));
    EXPECT_EQ(image->GetImageStatus(), zobrin::RemoteImageWidget::kImageNone);
}

// The sheet has two rows, but the login removes the Facebook one. The arrows must go by the rows
// left after that filter, here one, and not by the size of the sheet.
TEST_F(FlexibleWidgetTest, OneRowHidesAndDisablesTheArrowsButItsImageStillActs) {
    LoggedIn(true);
    Sheet({Row("FB_CONNECT", "fb", "tfb"), Row("SALE", "b", "tb")});
    Downloaded({"b", "tb"});
    Build();
    ASSERT_EQ(Model()->GetFlexibleWidgetData()->count(), 1u);
    for (zobrin::KSButton* arrow : {view->GetLeftArrowButton(), view->GetRightArrowButton()}) {
        EXPECT_FALSE(arrow->IsVisible());
        EXPECT_EQ(arrow->getCurrentState(), zobrin::kButtonStateDisabled);
    }
    engine::hosttest::LogCapture log;
    // No sale is running after the Purge in SetUp, so the SALE row falls through to the coin cart.
    view->OnImageTapped("b");
    EXPECT_TRUE(log.contains("Purchase cart \"coin\""));
}

TEST_F(FlexibleWidgetTest, TheArrowsPageBothStripsAndWrapAround) {
    LoggedIn(false);
    Sheet({Row("NONE", "b0", "t0"), Row("NONE", "b1", "t1"), Row("NONE", "b2", "t2")});
    Downloaded({"b0", "b1", "b2", "t0", "t1", "t2"});
    Build();
    // One frame advances the tweens and then draws. Each arrow press gets 31 frames, so its page
    // turn is over before the next press or check.
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            zobrin::Tweener::UpdateTweens();
            view->Draw();
        }
    };
    {
        engine::hosttest::LogCapture log;
        view->RightArrowButtonPressed();
        EXPECT_TRUE(log.contains("Right Arrow Pressed!"));
    }
    frames(31);
    EXPECT_EQ(view->GetImageScroller()->getScrollPageIndex(), 1);
    EXPECT_EQ(view->GetTitleScroller()->getScrollPageIndex(), 1);
    // A page has arrived when its object stands at x 0 in the strip; the index alone would not
    // show that the movement ended.
    EXPECT_FLOAT_EQ(view->GetImageScroller()->GetScrollerObjects()[1]->GetOrigin().x, 0);
    // From page 1 the first press goes to page 0 and the second wraps round to page 2, the last of
    // three.
    view->LeftArrowButtonPressed();
    frames(31);
    view->LeftArrowButtonPressed();
    frames(31);
    EXPECT_EQ(view->GetImageScroller()->getScrollPageIndex(), 2) << "back from the first wraps to the last";
    EXPECT_EQ(view->GetTitleScroller()->getScrollPageIndex(), 2);
    EXPECT_FLOAT_EQ(view->GetTitleScroller()->GetScrollerObjects()[2]->GetOrigin().x, 0);
}

TEST_F(FlexibleWidgetTest, ATapOnAnImageRunsItsRowsAction) {
    LoggedIn(false);
    Sheet({Row("FB_CONNECT", "fb", "tfb"), Row("SALE", "sale", "tsale")});
    Downloaded({"fb", "tfb", "sale", "tsale"});
    Build();
    // The first main image sits at the strip's origin (50, 100) in the view.
    view->HandleTouchAtX(60, 110);
    // The point (60, 110) lies 10 units inside the strip's corner both ways, so it hits the first
    // image. The touch and its release together must run the action exactly once.
    view->HandleTouchEndAtX(60, 110);
    EXPECT_EQ(FacebookLogins(), 1u);
    // A title image acts like its main image.
    view->OnImageTapped("tfb");
    EXPECT_EQ(FacebookLogins(), 2u);
}

// Each case names the log text that must appear and the text of the next choice down, which must
// not. With both sales running only "nps" may show; with none, only the cart.
TEST_F(FlexibleWidgetTest, TheSaleActionPrefersTheNpsSaleThenTheSaleThenTheCoinCart) {
    struct Case {
        std::vector<const char*> running;
        const char* expected;
        const char* notExpected;
    };
    const Case cases[] = {
        {{"nps", "sale"}, "Showing the sale \"nps\"", "Showing the sale \"sale\""},
        {{"sale"}, "Showing the sale \"sale\"", "Purchase cart"},
        {{}, "Purchase cart \"coin\"", "Showing the sale"},
    };
    LoggedIn(false);
    Sheet({Row("SALE", "s", "ts")});
    Downloaded({"s", "ts"});
    Build("widgets/FlexibleWidgetNoTitle_layout_widget");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The view is kept across the cases, so the sales are emptied each time. This also shows
        // that the choice is made at the moment of the tap and not when the widget is built.
        kestova::KSSalesManager::Purge();
        for (const char* tag : c.running) RunningSale(tag);
        engine::hosttest::LogCapture log;
        view->PerformAction("SALE");
        EXPECT_TRUE(log.contains(c.expected));
        EXPECT_FALSE(log.contains(c.notExpected));
    }
    // A capture opened after the loop starts empty, so an action tag the widget does not know must
    // leave no log line at all. The login count covers the whole test.
    engine::hosttest::LogCapture log;
    view->PerformAction("SOMETHING");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(FacebookLogins(), 0u);
}

// A tap hands over an image name, not a row, and two rows may share one. The search must not stop
// at the first match: the login and the coin cart both have to happen.
TEST_F(FlexibleWidgetTest, RowsSharingAnImageAllActInRowOrder) {
    LoggedIn(false);
    Sheet({Row("FB_CONNECT", "shared", "t1"), Row("SALE", "shared", "t2")});
    Downloaded({"shared", "t1", "t2"});
    Build("widgets/FlexibleWidgetNoTitle_layout_widget");
    engine::hosttest::LogCapture log;
    view->OnImageTapped("shared");
    EXPECT_EQ(FacebookLogins(), 1u);
    EXPECT_TRUE(log.contains("Purchase cart \"coin\""));
    EXPECT_TRUE(log.contains("flexible widget data : "));
}

// The clipping origin takes the view's centre as it is, without the strip's own offset: both
// strips end at 300 although they start at x 50 and x 100.
TEST_F(FlexibleWidgetTest, MovingTheViewMovesTheStripsClippingOrigins) {
    Build();
    view->SetCenterX(300);
    EXPECT_FLOAT_EQ(view->GetImageScroller()->GetClippingRect().origin.x, 300);
    EXPECT_FLOAT_EQ(view->GetTitleScroller()->GetClippingRect().origin.x, 300);
    view->SetCenterY(200);
    EXPECT_FLOAT_EQ(view->GetImageScroller()->GetClippingRect().origin.y, 200);
    EXPECT_FLOAT_EQ(view->GetImageScroller()->GetClippingRect().size.width, 400) << "the size stays";
}

}  // namespace
