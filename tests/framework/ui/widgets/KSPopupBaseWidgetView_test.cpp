// The popup base widget: the model's layout and panel names split from one
// name, the close button (wide touch margins, delegate told), the one panel
// picture the model names, and the fader built only for "Fader".
#include "framework/ui/widgets/KSPopupBaseWidgetView.h"

#include "engine/LogCapture.h"
#include "framework/ui/KSScreenFader.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSPopupBaseWidgetModel.h"

#include "support/ScreenTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wistera::KSPopupBaseWidgetModel;
using wistera::KSPopupBaseWidgetView;

// The count, and not a flag, lets a test notice a press that is reported twice or not at all.
class CountingDelegate : public wistera::KSPopupBaseWidgetDelegate {
public:
    void PopupBaseWidgetClosed() override { ++closed; }
    int closed = 0;
};

TEST(KSPopupBaseWidgetModelTest, TheNameGivesTheLayoutAndThePanel) {
    // The name is split at underscores. The first piece gets "_layout_widget" appended, the second
    // is the panel, and any further piece is ignored. Without a second piece the panel name is
    // empty.
    struct Case {
        std::string name;
        std::string layout;
        std::string panel;
    } cases[] = {
        {"Shop_ShopPanel", "Shop_layout_widget", "ShopPanel"},
        {"Shop_ShopPanel_Extra", "Shop_layout_widget", "ShopPanel"},
        {"Shop", "Shop_layout_widget", ""},
        {"Shop_", "Shop_layout_widget", ""},
    };
    for (const Case& c : cases) {
        KSPopupBaseWidgetModel model(0.5f, c.name, 3);
        ASSERT_EQ(model.GetLayouts().size(), 1u) << c.name;
        EXPECT_EQ(model.GetLayouts()[0].layoutName, c.layout) << c.name;
        EXPECT_EQ(model.GetLayouts()[0].atlasCount, 3) << c.name;
        EXPECT_EQ(model.GetPanelName(), c.panel) << c.name;
        EXPECT_FLOAT_EQ(model.GetFaderAlpha(), 0.5f);
    }
}

class KSPopupBaseWidgetViewTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        // The layout has to be packaged before the view is initialised, because the view builds
        // its children from it. Two panels and two rectangles are included so that picking the
        // wrong one is noticed.
        zbrtest::PackageSysPopupFixtures(
            folders, {"CloseBtn", "MainPanel", "OtherPanel"},
            zbrtest::WidgetLayout("PopupTest", {
                                                   {"Fader", "Rect", 240, 160},
                                                   {"Shade", "Rect", 240, 160},
                                                   {"MainPanel", "Panel", 240, 160},
                                                   {"OtherPanel", "Panel", 100, 100},
                                                   {"CloseBtn", "Button", 300, 200},
                                                   {"Sparkle", "Star", 10, 10},
                                               }));
        view = new KSPopupBaseWidgetView();
        // "PopupTest" leads to the layout packaged above, "MainPanel" selects one of its two
        // panels, and 0.6 is the fader's alpha.
        view->initWithModel(new KSPopupBaseWidgetModel(0.6f, "PopupTest_MainPanel", 1));
    }
    void TearDown() override {
        // The view goes first, while the scene it was built in still exists.
        view->Destroy();
        ScreenTestScene::TearDown();
    }
    // The fader cannot be looked up by its layout name, so it is found by type among the children.
    std::vector<zobrin::KSScreenFader*> Faders() const {
        std::vector<zobrin::KSScreenFader*> faders;
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (auto* fader = dynamic_cast<zobrin::KSScreenFader*>(child)) faders.push_back(fader);
        return faders;
    }
    // The end of the touch is sent whether or not the start was taken. The result is that of the
    // start.
    bool Tap(int x, int y) {
        bool taken = view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
        return taken;
    }

    KSPopupBaseWidgetView* view = nullptr;
};

TEST_F(KSPopupBaseWidgetViewTest, BuildsTheCloseButtonTheNamedPanelAndOneFader) {
    EXPECT_EQ(view->GetWidgetId(), "PopupBaseWidget");
    ASSERT_NE(view->GetCloseButton(), nullptr);
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSButton>("CloseBtn"), view->GetCloseButton());
    EXPECT_NE(view->GetLayoutObjectByName("MainPanel"), nullptr);
    EXPECT_EQ(view->GetLayoutObjectByName("OtherPanel"), nullptr) << "only the model's panel";
    EXPECT_EQ(view->GetLayoutObjectByName("Sparkle"), nullptr);
    ASSERT_EQ(Faders().size(), 1u) << "a Rect named other than Fader gives no fader";
    EXPECT_FLOAT_EQ(Faders()[0]->getAlpha(), 0.6f);
    EXPECT_EQ(view->GetLayoutObjectByName("Fader"), nullptr) << "the fader is drawn, not handed back";
    // Fader, panel and button are drawn, in layout order.
    std::vector<zobrin::ZBRDrawable*> children = view->getChildren();
    // Of the six layout entries three are drawn: the second rectangle, the other panel and the
    // entry of type Star leave no child.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1], view->GetLayoutObjectByName("MainPanel"));
    EXPECT_EQ(children[2], view->GetCloseButton());
}

TEST_F(KSPopupBaseWidgetViewTest, TheCloseButtonTellsTheDelegateAlsoFromItsWideMargins) {
    CountingDelegate delegate;
    view->SetDelegate(&delegate);
    zobrin::KSButton* close = view->GetCloseButton();
    const float w = close->GetWidth();
    ASSERT_GT(w, 0);
    engine::hosttest::LogCapture lines;
    EXPECT_TRUE(Tap(300, 200));
    EXPECT_EQ(delegate.closed, 1);
    EXPECT_TRUE(lines.contains("Widget Close Button Pressed"));
    // A full width beyond the picture's edge still counts; further out does not.
    EXPECT_TRUE(Tap(static_cast<int>(300 + w / 2 + w - 1), 200));
    EXPECT_EQ(delegate.closed, 2);
    Tap(static_cast<int>(300 + w / 2 + w + 3), 200);
    EXPECT_EQ(delegate.closed, 2);
}

TEST_F(KSPopupBaseWidgetViewTest, WithoutADelegateThePressIsOnlyLogged) {
    engine::hosttest::LogCapture lines;
    // No delegate has been set, so the handler must do without one, and it must not depend on the
    // button passed in either.
    view->CloseButtonClicked(nullptr);
    EXPECT_TRUE(lines.contains("Widget Close Button Pressed"));
}

}  // namespace
