// The loading screen's contact-support button: only a "Button" entry named
// "ContactSupport" becomes it, and a tap opens the help desk through the
// installed game delegate with the loading screen as entry point.
#include "support/helpdesk/SupportLinkWidgetView.h"

#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/CasinoTestKit.h"
#include "support/SysPopupFixtures.h"
#include "support/helpdesk/HelpShiftManager.h"

#include <gtest/gtest.h>

namespace {

namespace control = jni::hosttest;

constexpr const char* kHelpDeskClass = "com/zobrin/zbrjavalib/KSHelpShiftManager";

class SupportLinkWidgetViewTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // The manager is initialised before any view exists, since a tap ends in a request to the
        // manager that has to reach the Java side.
        kestova::HelpShiftManager::GetInstance()->Initialize("key", "support.example", "app_1",
                                                             "https://support.example/faq?p=android");
        control::registerAnswer(kHelpDeskClass, "ShowFAQs", "(Ljava/util/HashMap;)V", jni::Value());
    }
    void TearDown() override {
        // The view goes before the base fixture is taken down. It stays null if a test ends before
        // Build has made one.
        if (view) view->Destroy();
        CasinoTest::TearDown();
    }
    // Packages a layout with one entry whose name stays "ContactSupport" while its type varies,
    // then builds the widget from it. The entry sits at 100, 100 and is 40 by 40, which is where
    // Tap touches.
    void Build(const char* type) {
        zbrtest::PackageSysPopupFixtures(
            folders, {"ContactSupport"},
            zbrtest::WidgetLayout("ContactSupportLink", {{"ContactSupport", type, 100, 100, 40, 40}}));
        view = new kestova::SupportLinkWidgetView("SupportLinkWidget");
        auto* model = new kestova::SupportLinkWidgetModel();
        // The model takes the layout name with "_layout_widget" added to the "ContactSupportLink"
        // that was packaged.
        model->AddLayout("ContactSupportLink_layout_widget", 1);
        view->initWithModel(model);
        // Cleared last, so that calls made while building do not count as the result of a tap.
        control::clearRecordedCalls();
    }
    // The result is whether the view took the start of the touch. The end is sent in either case,
    // so no touch is left open.
    bool Tap() {
        const bool taken = view->HandleTouchAtX(100, 100);
        view->HandleTouchEndAtX(100, 100);
        return taken;
    }
    kestova::SupportLinkWidgetView* view = nullptr;
};

TEST_F(SupportLinkWidgetViewTest, ATapOpensTheHelpDeskFromTheLoadingScreen) {
    Build("Button");
    EXPECT_TRUE(Tap());
    EXPECT_EQ(control::recordedCallsTo(kHelpDeskClass, "ShowFAQs").size(), 1u);
    EXPECT_EQ(kestova::HelpShiftManager::GetInstance()->GetEntryPoint(), "loading_screen");
}

// Name and position are the same as in the first test, so the refused touch and the missing Java
// call come from the type alone.
TEST_F(SupportLinkWidgetViewTest, AnEntryOfTheNameButAnotherTypeBuildsNoButton) {
    Build("Sprite");
    EXPECT_FALSE(Tap());
    EXPECT_TRUE(control::recordedCallsTo(kHelpDeskClass, "ShowFAQs").empty());
}

}  // namespace
