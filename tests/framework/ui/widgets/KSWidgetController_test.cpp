// Widget controllers: attached to their view, refreshing it on every 60th
// call (a direct refresh restarts the count), typed access to the view, and
// removal from the registry leaving view and model alone.
#include "framework/ui/widgets/KSWidgetController.h"

#include "framework/ui/widgets/KSWidgetsManager.h"
#include "support/UITestScene.h"
#include "support/WidgetTestViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zbrtest::EventLog;
using zbrtest::TestModel;
using zbrtest::TestView;
using zobrin::KSWidgetController;
using zobrin::KSWidgetsManager;

class TestController : public KSWidgetController {
public:
    TestController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view, const std::string& name,
                   EventLog* log)
        : KSWidgetController(model, view, name), m_log(log) {}
    ~TestController() override { m_log->push_back("controller deleted"); }
    void OnControllerAdded() override { m_log->push_back("controller added"); }
    void OnControllerRemoved() override { m_log->push_back("controller removed"); }
    void Stop() { m_refreshCountdown = 0; }

private:
    EventLog* m_log;
};

class OtherView : public TestView {
public:
    using TestView::TestView;
};

class KSWidgetControllerTest : public zbrtest::UITestScene {
protected:
    static int Updates(const EventLog& log, const std::string& id) {
        return static_cast<int>(std::count(log.begin(), log.end(), id + " update"));
    }
};

TEST_F(KSWidgetControllerTest, RefreshesOnEverySixtiethCallAndADirectRefreshRestartsTheCount) {
    EventLog log;
    auto* view = new TestView("Inbox", &log);
    auto* model = new TestModel(&log);
    view->initWithModel(model);
    TestController controller(model, view, "InboxController", &log);
    EXPECT_EQ(view->GetController<TestController>(), &controller);

    std::vector<int> refreshes;
    for (int call = 1; call <= 200; ++call) {
        int before = Updates(log, "Inbox");
        controller.RefreshUIOnUpdate(0);
        if (call == 130) controller.RefreshUI();
        if (Updates(log, "Inbox") > before) refreshes.push_back(call);
    }
    // 60 and 120; the direct refresh at 130 moves the next to 190.
    EXPECT_EQ(refreshes, (std::vector<int>{60, 120, 130, 190}));
    EXPECT_EQ(controller.GetRefreshCountdown(), 50);
    // A countdown at 0 (only a subclass can leave it there) stops refreshing.
    controller.Stop();
    const int before = Updates(log, "Inbox");
    for (int call = 0; call < 120; ++call) controller.RefreshUIOnUpdate(0);
    EXPECT_EQ(Updates(log, "Inbox"), before);
    view->Destroy();
}

TEST_F(KSWidgetControllerTest, RefreshBuildsAFewMoreLazyChildrenThenUpdatesTheTree) {
    EventLog log;
    auto* view = new TestView("List", &log);
    auto* model = new TestModel(&log);
    for (const char* id : {"a", "b", "c"}) {
        auto* child = new TestView(id, &log);
        child->LazyInitWithModel(new TestModel(&log, std::string(id) + "-model"));
        view->AddWidget(child);
    }
    view->LazyInitWithModel(model);
    TestController controller(model, view, "ListController", &log);
    controller.RefreshUI();
    // The view and two children were built; the third waits for the next refresh.
    EXPECT_TRUE(view->GetinitLoadCompletedStatus());
    EXPECT_TRUE(view->GetWidget("a")->GetinitLoadCompletedStatus());
    EXPECT_TRUE(view->GetWidget("b")->GetinitLoadCompletedStatus());
    EXPECT_FALSE(view->GetWidget("c")->GetinitLoadCompletedStatus());
    EXPECT_EQ(Updates(log, "List"), 1);
    EXPECT_EQ(Updates(log, "c"), 0);
    controller.RefreshUI();
    EXPECT_TRUE(view->GetWidget("c")->GetinitLoadCompletedStatus());
    EXPECT_EQ(Updates(log, "c"), 1);
    view->Destroy();
}

TEST_F(KSWidgetControllerTest, GetViewTestsTheTypeExceptForTheBaseView) {
    EventLog log;
    auto* view = new TestView("Plain", &log);
    TestController controller(nullptr, view, "PlainController", &log);
    EXPECT_EQ(controller.GetView<zobrin::KSWidgetView>(), view);
    EXPECT_EQ(controller.GetView<TestView>(), view);
    EXPECT_EQ(controller.GetView<OtherView>(), nullptr);
    TestController empty(nullptr, nullptr, "Empty", &log);
    EXPECT_EQ(empty.GetView<TestView>(), nullptr);
    empty.RefreshUI();  // nothing to refresh, no crash
    view->Destroy();
}

TEST_F(KSWidgetControllerTest, RemovalFromTheRegistryLeavesViewAndModelAlone) {
    EventLog log;
    auto* view = new TestView("Shop", &log);
    auto* model = new TestModel(&log);
    view->initWithModel(model);
    auto* controller = new TestController(model, view, "ShopController", &log);
    KSWidgetsManager::GetInstance()->AddController(controller, controller->GetControllerName());
    EXPECT_EQ(KSWidgetsManager::GetController("ShopController"), controller);
    log.clear();
    KSWidgetsManager::RemoveController(controller);
    EXPECT_EQ(log, (EventLog{"controller removed", "controller deleted"}));
    EXPECT_EQ(KSWidgetsManager::GetController("ShopController"), nullptr);
    EXPECT_EQ(view->GetModel<TestModel>(), model);
    // The owner drops the view's link together with the controller.
    view->SetController(nullptr);
    view->Destroy();
    // The test view logs its own destructor before the base one unloads the model.
    EXPECT_EQ(log, (EventLog{"controller removed", "controller deleted", "Shop unload", "Shop deleted",
                             "model unloaded", "model deleted"}));
}

}  // namespace
