// The app inbox widget: its objects from the layout, the arrows paging through
// the messages with the texts following (swipes change neither), the link and
// a message's image marking that message read and closing, an inbox without
// messages or without its holder, the labels' fonts with and without a font
// configuration, and which image paths of the marketing service are shown.
#include "support/appinbox/AppInboxWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "java/JavaSideControl.h"
#include "support/AppInboxTestKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"
#include "support/appinbox/AppInboxPopup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kestova::AppInboxWidgetView;
using zbrtest::TempAppFolders;
namespace fs = std::filesystem;

// Works on the widget inside a really opened popup, so presses and touches take the popup's own
// route to closing.
class AppInboxWidgetViewTest : public zbrtest::AppInboxTest {
protected:
    // Opened with `count` messages and run until the messages are laid out.
    void Shown(int count) {
        Messages(count);
        Open();
        // The messages are read only after the 30-frame tween-in, so 40 frames leave room for the
        // reading and the layout.
        Steps(40);
        ASSERT_TRUE(popup->GetMessagesLoaded());
    }
    // Gives null past the last page or for a page of another type, so a test can ask for a page
    // that may not exist. The index must not be negative.
    zobrin::RemoteImageWidget* Page(int i) const {
        const auto& pages = View()->GetScroller()->GetScrollerObjects();
        return i < static_cast<int>(pages.size()) ? dynamic_cast<zobrin::RemoteImageWidget*>(pages[i])
                                                  : nullptr;
    }
    // The text stands in for a missing label or text node, so a failed comparison prints a reason
    // rather than crashing.
    static std::string FontOf(zobrin::KSBMFontLabel* label) {
        return label && label->getLabel() ? label->getLabel()->getFntFile() : "<no text node>";
    }
};

TEST_F(AppInboxWidgetViewTest, TheLayoutBuildsTheButtonsTheLabelsAndTheImageScroller) {
    Shown(2);
    AppInboxWidgetView* view = View();
    for (zobrin::KSButton* button :
         {view->GetCloseButton(), view->GetLeftArrow(), view->GetRightArrow(), view->GetLinkButton()})
        EXPECT_NE(button, nullptr);
    // The holder's place in the fixture layout; the scroller is expected at the same x further
    // down.
    EXPECT_FLOAT_EQ(view->GetHolderOrigin().x, 140);
    EXPECT_FLOAT_EQ(view->GetHolderOrigin().y, 130);
    EXPECT_FLOAT_EQ(view->GetImageRect().size.width, 200);
    EXPECT_FLOAT_EQ(view->GetImageRect().size.height, 100);
    zobrin::ScrollerWidget* scroller = view->GetScroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->GetWidgetId(), "AppInboxMsgScrollerWidget");
    EXPECT_EQ(scroller->GetScrollerBehaviour(), zobrin::kScrollerPageScroll);
    EXPECT_TRUE(scroller->getInfiniteScrollingActive());
    EXPECT_FLOAT_EQ(scroller->GetOrigin().x, 140);
    ASSERT_NE(Page(1), nullptr);
    EXPECT_EQ(Page(1)->GetWidgetId(), "ImageWidget_1");
    EXPECT_EQ(Page(1)->GetImageName(), "m1");
    // A page's origin counts from the scroller, not from the screen: page 1 lies at 1 × 200 = 200,
    // although the scroller itself starts at 140.
    EXPECT_FLOAT_EQ(Page(1)->GetOrigin().x, 200) << "one image width along";
    EXPECT_EQ(Page(0)->GetImageStatus(), zobrin::RemoteImageWidget::kImageShown);
    EXPECT_NE(Page(0)->GetImageObject(), nullptr) << "the image file of the documents folder shows";
    // The close button's touch reaches as far again as the button around it.
    EXPECT_FLOAT_EQ(view->GetCloseButton()->GetTouchExtraOffsetX(), view->GetCloseButton()->GetWidth());
}

// The page index decides which message is read: after one step to the right, a tap must mark m1
// and leave m0 unread.
TEST_F(AppInboxWidgetViewTest, TheArrowsPageAndTheLinkReadsTheMessageShown) {
    Shown(3);
    AppInboxWidgetView* view = View();
    view->RightArrowButtonPressed(nullptr);
    // Gives the page scroll time to end before the index and the texts are checked.
    Steps(35);
    EXPECT_EQ(view->GetCurrentPageIndex(), 1);
    EXPECT_EQ(Title(), "Title 1");
    EXPECT_EQ(Subtitle(), "Subtitle 1");
    view->OnMessageTapped(nullptr);
    EXPECT_EQ(jni::hosttest::inboxReads(), std::vector<std::string>{"m1"});
    Steps(2);
    EXPECT_FALSE(IsOpen(popup)) << "reading a message closes the inbox";
    EXPECT_TRUE(jni::hosttest::inboxMessages()[1].isRead);
    EXPECT_FALSE(jni::hosttest::inboxMessages()[0].isRead);
}

// From page 0 of 3 the left arrow wraps to index 2. The swipe then starts from that page, so a
// page turned by it in either direction would show as another index.
TEST_F(AppInboxWidgetViewTest, TheLeftArrowGoesRoundToTheLastMessageAndSwipesPageNothing) {
    Shown(3);
    AppInboxWidgetView* view = View();
    view->LeftArrowButtonPressed(nullptr);
    Steps(35);
    EXPECT_EQ(view->GetCurrentPageIndex(), 2);
    EXPECT_EQ(Title(), "Title 2");
    // A swipe across the images, let go beside them: the page and the texts stay.
    const int y = kPageY + kPageHeight / 2;
    popup->HandleTouchAtX(kPageX + 180, y);
    // Moves 10 points a frame, from 170 points inside the page to 30 points left of it. With the
    // press at 180 and the release at -40 the finger travels 220 points, more than the 200 of a
    // page, so the distance alone would be enough to turn one.
    for (int x = kPageX + 170; x > kPageX - 40; x -= 10) {
        popup->HandleTouchMoveAtX(x, y);
        Step();
    }
    popup->HandleTouchEndAtX(kPageX - 40, y);
    Steps(35);
    EXPECT_EQ(view->GetCurrentPageIndex(), 2);
    EXPECT_EQ(view->GetScroller()->getScrollPageIndex(), 2);
    EXPECT_EQ(Title(), "Title 2");
    // A drag taken for a tap would have read the message and closed the popup.
    EXPECT_TRUE(IsOpen(popup));
}

TEST_F(AppInboxWidgetViewTest, ATapOnTheImageReadsThatMessage) {
    Shown(2);
    // The middle of the page, sent as a touch rather than by calling the handler, so the way from
    // the popup through the scroller to the image is covered too.
    TapAt(kPageX + kPageWidth / 2, kPageY + kPageHeight / 2);
    EXPECT_EQ(jni::hosttest::inboxReads(), std::vector<std::string>{"m0"});
    Steps(2);
    EXPECT_FALSE(IsOpen(popup));
}

// With no messages there is no page to move to and none to mark read, so the handlers must return
// without touching the popup. Only the close button still works.
TEST_F(AppInboxWidgetViewTest, WithoutMessagesTheLinkAndArrowsDoNothingAndTheCloseButtonCloses) {
    Shown(0);
    AppInboxWidgetView* view = View();
    EXPECT_EQ(view->GetScroller()->NumberOfChildren(), 0);
    view->RightArrowButtonPressed(nullptr);
    view->LeftArrowButtonPressed(nullptr);
    view->OnMessageTapped(nullptr);
    // Time enough for a close to finish, so a popup that had wrongly begun to leave would be gone
    // by the next check.
    Steps(35);
    EXPECT_TRUE(IsOpen(popup)) << "the link does not close an empty inbox";
    EXPECT_EQ(Title(), "");
    EXPECT_TRUE(jni::hosttest::inboxReads().empty());
    view->CloseButtonPressed(nullptr);
    Steps(2);
    EXPECT_FALSE(IsOpen(popup));
}

// The scroller is built from the holder entry, so leaving that out leaves no scroller, and the
// missing subtitle entry leaves a null label. The title and the link must work without either.
TEST_F(AppInboxWidgetViewTest, ALayoutWithoutItsHolderOrLabelsStillPagesTheTexts) {
    std::vector<zbrtest::LayoutEntry> entries;
    for (const zbrtest::LayoutEntry& entry : InboxEntries())
        if (entry.name != "Holder" && entry.name != "Subtitlebox") entries.push_back(entry);
    // Packaged before the popup opens, since the layout is read on opening.
    PackageInbox(entries, false);
    Shown(2);
    EXPECT_EQ(View()->GetScroller(), nullptr);
    EXPECT_EQ(View()->GetSubtitleLabel(), nullptr);
    EXPECT_EQ(Title(), "Title 0");
    View()->RightArrowButtonPressed(nullptr);  // no scroller: the page stays
    View()->OnMessageTapped(nullptr);
    // The page index stayed at 0 despite the arrow, so the link reads the first message.
    EXPECT_EQ(jni::hosttest::inboxReads(), std::vector<std::string>{"m0"});
}

// The order of choice is the font configuration, then the process-wide name. The last case sets
// both and expects the configured font.
TEST_F(AppInboxWidgetViewTest, LabelsTakeTheConfiguredFontElseTheProcessWideOne) {
    const struct {
        const char* label;
        bool fontConfig;
        const char* processFont;
        const char* expected;
    } cases[] = {
        {"opened through the marketing service", false, "Montserrat_Regular_52", "Montserrat_Regular_52"},
        {"after the product's factory", false, "IBMPlexSansBold_70", "IBMPlexSansBold_70"},
        {"with a font configuration", true, "IBMPlexSansBold_70", "fonts/TestFont"},
    };
    // The name is static and outlives the test, so it is put back at the end for the tests that
    // follow.
    const std::string saved = AppInboxWidgetView::appInboxWidgetViewFontName;
    EXPECT_EQ(saved, "Montserrat_Regular_52") << "the font at start";
    for (const auto& c : cases) {
        Dismiss();
        PackageInbox(InboxEntries(), c.fontConfig);
        // Must be set before opening, because the labels take their font when they are built.
        AppInboxWidgetView::appInboxWidgetViewFontName = c.processFont;
        Shown(1);
        // A search within the name, since the label's font file may carry a folder or an ending
        // around the expected part.
        EXPECT_NE(FontOf(View()->GetTitleLabel()).find(c.expected), std::string::npos)
            << c.label << ": " << FontOf(View()->GetTitleLabel());
        EXPECT_NE(FontOf(View()->GetSubtitleLabel()).find(c.expected), std::string::npos) << c.label;
        // The scales of 0.7 and 0.6 are checked only for the process-wide font; a configured font
        // is not held to them.
        if (!c.fontConfig) {
            EXPECT_FLOAT_EQ(View()->GetTitleLabel()->GetScaleFromCenter(), 0.7f) << c.label;
            EXPECT_FLOAT_EQ(View()->GetSubtitleLabel()->GetScaleFromCenter(), 0.6f) << c.label;
        }
        EXPECT_EQ(Title(), "Title 0") << c.label;
    }
    AppInboxWidgetView::appInboxWidgetViewFontName = saved;
}

// Checks the path rule by itself first, then its effect on a message whose image the rule turns
// down.
TEST_F(AppInboxWidgetViewTest, OnlyImagesInTheAppsFilesOrCacheFolderAreShown) {
    const std::string documents = TempAppFolders::DocumentsPath();
    const std::string cache = TempAppFolders::Root() + "/cache";
    const std::string scratch = TempAppFolders::ScratchPath();
    fs::create_directories(cache);
    fs::create_directories(scratch);
    const std::string image = zbrtest::MakePNG(40, 20);
    // The same image bytes go to all three places, so only the location can make the difference.
    auto write = [&image](const std::string& path) { std::ofstream(path, std::ios::binary) << image; };
    write(documents + "/own.png");
    write(cache + "/cached.png");
    write(scratch + "/elsewhere.png");
    fs::create_directories(documents + "/links");
    // The link's own path lies in the documents folder and its target in the scratch folder, so
    // the path text alone cannot decide; the link has to be followed. The path with ".." likewise
    // begins with the documents folder and ends outside it.
    ASSERT_EQ(symlink((scratch + "/elsewhere.png").c_str(), (documents + "/links/out.png").c_str()), 0);
    const struct {
        const char* label;
        std::string path;
        bool shown;
    } cases[] = {
        {"in the documents folder", documents + "/own.png", true},
        {"in the cache folder", cache + "/cached.png", true},
        {"elsewhere on the device", scratch + "/elsewhere.png", false},
        {"climbing out of the documents folder", documents + "/../Scratch/elsewhere.png", false},
        {"a link out of the documents folder", documents + "/links/out.png", false},
        {"relative", "own.png", false},
        {"missing", documents + "/none.png", false},
        {"empty", "", false},
        {"a folder beside the cache folder", TempAppFolders::Root() + "/cacheX/cached.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AppInboxWidgetView::IsOwnImagePath(c.path), c.shown) << c.label;

    // A message whose image lies elsewhere keeps its page and texts, without the image.
    jni::hosttest::setInboxMessages({{"near", "Near", "n", documents + "/own.png", false},
                                     {"far", "Far", "f", scratch + "/elsewhere.png", false}});
    Open();
    Steps(40);
    ASSERT_EQ(View()->GetScroller()->NumberOfChildren(), 2);
    EXPECT_NE(Page(0)->GetImageObject(), nullptr);
    // The page is still there, so the page count and the texts stay in step with the messages;
    // only its image object is null.
    EXPECT_EQ(Page(1)->GetImageObject(), nullptr);
    View()->RightArrowButtonPressed(nullptr);
    // No frame runs between the press and this check: the texts change with the press itself, not
    // when the scroll ends.
    EXPECT_EQ(Title(), "Far");
    // The cache folder was made by this test, so it is removed with its image.
    fs::remove_all(cache);
}

}  // namespace
