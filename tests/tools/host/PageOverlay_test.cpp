// The host's pictures with the web view's page over them: when the browser
// shows the page, a picture of the window holds the browser's pixels at the
// view's place (full width, at the bottom, raised by the screen height
// offset CreateView gave) and the frame's own pixels elsewhere; a hidden
// view, or the C++ page, adds nothing.
#include "host/PageOverlay.h"

#include "gl/GLRecorder.h"
#include "java/JavaSideControl.h"
#include "java/Jni.h"
#include "support/BrowserPageKit.h"
#include "support/LocalGameServer.h"
#include "support/WebGameScreenCalls.h"
#include "webview/WebGameScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;
constexpr int kViewHeight = 150;
constexpr int kOffset = 20;

// The picture's pixel (x, y) counted from the window's top left, RGB.
std::vector<unsigned char> FromTop(const snapshot::Picture& picture, int x, int y) {
    const unsigned char* p = picture.At(x, picture.height - 1 - y);
    return p ? std::vector<unsigned char>{p[0], p[1], p[2]} : std::vector<unsigned char>{};
}

const std::vector<unsigned char> kBlack{0, 0, 0};
const std::vector<unsigned char> kPage{255, 0, 255};

class PageOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning());
        jni::hosttest::resetJavaSide();
        webview::installWebGameScreen(webview::NativeEntryPoints());
        gl::hosttest::ResetContext();
        gl::hosttest::BeginFrame();  // an empty frame: the window is black
        snapshot::SetOverlaySource([] { return snapshot::WebViewOverlays(kWindowHeight); });
    }
    void TearDown() override {
        snapshot::SetOverlaySource(nullptr);
        webview::WebGamePage::get().flush();
        zbrtest::UseStandInPageAgain();
        jni::hosttest::resetJavaSide();
    }
    // The page painted one colour edge to edge, so every pixel of its place shows it.
    void ShowPaintedPage() {
        ASSERT_TRUE(zbrtest::UseBrowserPage(server));
        zbrtest::WebViewShape shape;
        shape.width = kWindowWidth;
        shape.height = kViewHeight;
        shape.heightOffset = kOffset;
        zbrtest::CreateWebView(server.BaseURL() + "/webgames/bingo/index.html", shape);
        std::string error;
        webview::evaluateInPage(
            "(document.documentElement.innerHTML = '<body style=\"margin:0;background:#f0f\"></body>', 1)",
            &error);
        ASSERT_EQ(error, "") << error;
    }
    snapshot::Picture Take(size_t* overlaid) {
        return snapshot::PictureOfFrame(kWindowWidth, kWindowHeight, snapshot::Sampling::Nearest, overlaid);
    }

    zbrtest::LocalGameServer server;
};

TEST_F(PageOverlay, AShownViewsPageLiesAtTheViewsPlace) {
    ShowPaintedPage();
    size_t overlaid = 0;
    const snapshot::Picture picture = Take(&overlaid);
    EXPECT_EQ(overlaid, 1u);
    const int top = kWindowHeight - kOffset - kViewHeight;
    const struct {
        const char* where;
        int x, y;
        std::vector<unsigned char> colour;
    } cases[] = {
        {"the view's top left", 0, top, kPage},
        {"the view's bottom right", kWindowWidth - 1, top + kViewHeight - 1, kPage},
        {"the view's middle", kWindowWidth / 2, top + kViewHeight / 2, kPage},
        {"the HUD's place above it", kWindowWidth / 2, top - 1, kBlack},
        {"the window's top", 0, 0, kBlack},
        {"the margin below it", kWindowWidth / 2, top + kViewHeight, kBlack},
        {"the window's bottom", kWindowWidth - 1, kWindowHeight - 1, kBlack},
    };
    for (const auto& c : cases) EXPECT_EQ(FromTop(picture, c.x, c.y), c.colour) << c.where;
}

TEST_F(PageOverlay, AHiddenViewOrTheCPlusPlusPageAddsNothing) {
    ShowPaintedPage();
    zbrtest::CallWebGameScreen("HideView", "()V", {});
    size_t overlaid = 1;
    snapshot::Picture picture = Take(&overlaid);
    EXPECT_EQ(overlaid, 0u) << "hidden";
    EXPECT_EQ(FromTop(picture, kWindowWidth / 2, kWindowHeight / 2), kBlack);
    zbrtest::CallWebGameScreen("ShowView", "()V", {});
    EXPECT_EQ(FromTop(Take(&overlaid), kWindowWidth / 2, kWindowHeight / 2), kPage) << "shown again";
    zbrtest::UseStandInPageAgain();
    picture = Take(&overlaid);
    EXPECT_EQ(overlaid, 0u) << "the C++ page draws nothing";
    EXPECT_EQ(FromTop(picture, kWindowWidth / 2, kWindowHeight / 2), kBlack);
}

}  // namespace
