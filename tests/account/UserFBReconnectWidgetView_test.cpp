// The Facebook reconnect choice: each tap on its two buttons reaches the
// delegate (a second connect tap asks again), and only "Button" entries of
// the two names become buttons.
#include "account/UserFBReconnectWidgetView.h"

#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingReconnectDelegate : public kestova::UserFBReConnectViewDelegate {
public:
    void NotifyFbReconnectAgree() override { calls.push_back("agree"); }
    void NotifyFbReconnectCancel() override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

class UserFBReconnectWidgetViewTest : public zbrtest::HubTest {
protected:
    void TearDown() override {
        if (view) view->Destroy();
        HubTest::TearDown();
    }
    void Build(const char* connectType) {
        zbrtest::PackageSysPopupFixtures(
            folders, {"FacebookConnect", "CloseBtn"},
            zbrtest::WidgetLayout("FBReconnectScreen", {{"FacebookConnect", connectType, 100, 100, 40, 40},
                                                        {"CloseBtn", "Button", 200, 100, 40, 40}}));
        view = new kestova::UserFBReconnectWidgetView("FBReconnectWidget", &reconnect);
        auto* model = new kestova::UserFBReconnectWidgetModel();
        model->AddLayout("FBReconnectScreen_layout_widget", 1);
        view->initWithModel(model);
    }
    void Tap(int x, int y) {
        view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
    }
    RecordingReconnectDelegate reconnect;
    kestova::UserFBReconnectWidgetView* view = nullptr;
};

TEST_F(UserFBReconnectWidgetViewTest, EveryTapReachesTheDelegate) {
    Build("Button");
    EXPECT_EQ(view->GetReconnectDelegate(), &reconnect);
    Tap(100, 100);
    Tap(100, 100);
    Tap(200, 100);
    EXPECT_EQ(reconnect.calls, (std::vector<std::string>{"agree", "agree", "cancel"}));
    // The buttons belong to the display list, not to the layouter.
    EXPECT_EQ(view->GetLayoutObjectByName("FacebookConnect"), nullptr);
}

TEST_F(UserFBReconnectWidgetViewTest, AnEntryOfTheNameButAnotherTypeIsNoButton) {
    Build("Sprite");
    Tap(100, 100);
    Tap(200, 100);
    EXPECT_EQ(reconnect.calls, std::vector<std::string>{"cancel"});
}

}  // namespace
