// The tabbed sub-lobby widget: the tab that opens (the model's, or the first
// with machines), what opening a tab does to every tab, its marker and
// scroller, the "new" badge hidden for good, taps on open and closed tabs,
// the pan on start, the sub-type published on the first refresh, and the
// scroller controllers given back when the widget goes.
#include "lobby/KSSubLobbyTabbedWidget.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"
#include "support/SysPopupFixtures.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using kestova::KSIconContainerData;
using kestova::KSSubLobbyTabbedWidgetModel;
using kestova::KSSubLobbyTabbedWidgetView;

// The three arrays run in parallel: index i names one tab, its scroller and that scroller's
// controller. The same index is the tab number given to the model and, as text, the sub-type the
// widget publishes.
constexpr const char* kTabs[] = {"FeaturedTab", "SlotsTab", "FavoritesTab"};
constexpr const char* kScrollers[] = {"FeaturedWidgetScroller", "SlotsWidgetScroller",
                                      "FavoritesWidgetScroller"};
constexpr const char* kControllers[] = {"FeaturedCtl", "SlotsCtl", "FavoritesCtl"};

// Each test builds one widget over three tabs, the middle one without machines by default. The
// view goes through Destroy, so a test that destroys it must also set the pointer to null, or
// TearDown would destroy it a second time.
class TabbedWidgetTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        std::vector<zbrtest::LayoutEntry> entries;
        // The tabs stand at x 60, 160 and 260. TapTab works out its touch points with the same
        // formula, so change both together.
        for (int i = 0; i < 3; ++i) entries.push_back({kTabs[i], "Tab", 60.0f + 100 * i, 30});
        for (int i = 0; i < 3; ++i)
            entries.push_back({std::string(kTabs[i]) + "Title", "Title", 60.0f + 100 * i, 70});
        // Badges before the scrollers, so a scroller finds its badge.
        entries.push_back({"FavoritesNewBadge", "NewBadge", 280, 10});
        entries.push_back({"FeaturedNewBadge", "NewBadge", 80, 10});
        // All scrollers share one place and size, so the widget has to hide the closed ones for
        // the open one to be seen alone.
        for (const char* scroller : kScrollers) entries.push_back({scroller, "Scroller", 200, 200, 400, 200});
        // An entry whose type belongs to no tab, title, badge or scroller. It is in the layout of
        // every test here, so the widget has to build with it present.
        entries.push_back({"Stray", "Mystery", 10, 10});
        zbrtest::PackageSysPopupFixtures(
            folders,
            {"FeaturedTab", "SlotsTab", "FavoritesTab", "FeaturedTabTitle", "SlotsTabTitle",
             "FavoritesTabTitle", "FavoritesNewBadge", "FeaturedNewBadge"},
            zbrtest::ScreenLayout("TabbedTest", entries));
        // Opening the badged tab sets this flag for good, so it is put back before each test to
        // let the badge show again.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "FavoritesNewBadge");
        // Both values start empty, which lets a test tell "nothing was published" from "the first
        // tab was published".
        kestova::KSGame::GetInstance()->setCurrentMachineSubType("");
        kestova::KSMachineManager::GetInstance()->setCurrentLobbyTab("");
    }
    void TearDown() override {
        if (view) view->Destroy();
        // A pan started by one widget must not go on running in the next test.
        zobrin::Tweener::RemoveAllTweens();
        kestova::KSGame::GetInstance()->setCurrentMachineSubType("");
        kestova::KSMachineManager::GetInstance()->setCurrentLobbyTab("");
        HubTest::TearDown();
    }

    // The records: featured and favourites have a sheet, the middle one
    // nothing to show unless `middleHasMachines`.
    engine::Dictionary* Records(bool middleHasMachines, bool favouritesBadge) {
        engine::Dictionary* records = engine::Dictionary::create();
        for (int i = 0; i < 3; ++i) {
            // The record's fields are what the widget goes by: the sheet decides whether a tab has
            // machines, and the controller id is the name its scroller's controller is registered
            // under.
            auto* record = new KSIconContainerData();
            record->layoutName = "lobby/IconContainer_layout_widget";
            record->containerId = std::string(kScrollers[i]) + "Container";
            record->controllerId = kControllers[i];
            // Without a sheet the record is still there, but its tab counts as having no machines
            // and gets no controller.
            if (i != 1 || middleHasMachines) record->machineSheet = std::string("sheet") + kTabs[i];
            record->showNewBadge = i == 2 && favouritesBadge;
            // Keyed by the scroller's name in the layout, which is how the widget matches a record
            // to its scroller.
            records->setObject(record, kScrollers[i]);
            // The dictionary holds the record from here on, so the reference from new is given up.
            record->release();
        }
        return records;
    }
    // Null records stand for the default set. The badge argument counts only then; a caller who
    // passes records decides about the badge in them.
    KSSubLobbyTabbedWidgetView* Build(int tab, bool panOnStart = false, engine::Dictionary* records = nullptr,
                                      bool favouritesBadge = false) {
        auto* model =
            new KSSubLobbyTabbedWidgetModel(records ? records : Records(false, favouritesBadge), tab);
        // The layout has to be in the model before the view is initialised from it, as the tabs
        // are built and the first one opened during that call.
        model->AddLayout("TabbedTest", 1);
        view = new KSSubLobbyTabbedWidgetView("SlotsLobbyWidget", panOnStart);
        view->initWithModel(model);
        return view;
    }
    zobrin::KSButton* Tab(int i) const { return view->GetTabButtons().at(i); }
    // Null for a tab without machines, whose place in the controller list is kept but empty.
    kestova::KSIconsContainerView* Strip(int i) const {
        zobrin::KSWidgetController* controller = view->GetScrollerControllers().at(i);
        return controller ? controller->GetView<kestova::KSIconsContainerView>() : nullptr;
    }
    static std::string SubType() { return kestova::KSGame::GetInstance()->getCurrentMachineSubType(); }
    static std::string LobbyTab() { return kestova::KSMachineManager::GetInstance()->getCurrentLobbyTab(); }
    // The tap of a tab, down and up on its button, through the widget.
    void TapTab(int i) {
        const int x = 60 + 100 * i;
        view->HandleTouchAtX(x, 30);
        view->HandleTouchEndAtX(x, 30);
    }
    // Every tab as open ("open"), closed but tappable ("closed") or dimmed ("dimmed").
    std::vector<std::string> TabStates() {
        std::vector<std::string> states;
        for (int i = 0; i < 3; ++i) {
            zobrin::KSButton* tab = Tab(i);
            // Full red stands for the undimmed colour.
            const bool bright = tab->GetColor().r == 1.0f;
            // An open tab is disabled as well as a dimmed one, so this sign alone cannot tell them
            // apart; the colour does.
            const bool on = tab->getCurrentState() != zobrin::kButtonStateDisabled;
            const bool marker = view->GetTabMarkers().at(i)->IsVisible();
            // A tab without a scroller counts as not shown, which is what "closed" and "dimmed"
            // ask for.
            kestova::KSIconsContainerView* strip = Strip(i);
            const bool shown = strip && strip->GetVisibility();
            if (bright && !on && marker && shown)
                states.push_back("open");
            else if (bright && on && !marker && !shown)
                states.push_back("closed");
            else if (!bright && !on && !marker && !shown)
                states.push_back("dimmed");
            else
                states.push_back("inconsistent");
        }
        return states;
    }

    KSSubLobbyTabbedWidgetView* view = nullptr;
};

TEST_F(TabbedWidgetTest, TheModelsTabOpensOrElseTheFirstTabWithMachines) {
    struct Case {
        int tab;
        std::vector<std::string> states;
        const char* lobbyTab;
    } cases[] = {
        {0, {"open", "dimmed", "closed"}, "FeaturedTab"},
        {2, {"closed", "dimmed", "open"}, "FavoritesTab"},
        // The middle tab has no machines.
        {1, {"open", "dimmed", "closed"}, "FeaturedTab"},
        {7, {"open", "dimmed", "closed"}, "FeaturedTab"},
        {-1, {"open", "dimmed", "closed"}, "FeaturedTab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Build(c.tab);
        ASSERT_EQ(view->GetTabButtons().size(), 3u);
        ASSERT_EQ(view->GetScrollerControllers().size(), 3u);
        // The middle place holds null instead of being dropped, so index 2 still means the
        // favourites in both lists.
        EXPECT_EQ(view->GetScrollerControllers()[1], nullptr);
        EXPECT_EQ(TabStates(), c.states);
        EXPECT_EQ(LobbyTab(), c.lobbyTab);
        // The sub-type is the index of the tab that did open, not the one asked for: asking for 1
        // or 7 gives "0".
        EXPECT_EQ(SubType(), c.lobbyTab == std::string("FavoritesTab") ? "2" : "0");
        EXPECT_NE(zobrin::KSWidgetsManager::GetController(kControllers[0]), nullptr);
        EXPECT_EQ(zobrin::KSWidgetsManager::GetController(kControllers[1]), nullptr);
        view->Destroy();
        // Cleared so that neither the next case nor TearDown touches the destroyed view.
        view = nullptr;
        // The scrollers' controllers went with the widget.
        for (const char* controller : kControllers)
            EXPECT_EQ(zobrin::KSWidgetsManager::GetController(controller), nullptr) << controller;
    }
}

TEST_F(TabbedWidgetTest, WithoutMachinesInAnyTabNoTabOpens) {
    // Empty but not null: a null here would make Build fall back to the default records, which do
    // have machines.
    engine::Dictionary* records = engine::Dictionary::create();
    Build(0, false, records);
    EXPECT_EQ(TabStates(), (std::vector<std::string>{"dimmed", "dimmed", "dimmed"}));
    EXPECT_EQ(SubType(), "");
    EXPECT_EQ(LobbyTab(), "");
}

TEST_F(TabbedWidgetTest, TappingAClosedTabOpensItAndTheOpenTabIgnoresTaps) {
    Build(0);
    // The tab left behind becomes "closed", not "dimmed", because it still has machines and can be
    // opened again.
    TapTab(2);
    EXPECT_EQ(TabStates(), (std::vector<std::string>{"closed", "dimmed", "open"}));
    EXPECT_EQ(LobbyTab(), "FavoritesTab");
    EXPECT_EQ(SubType(), "2");
    // Tapping the open tab, or the tab without machines, changes nothing.
    kestova::KSGame::GetInstance()->setCurrentMachineSubType("untouched");
    // The sub-type now holds a text no tab would publish. Opening tab 2 a second time would write
    // "2" over it, which could not be noticed if the value were still "2".
    TapTab(2);
    TapTab(1);
    EXPECT_EQ(SubType(), "untouched");
    EXPECT_EQ(TabStates(), (std::vector<std::string>{"closed", "dimmed", "open"}));
    // The tab index also arrives as a decimal text.
    view->TabButtonClicked(zobrin::ZBRString::createWithInt(0));
    // This call goes straight to the handler without a touch, and it closes and opens tabs just as
    // a tap does.
    EXPECT_EQ(TabStates(), (std::vector<std::string>{"open", "dimmed", "closed"}));
    EXPECT_EQ(SubType(), "0");
}

TEST_F(TabbedWidgetTest, OpeningATabWithAVisibleNewBadgeHidesItForGood) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    Build(0, false, nullptr, true);
    // The same badge object is kept for the checks after the tap, which hides it without replacing
    // it.
    zobrin::ZBRBasicObject* badge = view->GetNewBadge("FavoritesNewBadge");
    ASSERT_NE(badge, nullptr);
    // Only the scroller whose record asks for it shows its badge.
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_FALSE(view->GetNewBadge("FeaturedNewBadge")->IsVisible());
    // Showing the badge does not count as having seen it. The flag carries the badge's own name
    // and is set only when its tab opens.
    EXPECT_FALSE(settings->getBool("FavoritesNewBadge", false));

    TapTab(2);
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_TRUE(settings->getBool("FavoritesNewBadge", false));
    // Saved to the settings file at once, not only kept in memory.
    Json::Value saved;
    ASSERT_TRUE(Json::Reader().parse(
        zbrtest::TempAppFolders::ReadDocument(zobrin::ZBRUserDefaults::kStandardFileName), saved));
    EXPECT_TRUE(saved.isMember("FavoritesNewBadge"));
    // The featured tab has no badge shown: opening it sets no flag.
    TapTab(0);
    // The flag follows a badge that was visible, not the opening of a tab as such.
    EXPECT_FALSE(settings->getBool("FeaturedNewBadge", false));
}

TEST_F(TabbedWidgetTest, AWidgetOpeningOnTheBadgedTabHidesTheBadgeAtOnce) {
    // The tab opened while the widget is built goes through the same badge step as a tapped one,
    // so no touch is needed here.
    Build(2, false, nullptr, true);
    EXPECT_FALSE(view->GetNewBadge("FavoritesNewBadge")->IsVisible());
    EXPECT_TRUE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("FavoritesNewBadge", false));
}

TEST_F(TabbedWidgetTest, OnlyAWidgetThatPansOnStartPansItsOpenedScroller) {
    for (bool pan : {false, true}) {
        SCOPED_TRACE(pan);
        Build(2, pan);
        // The pan belongs to the scroller that opened. The closed one keeps a duration of 0
        // whether the widget pans or not.
        EXPECT_EQ(Strip(2)->GetPanDuration(), pan ? 150 : 0);
        EXPECT_EQ(Strip(0)->GetPanDuration(), 0);
        view->Destroy();
        view = nullptr;
        // Destroying the view is followed by dropping its tweens, so that no pan is left over from
        // this round.
        zobrin::Tweener::RemoveAllTweens();
    }
}

TEST_F(TabbedWidgetTest, TheFirstRefreshPublishesTheModelsTabAndLaterOnesLeaveTheSubTypeAlone) {
    // The model's tab has no machines, so the first tab opened instead.
    Build(1, false, Records(false, false));
    // Opening publishes the tab actually open, 0, while the first refresh then publishes the
    // model's own number, 1, though that tab stays closed.
    EXPECT_EQ(SubType(), "0");
    view->UpdateWidgets();
    EXPECT_EQ(SubType(), "1");
    // Moves the sub-type to "2" between the refreshes. If the second one published the model's tab
    // again, the value would go back to "1".
    view->TabButtonClicked(zobrin::ZBRString::createWithInt(2));
    view->UpdateWidgets();
    EXPECT_EQ(SubType(), "2");
}

TEST_F(TabbedWidgetTest, BadgeNamesComeFromTheScrollerNames) {
    // The ending "WidgetScroller" is replaced by "NewBadge".
    EXPECT_EQ(KSSubLobbyTabbedWidgetView::BadgeNameFor("FavoritesWidgetScroller"), "FavoritesNewBadge");
    // Only one ending comes off: the earlier "WidgetScroller" inside the name stays. Cutting at
    // the first match would give "ANewBadge".
    EXPECT_EQ(KSSubLobbyTabbedWidgetView::BadgeNameFor("AWidgetScrollerWidgetScroller"),
              "AWidgetScrollerNewBadge");
    // A name without that ending is kept whole and just gets the badge ending.
    EXPECT_EQ(KSSubLobbyTabbedWidgetView::BadgeNameFor("Plain"), "PlainNewBadge");
}

}  // namespace
