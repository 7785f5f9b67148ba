// The hourly bonus's count-down view: the time texts, the layout objects by ad
// option and mode, the count-down's end (with or without a label) and the
// watch-ad button.
#include "rewards/hourly/HBTimerView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRLabelBase.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "rewards/hourly/HBTimerModel.h"
#include "support/HourlyBonusTestKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::HBTimerModel;
using zobrin::HBTimerView;

// Runs an HBTimerView against a recording delegate while the tests hold the server time. Fixture
// tests call Build, which sets the mode and gives the view its model, then move the time and call
// SetTimer or UpdateTime. What comes out is read from the label's text, the visibility of the
// layout objects and the order of the entries in delegate.calls. Derived fixtures swap the game's
// widget factory and the packaged layout, so the same view is also run with a label made by the
// game and with no label.
constexpr int64_t kNow = 1'700'000'000;

class RecordingTimerDelegate : public zobrin::HBTimerViewDelegate {
public:
    void OnTimerFinish() override { calls.push_back("finish"); }
    void WatchAD() override { calls.push_back("watch ad"); }
    void SwitchView() override { calls.push_back("switch"); }
    std::vector<std::string> calls;
};

// The two hooks, NewDelegate and Package, are called from SetUp and not from a constructor, where
// a derived fixture's overrides would not be reached. The delegate goes in before the layouts are
// packaged, and both are in place before a test calls Build.
class HBTimerViewTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate(NewDelegate());
        Package();
    }
    virtual zbrtest::RecordingDelegate* NewDelegate() { return nullptr; }
    virtual void Package() { zbrtest::PackageHourlyBonus(folders); }
    void TearDown() override {
        // A test that has destroyed its view sets the pointer to null, so this does not destroy it
        // twice.
        if (view) view->Destroy();
        HubTest::TearDown();
    }
    HBTimerView* Build(int64_t endTime, bool adAvailable, bool mode = false) {
        view = new HBTimerView("WatchADView", &delegate);
        // The mode has to be set before initWithModel: the visibility tests look at the objects
        // straight after Build, and with an ad available the count-down objects differ by mode.
        view->setWatchAdWithTimerEnabledTimerView(mode);
        auto* model = new HBTimerModel(endTime, adAvailable);
        model->AddLayout("HourlyBonusWidget_layout_widget", 1);
        view->initWithModel(model);
        return view;
    }
    // "(none)" keeps a view without a label apart from one whose label is empty.
    std::string Text() const { return view->GetTimerLabel() ? view->GetTimerLabel()->GetText() : "(none)"; }
    // A null object, or one that is not a ZBRBasicObject, counts as not shown. A false result
    // therefore does not prove that the object exists, so the tests check the pointers first.
    static bool Shown(zobrin::ZBRDrawable* object) {
        auto* sprite = dynamic_cast<zobrin::ZBRBasicObject*>(object);
        return sprite && sprite->IsVisible();
    }

    RecordingTimerDelegate delegate;
    HBTimerView* view = nullptr;
};

// A timer widget of the game's own: a widget that takes texts.
class TextWidget : public zobrin::KSWidgetHolder, public zobrin::ZBRLabelBase {
public:
    TextWidget() : KSWidgetHolder("TimerWidget") {}
    void SetText(const std::string& value) override { text = value; }
    std::string GetText() override { return text; }
    std::string text;
};

class TimerWidgetDelegate : public zbrtest::RecordingDelegate {
public:
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override {
        // Just this one name is answered here; other widgets still come from the base delegate.
        if (name != "TimerWidget") return RecordingDelegate::CreateWidgetView(name);
        made = new TextWidget();
        made->initWithModel(nullptr);
        return made;
    }
    TextWidget* made = nullptr;
};

// A timer widget of the game's own that takes no texts: the view has no label.
class PlainWidgetDelegate : public zbrtest::RecordingDelegate {
public:
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override {
        if (name != "TimerWidget") return RecordingDelegate::CreateWidgetView(name);
        made = new zobrin::KSWidgetHolder("TimerWidget");
        made->initWithModel(nullptr);
        return made;
    }
    zobrin::KSWidgetHolder* made = nullptr;
};

TEST(HBTimerViewText, TimesBelowADayAreClockTextsAndLongerOnesCountDays) {
    // 3725 is 1 * 3600 + 2 * 60 + 5, so "01:02:05". From 86400 on, whole days are counted and the
    // rest is dropped: 172799 is a second short of two days and stays "1 DAY", while 200000 is two
    // days and 27200 seconds and reads "2 DAYS". Zero and negative times both give "00:00:00".
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {3725, "01:02:05"},  {59, "00:00:59"},    {1, "00:00:01"},  {600, "00:10:00"},
        {36610, "10:10:10"}, {86399, "23:59:59"}, {86400, "1 DAY"}, {172799, "1 DAY"},
        {172800, "2 DAYS"},  {200000, "2 DAYS"},  {0, "00:00:00"},  {-5, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HBTimerView::FormatTimeForDisplay(c.seconds, "dayswithminutes"), c.text) << c.seconds;
        // The format name changes nothing.
        EXPECT_EQ(HBTimerView::FormatTimeForDisplay(c.seconds, "other"), c.text) << c.seconds;
    }
    const struct {
        int64_t value;
        const char* text;
    } padded[] = {{0, "00"}, {9, "09"}, {10, "10"}, {59, "59"}};
    for (const auto& c : padded) EXPECT_EQ(HBTimerView::AppendTimeWithZero(c.value), c.text) << c.value;
}

TEST_F(HBTimerViewTest, TheAdOptionPicksTheVideoObjectsOrTheCountDownAndTheModeKeepsTheCountDown) {
    // The rows amount to three rules: the video objects follow the ad option, the close object is
    // its opposite, and the count-down objects show when there is no ad or the mode is on.
    const struct {
        bool ad;
        bool mode;
        bool video;      // icon and button
        bool countDown;  // label, clock and timer base
        bool close;
    } cases[] = {
        {false, false, false, true, true},
        {true, false, true, false, false},
        // The mode leaves the count-down objects as the layout made them.
        {true, true, true, true, false},
        {false, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ad) + std::to_string(c.mode));
        Build(kNow + 100, c.ad, c.mode);
        ASSERT_NE(view->GetVideoIcon(), nullptr);
        ASSERT_NE(view->GetVideoButton(), nullptr);
        ASSERT_NE(view->GetCloseObject(), nullptr);
        ASSERT_NE(view->GetTimerLabel(), nullptr);
        ASSERT_NE(view->GetClock(), nullptr);
        ASSERT_NE(view->GetTimerBase(), nullptr);
        // No count-down has run yet, so this is the text from before the first SetTimer.
        EXPECT_EQ(Text(), "0");
        EXPECT_EQ(Shown(view->GetVideoIcon()), c.video);
        EXPECT_EQ(view->GetVideoButton()->IsVisible(), c.video);
        EXPECT_EQ(Shown(view->GetCloseObject()), c.close);
        EXPECT_EQ(Shown(view->GetTimerLabelDrawable()), c.countDown);
        EXPECT_EQ(Shown(view->GetClock()), c.countDown);
        EXPECT_EQ(Shown(view->GetTimerBase()), c.countDown);
        // Entries the view does not know build nothing.
        EXPECT_EQ(view->GetLayoutObjectByName("Ribbon"), nullptr);
        EXPECT_EQ(view->GetLayoutObjectByName("CollectButton"), nullptr);

        // Switching flips the same objects and stores the option.
        view->SwitchTimerView(!c.ad);
        EXPECT_EQ(view->GetTimerModel()->getIsAdAvailable(), !c.ad);
        EXPECT_EQ(Shown(view->GetVideoIcon()), !c.ad);
        EXPECT_EQ(view->GetVideoButton()->IsVisible(), !c.ad);
        EXPECT_EQ(Shown(view->GetCloseObject()), c.ad);
        // The option is now !c.ad, so "no ad or the mode" turns into c.ad or c.mode.
        EXPECT_EQ(Shown(view->GetTimerLabelDrawable()), c.mode || c.ad);
        EXPECT_EQ(Shown(view->GetClock()), c.mode || c.ad);
        // Build overwrites the pointer on the next round, so this row's view has to go here; the
        // null keeps TearDown off the last one.
        view->Destroy();
        view = nullptr;
    }
}

TEST_F(HBTimerViewTest, TheCountDownEndsOnlyOnceTheEndTimeHasPassed) {
    Build(kNow, false);
    // Equal to the server time: not yet passed, and the label keeps its text.
    zbrtest::HoldServerTime(kNow);
    view->SetTimer();
    EXPECT_EQ(Text(), "0");
    // With no time left but the end not yet passed, one "switch" is heard and no "finish".
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"switch"});

    delegate.calls.clear();
    zbrtest::HoldServerTime(kNow - 3725);
    view->SetTimer();
    EXPECT_EQ(Text(), "01:02:05");
    // With time left and a label to write, "switch" is heard twice in a single SetTimer. The list
    // was cleared before, so both belong to this call.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"switch", "switch"}));

    // One second past: the delegate hears the finish, the text stays.
    delegate.calls.clear();
    zbrtest::HoldServerTime(kNow + 1);
    view->SetTimer();
    EXPECT_EQ(Text(), "01:02:05");
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"finish"});
    // A quiet look tells no one.
    delegate.calls.clear();
    // The end time is still one second past here, so a silent result comes from the true argument
    // and not from time being left.
    EXPECT_EQ(view->UpdateTime(true), 0);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(HBTimerViewTest, LoadingAndRefreshingTakeTheManagersEndTime) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    users->setHBEndTime(kNow + 60);
    // The model starts with an end time of 0, so the kNow + 60 found after loading can only be the
    // manager's.
    Build(0, false);
    zbrtest::HoldServerTime(kNow);
    view->OnViewLoad();
    EXPECT_EQ(view->GetTimerModel()->getEndTime(), kNow + 60);
    EXPECT_EQ(view->GetTimerModel()->getLoadedTime(), kNow);
    users->setHBEndTime(kNow + 90);
    view->RefreshHBTime();
    view->SetTimer();
    // The server time is still kNow, so 90 seconds are left; the end time taken at loading would
    // have given "00:01:00".
    EXPECT_EQ(Text(), "00:01:30");
}

TEST_F(HBTimerViewTest, TheVideoButtonIsOffUntilTheWatchAdRequestHasBeenHandled) {
    // The ad option is on because the video button is shown just in that case.
    Build(kNow + 100, true);
    zobrin::KSButton* button = view->GetVideoButton();
    ASSERT_NE(button, nullptr);
    button->ProcessButton();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"watch ad"});
    // The tap itself turns the button off, and it stays off until HandleWatchAdButton is called.
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateDisabled);
    view->HandleWatchAdButton();
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateNormal);
}

class HBTimerWidgetTest : public HBTimerViewTest {
protected:
    // The assignment keeps the pointer under its own type, so that tests can reach the widget in
    // made, and returns it as the base type.
    zbrtest::RecordingDelegate* NewDelegate() override { return game = new TimerWidgetDelegate(); }
    void Package() override {
        // The layout's one entry is the timer widget, so tests on this fixture look at the label
        // and the delegate's calls and not at the video or clock objects.
        zbrtest::PackageSysPopupFixtures(
            folders, {},
            zbrtest::WidgetLayout("HourlyBonusWidget", {{"TimerWidget", "Widget", 60, 40, 100, 20}}));
    }
    TimerWidgetDelegate* game = nullptr;
};

TEST_F(HBTimerWidgetTest, ATimerWidgetOfTheGamesFactoryTakesTheCountDown) {
    Build(kNow + 3725, false);
    ASSERT_NE(game->made, nullptr);
    // TextWidget has two bases, so the cast moves the pointer to its label part, which is the
    // address the view holds.
    EXPECT_EQ(view->GetTimerLabel(), static_cast<zobrin::ZBRLabelBase*>(game->made));
    EXPECT_TRUE(game->made->GetVisibility());
    zbrtest::HoldServerTime(kNow);
    view->SetTimer();
    EXPECT_EQ(game->made->text, "01:02:05");
}

// Takes the one-widget layout from its base but replaces NewDelegate, so game stays null here and
// tests must go through plain.
class HBTimerPlainWidgetTest : public HBTimerWidgetTest {
protected:
    zbrtest::RecordingDelegate* NewDelegate() override { return plain = new PlainWidgetDelegate(); }
    PlainWidgetDelegate* plain = nullptr;
};

TEST_F(HBTimerPlainWidgetTest, TheCountDownWithoutALabelStillEnds) {
    Build(kNow, false);
    ASSERT_NE(plain->made, nullptr);
    ASSERT_EQ(view->GetTimerLabel(), nullptr);
    zbrtest::HoldServerTime(kNow - 10);
    view->SetTimer();
    // Ten seconds are left, yet "switch" comes once and not twice as it does with a label.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"switch"});
    delegate.calls.clear();
    zbrtest::HoldServerTime(kNow + 1);
    view->SetTimer();
    // The finish depends on the time alone, not on there being a label to write to.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"finish"});
}

}  // namespace
