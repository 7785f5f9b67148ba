// The casino delegate's widget model factory: every id of its table with the
// layouts it adds, the product hook first, unknown ids, the exact and
// containment rows in their order, the icon strips with and without machine
// lists, the fixed hourly bonus, and the tabbed poker and slots lobbies with
// their records and the tab chosen from the current machine sub-type.
#include "casino/delegate/WLGameDelegate.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/FlexibleWidget.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/KSSubLobbyTabbedWidget.h"
#include "lobby/MainLobby.h"
#include "marketing/MEConfigManager.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "sales/SaleCartButtonWidget.h"
#include "support/FactoryTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KSIconContainerData;

// Flattens the layout list to its names in the order the model holds them, so that one vector
// comparison checks names, order and number together. The model must not be null.
std::vector<std::string> Layouts(const zobrin::KSWidgetModel* model) {
    std::vector<std::string> names;
    for (const auto& layout : model->GetLayouts()) names.push_back(layout.layoutName);
    return names;
}

// The helpers below fill the game's singletons, and the delegate's factory reads them while it
// builds a model. A test therefore sets its state first and asks for the model afterwards;
// changing the state needs a new model.
class WLGameDelegateModelsTest : public zbrtest::FactoryTest {
protected:
    // Takes ownership of the raw pointer the factory returns. An id nobody answers becomes an
    // empty pointer, which the tests can compare with nullptr directly.
    std::unique_ptr<zobrin::KSWidgetModel> Model(const std::string& id) {
        return std::unique_ptr<zobrin::KSWidgetModel>(delegate->CreateModelForID(id));
    }
    // The cast yields null when the text does not parse to a dictionary at its top level, so a
    // JSON literal used here must start with an object.
    static engine::Dictionary* Parse(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    // One slot machine, "slots_1", open at every level.
    void Catalogue() {
        // "slots_1" is the id that the player's statistics and the marketing events in the tests
        // below refer to. A test that expects a machine list calls this before it asks for the
        // model.
        kestova::KSGameDataManager::GetInstance()->setMachineData(
            Parse(R"({"MachineConfig":{"machine":[{"machine_identifier":"slots_1"}]}})"));
    }
    // Makes a player record from the JSON and installs it as the current user. The reference from
    // new is given up only after the manager has the record; released any earlier, a dead object
    // would be handed over.
    void Player(const std::string& json) {
        auto* record = new whitelabel::WLUserData();
        record->setParameters(Parse(json));
        kestova::KSUserDataManager::GetInstance()->setKSUserObject(record);
        record->release();
    }
    // The response is stamped with the current server time in the same step, so that an event with
    // a remainingTime of 100 has its time still ahead of it when the factory looks at it.
    void Events(const std::string& json) {
        kestova::MEConfigManager::GetInstance()->setMarketingEventsResponse(Parse(json));
        kestova::MEConfigManager::GetInstance()->setResponseReceivedServerTime(
            kestova::KSUserDataManager::GetInstance()->GetCurrentServerTime());
    }
    // Turns a missing list into the single key "null", which keeps it apart from a list that
    // exists but has no entries: that one gives an empty vector.
    static std::vector<std::string> Keys(engine::Dictionary* list) {
        return list ? list->keys() : std::vector<std::string>{"null"};
    }
    // The managers are process-wide and outlive the fixture, so whatever a test stored in them has
    // to go before the next one runs. The category -1 stands for no current machine type. The base
    // fixture is torn down last.
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSUserDataManager::GetInstance()->setKSUserObject(nullptr);
        kestova::KSGame::GetInstance()->setCurrentMachineSubType("");
        kestova::KSGame::GetInstance()->setCurrentMachineType(static_cast<kestova::KSMachineCategory>(-1));
        kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(nullptr);
        FactoryTest::TearDown();
    }
};

// Each row is checked for three things: the concrete model class, the exact list of layouts, and
// that the product hook was asked once with the same id before the table answered.
TEST_F(WLGameDelegateModelsTest, EveryIdOfTheTableBuildsItsModelWithItsLayout) {
    struct Case {
        const char* id;
        // Checks the model's kind.
        bool (*kind)(zobrin::KSWidgetModel*);
        // Compared as a whole, so an additional layout or another order fails the row too.
        std::vector<std::string> layouts;
    };
    const Case cases[] = {
        {"MAINLOBBY",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::MainLobbyModel*>(m) != nullptr; },
         {"MainLobby"}},
        {"SLOTS",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::SlotsSubLobbyModel*>(m) != nullptr; },
         {"SlotsSubLobby"}},
        {"KENO",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::KenoSubLobbyModel*>(m) != nullptr; },
         {"KenoSubLobby"}},
        {"BINGO",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::BingoSubLobbyModel*>(m) != nullptr; },
         {"BingoSubLobby"}},
        {"POKER",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::PokerSubLobbyModel*>(m) != nullptr; },
         {"VideoPokerSubLobby"}},
        {"BLACKJACK",
         [](zobrin::KSWidgetModel* m) {
             return dynamic_cast<kestova::BlackjackSubLobbyModel*>(m) != nullptr;
         },
         {"BlackjackSubLobby"}},
        {"MostPlayedWidget",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::KSIconsContainerModel*>(m) != nullptr; },
         {"MostPlayedWidget_layout_widget"}},
        {"TopFeaturedWidget",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<kestova::KSIconsContainerModel*>(m) != nullptr; },
         {"TopFeaturedWidget_layout_widget"}},
        {"HourlyBonusWidget",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<zobrin::HourlyBonusModel*>(m) != nullptr; },
         {"HourlyBonusWidget"}},
        // The split test comes before the general cart-button test.
        {"SplitCartButtonWidget",
         [](zobrin::KSWidgetModel* m) {
             // "SplitCartButtonWidget" also contains "CartButtonWidget", and both rows build the
             // same model class. Only the layout shows which row answered: the split one here,
             // "CartSaleWidget" for the general one.
             return dynamic_cast<kestova::SaleCartButtonWidgetModel*>(m) != nullptr;
         },
         {"SplitCartButtonWidget_layout_widget"}},
        {"HudSplitCartButtonWidget2",
         [](zobrin::KSWidgetModel* m) {
             // The id has text before and after "SplitCartButtonWidget", so it is found by
             // containment; a comparison for equality or for a prefix would miss it.
             return dynamic_cast<kestova::SaleCartButtonWidgetModel*>(m) != nullptr;
         },
         {"SplitCartButtonWidget_layout_widget"}},
        {"CartButtonWidget",
         [](zobrin::KSWidgetModel* m) {
             return dynamic_cast<kestova::SaleCartButtonWidgetModel*>(m) != nullptr;
         },
         {"CartSaleWidget"}},
        {"LobbyCartButtonWidgetX",
         [](zobrin::KSWidgetModel* m) {
             // "Lobby" in front and "X" behind show that the general cart row matches by
             // containment as well.
             return dynamic_cast<kestova::SaleCartButtonWidgetModel*>(m) != nullptr;
         },
         {"CartSaleWidget"}},
        {"MyFlexibleWidget",
         [](zobrin::KSWidgetModel* m) { return dynamic_cast<zobrin::FlexibleWidgetModel*>(m) != nullptr; },
         {"FlexibleWidget_layout_widget"}},
        {"PokerLobbyWidget",
         [](zobrin::KSWidgetModel* m) {
             return dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(m) != nullptr;
         },
         {"VideoPokerLobbyWidget_layout_widget"}},
        // Both texts: the poker row comes first.
        {"PokerLobbyWidgetSlotsLobbyWidget",
         [](zobrin::KSWidgetModel* m) {
             // The slots lobby uses the same tabbed class, so the cast alone cannot tell the two
             // apart. "CPWidgetScroller" is a key of the poker records; finding it proves that the
             // poker row built the model.
             auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(m);
             return tabbed && tabbed->GetRecord("CPWidgetScroller");
         },
         {"VideoPokerLobbyWidget_layout_widget"}},
        {"SlotsLobbyWidget",
         [](zobrin::KSWidgetModel* m) {
             return dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(m) != nullptr;
         },
         {"SlotsLobbyWidget"}},
    };
    for (const Case& c : cases) {
        // The hook's log grows with each request. Emptied here, it holds just this row's call when
        // it is compared below.
        delegate->hookCalls.clear();
        std::unique_ptr<zobrin::KSWidgetModel> model = Model(c.id);
        // Stops the test on a null model, because the checks that follow dereference it.
        ASSERT_NE(model, nullptr) << c.id;
        EXPECT_TRUE(c.kind(model.get())) << c.id;
        EXPECT_EQ(Layouts(model.get()), c.layouts) << c.id;
        // The vector must have exactly one entry, so a second question to the hook for the same id
        // would fail, and so would an altered id.
        EXPECT_EQ(delegate->hookCalls, std::vector<std::string>{"model:" + std::string(c.id)}) << c.id;
    }
}

// Shows where matching ends. "HourlyBonusWidgetX" and "TopFeaturedWidget " (with a trailing blank)
// fail because those rows compare the full id, unlike the cart rows. "CartButton" and "Flexible"
// are too short to contain the text the containment rows look for, and "mainlobby" fails on case.
TEST_F(WLGameDelegateModelsTest, UnknownIdsAndNearMissesYieldNothing) {
    // The sub-lobby ids the view factory asks for that only a product answers,
    // and exact ids in another case.
    for (const char* id :
         {"ROULETTE", "SCRATCHERS", "TRIVIA", "BONUSLOBBY", "mainlobby", "Slots", "MostPlayed",
          "HourlyBonusWidgetX", "TopFeaturedWidget ", "CartButton", "Flexible", ""})
        EXPECT_EQ(Model(id), nullptr) << id;
}

// One id the table knows and one it does not: the product must be able to replace a built-in model
// as well as add a new one.
TEST_F(WLGameDelegateModelsTest, TheProductHookAnswersFirstWithTheIdUnchanged) {
    delegate->productModels = {"MAINLOBBY", "ROULETTE"};
    for (const char* id : {"MAINLOBBY", "ROULETTE"}) {
        delegate->hookCalls.clear();
        std::unique_ptr<zobrin::KSWidgetModel> model = Model(id);
        // The product's test model records the id it was built for. A successful cast shows that
        // the table's own main lobby model was not built for "MAINLOBBY".
        auto* product = dynamic_cast<zbrtest::ProductTestModel*>(model.get());
        ASSERT_NE(product, nullptr) << id;
        EXPECT_EQ(product->id, id);
        EXPECT_EQ(delegate->hookCalls, std::vector<std::string>{"model:" + std::string(id)});
    }
}

// The state is built up step by step: first only a sheet, then a player with spins, then a preview
// event. Each block asks for a fresh model, so the order of the steps matters.
TEST_F(WLGameDelegateModelsTest, IconStripsTakeTheMachineListsOrFallBackToTheirSheets) {
    Catalogue();
    // The sheet for the most played strip. Its entry has an id different from the catalogue's, so
    // the keys of the icon list tell which source was used.
    kestova::KSGameDataManager::GetInstance()->setGameData(
        Parse(R"({"mostPlayedWidget":[{"id":"sheet_1","category":0,"type":0}]})"));
    {
        auto model = Model("MostPlayedWidget");
        auto* strip = dynamic_cast<kestova::KSIconsContainerModel*>(model.get());
        EXPECT_EQ(Keys(strip->getIconList()), std::vector<std::string>{"sheet_1"})
            << "nothing played: the sheet";
        EXPECT_EQ(strip->getContainerAnalyticsName(), "most_played");
    }
    // Three spins on "slots_1" give the strip a machine list of its own. The same request now
    // yields "slots_1" in place of "sheet_1", although the sheet is still loaded.
    Player(R"({"slotsStats":{"slotmachine_spins":{"slots_1":"3"}}})");
    {
        auto model = Model("MostPlayedWidget");
        auto* strip = dynamic_cast<kestova::KSIconsContainerModel*>(model.get());
        EXPECT_EQ(Keys(strip->getIconList()), std::vector<std::string>{"slots_1"});
    }
    {
        // Neither preview nor featured machines: the featured form with an empty list.
        auto model = Model("TopFeaturedWidget");
        auto* strip = dynamic_cast<kestova::KSIconsContainerModel*>(model.get());
        // An empty vector, not "null": the list object must exist even when there is no machine to
        // show.
        EXPECT_EQ(Keys(strip->getIconList()), std::vector<std::string>{});
        EXPECT_EQ(Layouts(strip), std::vector<std::string>{"TopFeaturedWidget_layout_widget"});
        EXPECT_EQ(strip->getContainerAnalyticsName(), "top_featured");
    }
    // With a preview machine the same id "TopFeaturedWidget" changes its form entirely: icon list,
    // layout and analytics name all switch to the sneak preview, as the next block checks.
    Events(R"({"slotsPreview":{"remainingTime":"100","machines":[{"machine_identifier":"slots_1"}]}})");
    {
        auto model = Model("TopFeaturedWidget");
        auto* strip = dynamic_cast<kestova::KSIconsContainerModel*>(model.get());
        EXPECT_EQ(Keys(strip->getIconList()), std::vector<std::string>{"slots_1"});
        EXPECT_EQ(Layouts(strip), std::vector<std::string>{"SneakPreviewWidget_layout_widget"});
        EXPECT_EQ(strip->getContainerAnalyticsName(), "sneak_preview");
    }
}

TEST_F(WLGameDelegateModelsTest, TheHourlyBonusIsAFixedThousandWithItsThreeLogLines) {
    // Has to exist before the model is requested, since the lines are expected to be there as soon
    // as the factory returns.
    engine::hosttest::LogCapture log;
    auto model = Model("HourlyBonusWidget");
    auto* bonus = dynamic_cast<zobrin::HourlyBonusModel*>(model.get());
    ASSERT_NE(bonus, nullptr);
    // No game data or player is set up in this test, so the amount does not come from a
    // configuration.
    EXPECT_EQ(bonus->getAmount(), 1000);
    EXPECT_FALSE(bonus->getIsAdAvailable());
    EXPECT_EQ(bonus->getLayoutName(), "HourlyBonusWidget");
    // Thirty-five stars match the width of the middle line: 10 stars, the 15 characters of
    // "Hardcoded bonus", and 10 stars again. The comparison below also rules out any further line
    // in the captured log.
    const std::string stars(35, '*');
    EXPECT_EQ(log.lines(), (std::vector<std::string>{stars, "**********Hardcoded bonus**********", stars}));
}

TEST_F(WLGameDelegateModelsTest, PokerLobbyRecordsAndTheTabOfTheSubType) {
    // The tab comes from a text contained in the sub-type, tested in a fixed order. "MPPMSPT"
    // gives 1, so the MSP test precedes the MPP one; "CPDOD" gives 0 and not 3, so CP precedes
    // DOD. Tab 0 is also the answer when nothing matches, as for "other".
    struct TabCase {
        const char* subType;
        int tab;
    } tabs[] = {{"MSPT_1", 1}, {"MPP", 2}, {"xCPx", 0},    {"MSP", 1},  {"DOD_2", 3},
                {"other", 0},  {"", 0},    {"MPPMSPT", 1}, {"CPDOD", 0}};
    for (const TabCase& c : tabs) {
        // The tab is chosen when the model is created, so the sub-type is set first and each case
        // gets its own model.
        kestova::KSGame::GetInstance()->setCurrentMachineSubType(c.subType);
        auto model = Model("PokerLobbyWidget");
        auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get());
        ASSERT_NE(tabbed, nullptr);
        EXPECT_EQ(tabbed->GetTabID(), c.tab) << c.subType;
    }
    auto model = Model("PokerLobbyWidget");
    auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get());
    // One row for each poker tab. The controller id is the key followed by "Contoller", spelled
    // that way in the layouts' lookup strings here. The sheets follow "poker...Lobby" except the
    // last, which is plain "dodLobby".
    struct RecordCase {
        const char* key;
        const char* view;
        const char* controller;
        const char* sheet;
    } records[] = {
        {"CPWidgetScroller", "CPWidgetContainer", "CPWidgetScrollerContoller", "pokerCPLobby"},
        {"MSPWidgetScroller", "MSPWidgetContainer", "MSPWidgetScrollerContoller", "pokerMSPLobby"},
        {"MPPWidgetScroller", "MPPWidgetContainer", "MPPWidgetScrollerContoller", "pokerMPPLobby"},
        {"DODWidgetScroller", "DODWidgetContainer", "DODWidgetScrollerContoller", "dodLobby"},
    };
    // Together with the four successful lookups in the loop, this count rules out an additional
    // record under some other key.
    EXPECT_EQ(tabbed->GetWidgetDataSource()->count(), 4u);
    for (const RecordCase& c : records) {
        KSIconContainerData* record = tabbed->GetRecord(c.key);
        ASSERT_NE(record, nullptr) << c.key;
        EXPECT_EQ(record->layoutName, "PokerLobbyScrollerWidget_layout_widget");
        EXPECT_EQ(record->containerId, c.view);
        EXPECT_EQ(record->controllerId, c.controller);
        EXPECT_EQ(record->machineSheet, c.sheet);
        EXPECT_EQ(record->iconFontConfig, "MainLobbyIconWidgetFontConfig.json");
        EXPECT_EQ(record->iconLayout, "PokerLobbyIconBig_layout_widget");
        EXPECT_TRUE(record->centerAlign);
        EXPECT_FALSE(record->deferIconCreation);
        // No ready-made machine list: a poker record only names its sheet. The slots record in the
        // last test carries a dictionary instead.
        EXPECT_EQ(record->getMachineDictionary(), nullptr);
        // Both scroll parameters stay at -1 here, while the slots record sets them to 60 and 5.
        EXPECT_EQ(record->scrollParamA, -1);
        EXPECT_EQ(record->scrollParamB, -1);
    }
}

// Unlike the poker lobby, the sub-type is compared as a whole string and not as a number: "02"
// gives tab 1, not 2. "4" lies past the last tab and also falls back to 1.
TEST_F(WLGameDelegateModelsTest, SlotsLobbyTabIsTheExactSubTypeOrOne) {
    struct TabCase {
        const char* subType;
        int tab;
    } tabs[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 1}, {"02", 1}, {"", 1}, {"x", 1}};
    for (const TabCase& c : tabs) {
        kestova::KSGame::GetInstance()->setCurrentMachineSubType(c.subType);
        auto model = Model("SlotsLobbyWidget");
        EXPECT_EQ(dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get())->GetTabID(), c.tab)
            << c.subType;
    }
}

// Runs through four states in sequence: nothing set, then lists with a current machine, then the
// badge already seen, then no machine type. Later blocks rely on what earlier steps installed.
TEST_F(WLGameDelegateModelsTest, SlotsLobbyRecordsWithoutAndWithMachineLists) {
    Catalogue();
    {
        auto model = Model("SlotsLobbyWidget");
        auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get());
        KSIconContainerData* featured = tabbed->GetRecord("FeaturedWidgetScroller");
        KSIconContainerData* slots = tabbed->GetRecord("SlotsWidgetScroller");
        KSIconContainerData* favourites = tabbed->GetRecord("FavoritesWidgetScroller");
        ASSERT_TRUE(featured && slots && favourites);
        // Without featured machines this record borrows the favourites' sheet, so both name
        // "slotsFavorites" here. Layout, controller and unlock prefix still keep the two apart.
        EXPECT_EQ(featured->machineSheet, "slotsFavorites");
        EXPECT_EQ(featured->layoutName, "FeaturedScrollerWidget");
        EXPECT_EQ(featured->containerId, "FeaturedWidgetContainer");
        EXPECT_EQ(featured->controllerId, "FeaturedWidgetScrollerContoller");
        EXPECT_EQ(featured->unlockPrefix, "Unlocks at ");
        EXPECT_EQ(slots->machineSheet, "slotsLobby");
        ASSERT_NE(slots->getMachineDictionary(), nullptr) << "the merged sheets, empty without them";
        EXPECT_EQ(slots->getMachineDictionary()->count(), 0u);
        EXPECT_EQ(slots->layoutName, "SlotsLobbyScrollerWidget");
        EXPECT_EQ(slots->controllerId, "SlotsWidgetScrollerContoller");
        EXPECT_EQ(slots->scrollParamA, 60);
        EXPECT_EQ(slots->scrollParamB, 5);
        EXPECT_FALSE(slots->highlightLastMachine);
        EXPECT_EQ(favourites->machineSheet, "slotsFavorites");
        EXPECT_EQ(favourites->controllerId, "FavoritesWidgetScrollerContoller");
        EXPECT_EQ(favourites->unlockPrefix, "");
        EXPECT_FALSE(favourites->showNewBadge) << "no favourites, no badge";
        // These settings are common to the three records, whichever source their machines come
        // from.
        for (KSIconContainerData* record : {featured, slots, favourites}) {
            EXPECT_EQ(record->iconFontConfig, "SlotLobbyFontConfig.json");
            EXPECT_EQ(record->betSheet, "machineBetValues");
            EXPECT_TRUE(record->centerAlign);
        }
    }
    Events(R"({"featured":{"machines":{"slots":["slots_1"]}}})");
    Player(R"({"slotsStats":{"last_played":["slots_1"]}})");
    auto* machine = new kestova::KSMachineVO();  // the pool's
    // This id is not in the catalogue. The highlight needs only the current machine's value object
    // and a current machine type, not a catalogue entry.
    machine->machine_identifier = "slots_7";
    kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(machine);
    kestova::KSGame::GetInstance()->setCurrentMachineType(static_cast<kestova::KSMachineCategory>(0));
    {
        auto model = Model("SlotsLobbyWidget");
        auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get());
        EXPECT_NE(tabbed->GetRecord("FeaturedWidgetScroller")->getMachineDictionary(), nullptr);
        // Once a featured list exists the record carries the dictionary and its sheet name is
        // cleared, in contrast to the "slotsFavorites" fallback of the first block.
        EXPECT_EQ(tabbed->GetRecord("FeaturedWidgetScroller")->machineSheet, "");
        KSIconContainerData* slots = tabbed->GetRecord("SlotsWidgetScroller");
        EXPECT_TRUE(slots->highlightLastMachine);
        EXPECT_EQ(slots->lastEnteredMachineId, "slots_7");
        // The badge takes two conditions: the player has favourites, here through last_played, and
        // the "FavoritesNewBadge" flag is not yet set. The next block sets the flag and leaves the
        // favourites alone.
        EXPECT_TRUE(tabbed->GetRecord("FavoritesWidgetScroller")->showNewBadge);
    }
    // The badge stays off once the player has seen it.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "FavoritesNewBadge");
    {
        auto model = Model("SlotsLobbyWidget");
        auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get());
        EXPECT_FALSE(tabbed->GetRecord("FavoritesWidgetScroller")->showNewBadge);
    }
    // A machine value object with no machine type current: no highlight.
    kestova::KSGame::GetInstance()->setCurrentMachineType(static_cast<kestova::KSMachineCategory>(-1));
    {
        auto model = Model("SlotsLobbyWidget");
        auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetModel*>(model.get());
        // The value object for "slots_7" is still installed, so the missing type alone switches
        // the highlight off.
        EXPECT_FALSE(tabbed->GetRecord("SlotsWidgetScroller")->highlightLastMachine);
    }
    kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(nullptr);
}

}  // namespace
