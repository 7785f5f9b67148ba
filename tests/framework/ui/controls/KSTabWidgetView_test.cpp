// Tab widget, tapped through engine touches: tabs numbered in the order
// added, taps reported to the target with the index, the selector centred on
// the tapped tab, repeated taps reported again, and a widget without a
// selector or without a target.
#include "framework/ui/controls/KSTabWidgetView.h"

#include "engine/String.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"

#include "support/UITestScene.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSButton;
using zobrin::KSTabWidgetView;

// Receives the tab callback in place of a real owner. It derives from engine::Object and its
// handler takes an engine::Object*, which lets the tests hand it over as target and selector.
class TabListener : public engine::Object {
public:
    void OnTab(engine::Object* value) {
        auto* text = dynamic_cast<engine::String*>(value);
        // A value that is missing or not a string is logged as "?", so a wrong callback value
        // shows up as a failed comparison and not as a null dereference.
        taps.push_back(text ? text->getString() : "?");
    }
    std::vector<std::string> taps;
};

class KSTabWidgetViewTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        SetHD(false);
        LoadSheet("TileWidgets_00");
        stage = zbrtest::WidgetStage::Start();
        tabs = new KSTabWidgetView();
        stage->Root()->AddWidget(tabs);
        stage->Root()->AddToInteractiveList(tabs);
    }
    // Undoes SetUp in reverse: the stage that holds the tab widget stops first, then the scene
    // under it goes.
    void TearDown() override {
        zbrtest::WidgetStage::Stop();
        UITestScene::TearDown();
    }
    // Tabs 40 × 20 centred on (30, 20), (90, 20), (150, 20).
    void AddTabs(int count) {
        for (int i = 0; i < count; ++i) {
            const zobrin::layoutData entry{"Button", "Tab" + std::to_string(i), 30.0f + 60 * i, 20, 80, 40};
            tabs->AddTabButton(zobrin::CreateObjectFromLayout<KSButton>(
                engine::String::create("TileWidgets_00/Tab"), entry, false));
        }
    }
    static zobrin::ZBRBasicObject* Selector() {
        return zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(
            engine::String::create("TileWidgets_00/Selecter"),
            zobrin::layoutData{"TabSelecter", "Selecter", 30, 60, 80, 40}, false);
    }
    static void Tap(float x, float y) {
        zbrtest::FingerDown(x, y);
        zbrtest::FingerUp(x, y);
    }

    zbrtest::WidgetStage* stage = nullptr;
    KSTabWidgetView* tabs = nullptr;
    // A fixture member and not a local, because the widget is given its address and the stage runs
    // until TearDown; members are destroyed after that.
    TabListener listener;
};

TEST_F(KSTabWidgetViewTest, TabsAreNumberedInOrderAndATapReportsItsIndexAndMovesTheSelector) {
    AddTabs(3);
    EXPECT_EQ(tabs->GetWidgetId(), "TabWidgetView");
    ASSERT_EQ(tabs->GetTabs().size(), 3u);
    // The index travels as text: the third tab carries the string "2", the same text OnTab later
    // logs for a tap on it.
    for (int i = 0; i < 3; ++i) {
        auto* value = dynamic_cast<engine::String*>(tabs->GetTabs()[i]->getCallbackValue());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), std::to_string(i));
    }
    zobrin::ZBRBasicObject* selector = Selector();
    tabs->AddTabSelector(selector, &listener, engine::callfuncO_selector(&TabListener::OnTab));
    EXPECT_FLOAT_EQ(selector->GetCenterX(), 30) << "no initial selection";

    // Tab 2 is centred on 30 + 60 * 2 = 150. The selector was laid out at (30, 60), so the tap has
    // to change both of its coordinates, y from 60 to 20.
    Tap(150, 20);
    EXPECT_EQ(listener.taps, (std::vector<std::string>{"2"}));
    EXPECT_FLOAT_EQ(selector->GetCenterX(), 150);
    EXPECT_FLOAT_EQ(selector->GetCenterY(), 20);
    Tap(90, 20);
    Tap(90, 20);
    EXPECT_EQ(listener.taps, (std::vector<std::string>{"2", "1", "1"}))
        << "the same tab again is reported again";
    EXPECT_FLOAT_EQ(selector->GetCenterX(), 90);
    // The last tab reaches from 130 to 170, so x 300 misses all three and the log keeps its
    // length.
    Tap(300, 20);
    EXPECT_EQ(listener.taps.size(), 3u) << "beside the tabs";
}

TEST_F(KSTabWidgetViewTest, WithoutASelectorATapOnlyCallsBack) {
    AddTabs(2);
    tabs->AddTabSelector(nullptr, &listener, engine::callfuncO_selector(&TabListener::OnTab));
    Tap(30, 20);
    EXPECT_EQ(listener.taps, (std::vector<std::string>{"0"}));
    EXPECT_EQ(tabs->GetSelector(), nullptr);
}

TEST_F(KSTabWidgetViewTest, WithoutATargetATapOnlyMovesTheSelector) {
    AddTabs(2);
    zobrin::ZBRBasicObject* selector = Selector();
    tabs->AddTabSelector(selector, nullptr, nullptr);
    Tap(90, 20);
    EXPECT_FLOAT_EQ(selector->GetCenterX(), 90);
    // A tap before any selector was given neither crashes nor calls anyone.
    auto* bare = new KSTabWidgetView();
    bare->CallBack(nullptr);
    // This widget never joined the stage, so the test disposes of it itself.
    bare->Destroy();
}

}  // namespace
