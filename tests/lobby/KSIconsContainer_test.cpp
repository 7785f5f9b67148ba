// The machine icons container: building it from a record, its layout (touch
// area, clip, holders, timer label), the icons in list order from sheets and
// from each lobby list, minimum bets and their reports, rows without a
// machine, deferred creation until the lobby is revealed, the pan to the
// machine last entered, and the preview countdown.
#include "lobby/KSIconsContainer.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "lobby/KSGenericIconView.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSWidgetDataManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/LobbyTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSGenericIconsController;
using kestova::KSIconContainerData;
using kestova::KSIconsContainerView;
using kestova::KSWidgetDataManager;

// Every record uses this one layout, so the expected rectangles, holder names and timer label in
// the tests below depend on its contents.
constexpr const char* kContainerLayout = "lobby/IconContainer_layout_widget";

// Tests follow one path: queue the catalogue, sheets and events, fill a record, pass it to Build,
// then inspect the view. The data must be in place before Build, because the icons are created
// while the view initialises.
class IconsContainerTest : public zbrtest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        PackageUIFixtures();
        // The display flag and the tweener are process-wide, so the old flag is kept for TearDown
        // to restore and leftover tweens are dropped. Otherwise one test's state would leak into
        // the next.
        hd = zobrin::EngineUtils::GetInstance()->getIsHDDisplay();
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(true);
        zobrin::Tweener::RemoveAllTweens();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Views go first, while the lobby data set up by the base fixture still exists.
        // LobbyTest::TearDown therefore has to stay last.
        for (KSIconsContainerView* view : views) view->Destroy();
        views.clear();
        zobrin::Tweener::RemoveAllTweens();
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(hd);
        LobbyTest::TearDown();
    }

    // Slot machines by short name, each with its bet name and pay lines; all open.
    std::string Slots(const std::vector<std::string>& names, const std::string& extra = "") {
        std::string out = "[";
        // The opening bracket makes the length 1, so the comma test fails for the first entry
        // only. The extra text is pasted raw before the closing brace and must bring its own
        // leading comma, as in ,"machine_featured":true.
        for (const std::string& name : names)
            out += std::string(out.size() > 1 ? "," : "") + "{\"machine_identifier\":\"" + Id(name) +
                   "\",\"machine_levelRequired\":1,\"machine_jsGameType\":3,\"machine_betValueName\":\"bet_" +
                   name + "\",\"machine_payLines\":20" + extra + "}";
        return out + "]";
    }
    // A sheet of list rows: (short name, category, type).
    std::string ListSheet(const std::vector<std::tuple<std::string, int, int>>& rows) {
        std::string out = "[";
        // Ids get the same prefix as in Slots, so a row finds its machine only if that short name
        // was catalogued. A name left out, such as "gone", makes a row without a machine.
        for (const auto& [name, category, type] : rows)
            out += std::string(out.size() > 1 ? "," : "") + "{\"id\":\"" + Id(name) +
                   "\",\"category\":" + std::to_string(category) + ",\"type\":" + std::to_string(type) + "}";
        return out + "]";
    }
    // The record is autoreleased, so tests must not delete it. It names no machine sheet, list or
    // bet sheet; each test adds what it needs. Tests may also change a record and build from it
    // again.
    KSIconContainerData* Record() {
        auto* record = new KSIconContainerData();
        record->autorelease();
        record->layoutName = kContainerLayout;
        // The scroller's widget name is this id followed by "Scroller", which the first test looks
        // up as "TestContainerScroller".
        record->containerId = "TestContainer";
        record->iconLayout = "lobby/IconTest_layout_widget";
        record->iconFontConfig = "lobby/IconTestFontConfig.json";
        record->containerFontConfig = "lobby/IconTestFontConfig.json";
        record->analyticsName = "test_strip";
        return record;
    }
    // Creation only pairs a model with a view; initWithModel is the separate step that fills the
    // view. The view is stored before that step, so TearDown destroys it even when a later
    // assertion ends the test early.
    KSIconsContainerView* Build(KSIconContainerData* record) {
        auto [model, view] = KSGenericIconsController::CreateIconContainers(record);
        if (!view) return nullptr;
        views.push_back(view);
        view->initWithModel(model);
        return view;
    }
    // The icons' machines by short name, in creation order.
    std::vector<std::string> Icons(KSIconsContainerView* view) {
        std::vector<std::string> names;
        for (kestova::KSGenericIconView* icon : view->GetChildIcons()) {
            std::string id = icon->GetIconModel()->getMachine()->machine_identifier;
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test. An id without the prefix is kept whole and would show up as a
            // mismatch.
            names.push_back(id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : id);
        }
        return names;
    }
    // The queue is emptied in SetUp and not between builds, so the count covers everything
    // reported so far in the test. Check it before building a second container.
    static size_t Reports(const std::string& tag) {
        size_t count = 0;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == tag) ++count;
        return count;
    }

    std::vector<KSIconsContainerView*> views;
    bool hd = false;
};

TEST_F(IconsContainerTest, ARecordBuildsTheModelAndViewAndTheLayoutSetsTheScroller) {
    // A null record is accepted and gives a null model.
    EXPECT_EQ(KSGenericIconsController::CreateIconContainers(nullptr).first, nullptr);
    Catalogue(Slots({"A"}));
    Sheets("{\"strip\":" + ListSheet({{"A", 0, 0}}) + "}");
    KSIconContainerData* record = Record();
    record->machineSheet = "strip";
    record->centerAlign = true;
    record->lastEnteredMachineId = "";
    KSIconsContainerView* view = Build(record);
    ASSERT_NE(view, nullptr);
    auto* model = view->GetModel<kestova::KSIconsContainerModel>();
    EXPECT_FALSE(model->getGreyIconsOnLock());
    EXPECT_EQ(model->getContainerAnalyticsName(), "test_strip");
    EXPECT_EQ(view->GetWidget("TestContainerScroller"), view->GetScroller());
    const engine::Rect touch = view->GetTouchRect();
    EXPECT_EQ(touch.origin.x, 0);
    EXPECT_EQ(touch.origin.y, 0);
    EXPECT_EQ(touch.size.width, 200);
    // The clip keeps only the part past the touch area's corner.
    const engine::Rect clip = view->GetScroller()->GetClipRect();
    EXPECT_EQ(clip.origin.x, 10);
    EXPECT_EQ(clip.origin.y, 10);
    // The layout has two holders of type "Small". The first one is kept as the size reference,
    // while both add an offset to the tile type, hence the 2 below.
    EXPECT_EQ(view->GetHolders().at("Small").name, "SmallHolderTop")
        << "the first holder of a type gives the size";
    EXPECT_EQ(view->GetScroller()->GetTileTypes().at("Small").GetOffsets().size(), 2u);
    ASSERT_NE(view->getTimerLabel(), nullptr);
    EXPECT_TRUE(view->GetInitialPanDone()) << "no machine to scroll to";
    ASSERT_EQ(view->GetChildIcons().size(), 1u);
    EXPECT_EQ(view->GetChildIcons()[0]->GetSource(), "test_strip");
}

TEST_F(IconsContainerTest, SlotIconsArePricedFromTheBetRowAndBadRowsAreReportedAndSkipped) {
    Catalogue(Slots({"A", "B"}), "",
              "[{\"machine_identifier\":\"" + Id("P") + "\",\"machine_levelRequired\":1}]");
    Sheets("{\"bets\":[{\"bet_A\":250}],\"strip\":" +
           ListSheet({{"A", 0, 0}, {"gone", 0, 0}, {"B", 0, 1}, {"P", 1, 0}}) + "}");
    KSIconContainerData* record = Record();
    record->machineSheet = "strip";
    record->betSheet = "bets";
    KSIconsContainerView* view = Build(record);
    EXPECT_EQ(Icons(view), (std::vector<std::string>{"A", "B", "P"}));
    std::vector<std::string> bets;
    for (kestova::KSGenericIconView* icon : view->GetChildIcons()) bets.push_back(icon->getMinBetString());
    // A has a bet value of 250 and 20 pay lines: 250 x 20 = 5,000. B has no bet_B entry and still
    // gets a price, 200, along with the mismatch report. P has no bet name at all and stays empty
    // without adding a report.
    EXPECT_EQ(bets, (std::vector<std::string>{"5,000", "200", ""}));
    EXPECT_EQ(Reports("Machine Data Null"), 1u);
    EXPECT_EQ(Reports("Bet Value mismatch"), 1u);
    // Index 1 is B, not the second sheet row, because "gone" produced no icon. B's row has type 1,
    // which becomes "Small".
    EXPECT_EQ(view->GetChildIcons()[1]->Type(), "Small");

    // Without a bet sheet every minimum bet is empty.
    record->betSheet = "";
    // The first view keeps living beside this one; changing the record affects only containers
    // built afterwards.
    KSIconsContainerView* unpriced = Build(record);
    for (kestova::KSGenericIconView* icon : unpriced->GetChildIcons()) EXPECT_EQ(icon->getMinBetString(), "");
    // A missing machine sheet gives an empty strip.
    record->machineSheet = "nothing";
    EXPECT_TRUE(Build(record)->GetChildIcons().empty());
}

TEST_F(IconsContainerTest, DeferredIconsWaitForTheRevealAndAreNeverBuiltTwice) {
    Catalogue(Slots({"A", "B", "C", "D", "E"}));
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, int, int>> rows;
        // The icons expected before the reveal: two of the big type, counted by icons made and not
        // by rows read.
        std::vector<std::string> firstPage;
        std::vector<std::string> all;
    } cases[] = {
        {"five big icons",
         {{"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}, {"D", 0, 0}, {"E", 0, 0}},
         {"A", "B"},
         {"A", "B", "C", "D", "E"}},
        {"second row without a machine",
         {{"A", 0, 0}, {"gone", 0, 0}, {"B", 0, 0}, {"C", 0, 0}, {"D", 0, 0}},
         {"A", "B"},
         {"A", "B", "C", "D"}},
    };
    // In the second case the rows are A, gone, B, C, D. The first page ends after row index 2,
    // though only two icons exist. Resuming at the icon count, 2, would build B again, so creation
    // has to continue from the row reached.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheets("{\"strip\":" + ListSheet(c.rows) + "}");
        KSIconContainerData* record = Record();
        record->machineSheet = "strip";
        record->deferIconCreation = true;
        KSIconsContainerView* view = Build(record);
        EXPECT_EQ(view->GetDeferralStage(), 1);
        EXPECT_EQ(Icons(view), c.firstPage);
        // An update alone must not release the remaining icons; it takes the revealed flag and
        // then another update.
        view->OnViewUpdate();
        EXPECT_EQ(Icons(view), c.firstPage) << "not revealed yet";
        view->setLobbyScreenRevealed(true);
        view->OnViewUpdate();
        EXPECT_EQ(view->GetDeferralStage(), 2);
        EXPECT_EQ(Icons(view), c.all);
        view->OnViewUpdate();
        EXPECT_EQ(Icons(view), c.all) << "later frames add nothing";

        record->deferIconCreation = false;
        EXPECT_EQ(Icons(Build(record)), c.all) << "without deferral all at once";
    }
}

TEST_F(IconsContainerTest, TheLastEnteredMachineIsScrolledToOnlyAsASmallIcon) {
    Catalogue(Slots({"A", "B", "C", "D", "E", "F"}));
    Sheets("{\"small\":" +
           ListSheet({{"A", 0, 1}, {"B", 0, 1}, {"C", 0, 1}, {"D", 0, 1}, {"E", 0, 1}, {"F", 0, 1}}) +
           ",\"big\":" +
           ListSheet({{"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}, {"D", 0, 0}, {"E", 0, 0}, {"F", 0, 0}}) + "}");
    struct Case {
        const char* sheet;
        // Whether the scroller ends up holding a position for the last entered machine. Zero means
        // none was stored.
        bool recorded;
    } cases[] = {{"small", true}, {"big", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        KSIconContainerData* record = Record();
        record->machineSheet = c.sheet;
        // F is the last of six icons, so a stored position lies away from the start and can be
        // told apart from zero.
        record->lastEnteredMachineId = Id("F");
        record->highlightLastMachine = true;
        KSIconsContainerView* view = Build(record);
        EXPECT_TRUE(view->GetHighlightMachine());
        EXPECT_EQ(view->GetPanDuration(), 100);
        EXPECT_TRUE(view->GetInitialPanDone()) << "the pan runs after the first walk";
        EXPECT_EQ(view->GetScroller()->GetLatestIconPosForPan() != 0, c.recorded);
    }
}

TEST_F(IconsContainerTest, ContainersShowEachLobbyListInItsOrderAndAReadyListBeatsTheSheet) {
    Catalogue(Slots({"A", "B", "C"}, ",\"machine_featured\":true"));
    Sheets("{\"first\":" + ListSheet({{"C", 0, 0}}) + ",\"second\":" + ListSheet({{"A", 0, 1}, {"B", 0, 1}}) +
           ",\"strip\":" + ListSheet({{"B", 0, 0}}) + "}");
    PlayerData("{\"slotsStats\":{\"last_played\":[\"" + Id("B") + "\"],\"slotmachine_spins\":{\"" + Id("A") +
               "\":\"2\",\"" + Id("C") + "\":\"7\"}}}");
    Events("{\"featured\":{\"machines\":{\"slots\":[\"" + Id("C") + "\",\"" + Id("A") + "\"]}}}");
    struct Case {
        const char* name;
        // Kept as a function so that the list is made inside the loop, under its own trace and
        // after the catalogue, sheets, player data and events are set.
        std::function<engine::Dictionary*()> list;
        std::vector<std::string> icons;
    } cases[] = {
        {"most played",
         [] { return KSWidgetDataManager::GetMachinesForMostPlayedWidget(5, 0, -2); },
         {"C", "A"}},
        {"top featured",
         [] { return KSWidgetDataManager::GetMachinesForTopFeaturedWidget(0); },
         {"A", "B", "C"}},
        {"featured slots",
         [] { return KSWidgetDataManager::GetMachinesForSlotsFeaturedWidget(1); },
         {"A", "B", "C"}},
        {"featuring",
         [] { return KSWidgetDataManager::GetMachinesForFeaturing(0, "featured", 0); },
         {"C", "A"}},
        {"two sheets",
         [] { return KSWidgetDataManager::CombineMachinesByCount("first", "count", "second"); },
         {"C", "A", "B"}},
        {"newly added", [] { return KSWidgetDataManager::GetMachinesWithNewTag(0, 0); }, {"B", "C"}},
        {"favourites",
         [] { return KSWidgetDataManager::GetMachinesForFavoritesWidget(3, {0}, 0); },
         {"B", "C", "A"}},
    };
    // The sheet holds only B, and no case expects B alone, so a container that fell back to the
    // sheet would fail every case. Most played, for example, gives C with 7 spins before A with 2,
    // and leaves out B, which has no spins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Dictionary* list = c.list();
        ASSERT_NE(list, nullptr);
        KSIconContainerData* record = Record();
        record->machineSheet = "strip";
        record->setMachineDictionary(list);
        // The caller owns the returned list and gives up its reference here. The record is built
        // from afterwards, so it must hold a reference of its own.
        list->release();
        EXPECT_EQ(Icons(Build(record)), c.icons);
    }
}

TEST_F(IconsContainerTest, ThePreviewCountdownShowsUntilTheEventEndsThenResetsTheIcons) {
    Catalogue(Slots({"A", "B"}));
    // Two different times are supplied to show which one drives the label: 3661 seconds is 1 h 1
    // min 1 s, or 01:01:01, whereas 500 would read 00:08:20.
    Events("{\"slotsPreview\":{\"remainingTime\":\"500\",\"machines\":[{\"machine_identifier\":\"" + Id("A") +
           "\"},{\"machine_identifier\":\"" + Id("B") + "\"}]},\"preview\":{\"remainingTime\":\"3661\"}}");
    engine::Dictionary* list = KSWidgetDataManager::GetMachinesForSlotsPreviewWidget(0);
    ASSERT_NE(list, nullptr);
    KSIconContainerData* record = Record();
    record->setMachineDictionary(list);
    list->release();
    KSIconsContainerView* view = Build(record);
    view->OnViewUpdate();
    const std::string shown = view->getTimerLabel()->GetText();
    // A second may pass between setting the event and the update, so one tick less is accepted
    // too.
    EXPECT_TRUE(shown == "01:01:01" || shown == "01:01:00") << shown;

    Events("{\"preview\":{\"remainingTime\":\"0\"}}");
    // The end is noticed during an update, which clears the label and also switches off the
    // preview flag. That flag sits on the machine data held by the manager, so it is read there
    // and not from the icons.
    view->OnViewUpdate();
    EXPECT_EQ(view->getTimerLabel()->GetText(), "");
    for (const char* name : {"A", "B"})
        EXPECT_FALSE(kestova::KSMachineManager::GetInstance()
                         ->GetMachineData(Id(name), kestova::KSMachineCategorySlots)
                         ->getIsPreviewEnabled())
            << name;
}

}  // namespace
