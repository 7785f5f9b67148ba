// The casino delegate's widget view factory: every id of its table with the
// view, model and controller it builds, the product hook first, unknown and
// known-but-empty ids, the lobby views that need a product model, the icon
// strips' names, the tabbed slots lobby's flag, the controllers going with
// their views, and the popup parameter registry's life: the e-mail connect
// widget reading and removing its popup's entry, the sale and title widgets
// reading theirs, and the registry living on for later popups.
#include "casino/delegate/WLGameDelegate.h"

#include "account/CCPAWidget.h"
#include "account/DeleteAccountWidgets.h"
#include "account/KSEmailConnectWidget.h"
#include "engine/AutoreleasePool.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSMobileDefaultsVO.h"
#include "lobby/FlexibleWidget.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/KSSubLobbyTabbedWidget.h"
#include "lobby/MainLobby.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "sales/KSSalesVO.h"
#include "sales/SaleCartButtonWidget.h"
#include "sales/SaleWidget.h"
#include "store/KSCartButtonController.h"
#include "store/SplitCartButtonView.h"
#include "support/FactoryTestKit.h"

#include "framework/ui/controls/KSTileScroller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zobrin::KSWidgetsManager;
using zobrin::KSWidgetView;

// Keeps the views a test creates and destroys them at its end, and builds the popup parameters
// that the registry tests use.
class WLGameDelegateWidgetsTest : public zbrtest::FactoryTest {
protected:
    // The views go first, while the delegate and the managers set up by the base fixture are still
    // there; the base teardown comes last.
    void TearDown() override {
        for (KSWidgetView* view : views) view->Destroy();
        views.clear();
        // The game and the machine manager are singletons that outlive a test. Back to type -1 and
        // no machine, or a later test would see the slots lobby's flag off.
        kestova::KSGame::GetInstance()->setCurrentMachineType(static_cast<kestova::KSMachineCategory>(-1));
        kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(nullptr);
        FactoryTest::TearDown();
    }
    // The view, given up at the end of the test.
    KSWidgetView* View(const std::string& id) {
        // Goes through the delegate's normal dispatch. A null result is passed on but not stored,
        // so the teardown can destroy every stored view without a check.
        KSWidgetView* view = delegate->CreateWidgetView(id);
        if (view) views.push_back(view);
        return view;
    }
    // A registry entry of a popup: its parameters, with a sale under "salevo".
    static engine::Dictionary* Entry(const std::string& openedFrom, kestova::KSSalesVO* sale = nullptr) {
        // The dictionary belongs to the autorelease pool: something has to retain it before the
        // next drain.
        engine::Dictionary* entry = engine::Dictionary::create();
        // An empty opening place leaves the key out altogether, so those cases test a missing
        // parameter, not an empty string.
        if (!openedFrom.empty()) entry->setObject(engine::String::create(openedFrom), "OpenedFrom");
        if (sale) entry->setObject(sale, "salevo");
        return entry;
    }
    // The result is the pool's, so it has to be put into an entry before the pool is drained.
    static kestova::KSSalesVO* Sale(const std::string& type) {
        // Value objects hand their first reference to the pool themselves.
        auto* sale = new kestova::KSSalesVO();
        sale->type = type;
        return sale;
    }
    // Views still to be destroyed. A test that destroys them itself must also clear this list, or
    // the teardown would destroy them a second time.
    std::vector<KSWidgetView*> views;
};

// One row of the view table: the id asked for, a check on the result, and the name its controller
// is registered under.
struct ViewCase {
    const char* id;
    // True when the view is what the row builds.
    std::function<bool(KSWidgetView*)> built;
    // The controller registered for it; empty for none.
    const char* controller;
};

// Checks the view's type alone, for rows whose model is looked at in another test.
template <class T>
std::function<bool(KSWidgetView*)> Of() {
    return [](KSWidgetView* view) { return dynamic_cast<T*>(view) != nullptr; };
}

// Checks the types of both view and model. The model is fetched as the base type and then cast, so
// a model of the wrong kind gives false.
template <class V, class M>
std::function<bool(KSWidgetView*)> OfWithModel() {
    return [](KSWidgetView* view) {
        return dynamic_cast<V*>(view) && dynamic_cast<M*>(view->GetModel<zobrin::KSWidgetModel>());
    };
}

// Sub-lobbies share one view class, so the type alone would not tell two rows apart; the layout
// name and the model's type do.
std::function<bool(KSWidgetView*)> SubLobby(const char* layout,
                                            std::function<bool(zobrin::KSWidgetModel*)> model) {
    // The layout is captured as a pointer, which holds because the rows pass string literals.
    return [layout, model](KSWidgetView* view) {
        auto* sub = dynamic_cast<kestova::GenericSubLobbyView*>(view);
        return sub && sub->GetWidgetId() == layout && model(view->GetModel<zobrin::KSWidgetModel>());
    };
}

template <class M>
std::function<bool(zobrin::KSWidgetModel*)> ModelOf() {
    return [](zobrin::KSWidgetModel* model) { return dynamic_cast<M*>(model) != nullptr; };
}

// All views are built first and stay alive together, then all are destroyed. Thus the controllers
// have to coexist under their own names. Two lobbies borrow a model: kenobingo uses keno's and
// table games uses blackjack's.
TEST_F(WLGameDelegateWidgetsTest, EveryIdOfTheTableBuildsItsViewModelAndController) {
    const ViewCase cases[] = {
        {"MainLobby",
         [](KSWidgetView* v) {
             auto* main = dynamic_cast<kestova::MainLobbyView*>(v);
             return main && main->getLaunchSingleMachineDirectly() && v->GetModel<kestova::MainLobbyModel>();
         },
         ""},
        {"slots_lobby", SubLobby("SlotSublobbyView", ModelOf<kestova::SlotsSubLobbyModel>()), ""},
        {"keno_lobby", SubLobby("KenoSublobbyView", ModelOf<kestova::KenoSubLobbyModel>()), ""},
        {"kenobingo_lobby", SubLobby("KenoBingoSublobbyView", ModelOf<kestova::KenoSubLobbyModel>()), ""},
        {"tablegames_lobby", SubLobby("TableGamesSublobbyView", ModelOf<kestova::BlackjackSubLobbyModel>()),
         ""},
        {"poker_lobby", SubLobby("PokerSublobbyView", ModelOf<kestova::PokerSubLobbyModel>()), ""},
        {"blackjack_lobby", SubLobby("BlackjackSublobbyView", ModelOf<kestova::BlackjackSubLobbyModel>()),
         ""},
        {"bingo_lobby", SubLobby("BingoSubLobbyView", ModelOf<kestova::BingoSubLobbyModel>()), ""},
        {"MostPlayedWidget", OfWithModel<kestova::KSIconsContainerView, kestova::KSIconsContainerModel>(),
         "MostPlayedWidgetController"},
        {"TopFeaturedWidget", OfWithModel<kestova::KSIconsContainerView, kestova::KSIconsContainerModel>(),
         "TopFeaturedWidgetController"},
        {"HourlyBonusWidget", OfWithModel<zobrin::HourlyBonusView, zobrin::HourlyBonusModel>(),
         "HourlyBonusWidgetContainer"},
        {"SplitCartButtonWidget",
         [](KSWidgetView* v) {
             auto* split = dynamic_cast<kestova::SplitCartButtonView*>(v);
             // A load count of 1 means the factory has already loaded the view, and did so once.
             return split && split->GetLoadCount() == 1;
         },
         "SplitCartButtonController"},
        {"HudCartButtonWidget",
         [](KSWidgetView* v) {
             auto* sale = dynamic_cast<kestova::SaleCartButtonWidget*>(v);
             // The widget's own id, "SaleCartButton", differs from both the id asked for and the
             // controller's name.
             return sale && sale->GetLoadCount() == 1 && sale->GetWidgetId() == "SaleCartButton";
         },
         "CartButtonController"},
        {"FlexibleWidget", OfWithModel<zobrin::FlexibleWidgetContainerView, zobrin::FlexibleWidgetModel>(),
         "FlexibleWidget"},
        {"LobbyKSEmailConnectWidget",
         OfWithModel<kestova::KSEmailConnectWidget, kestova::KSEmailConnectConfig>(), ""},
        {"PokerLobbyWidget",
         [](KSWidgetView* v) {
             auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetView*>(v);
             // Lazily initialised: the model is there, not yet loaded.
             return tabbed && !tabbed->GetPanOnStart() && !tabbed->GetinitLoadCompletedStatus() &&
                    v->GetModel<kestova::KSSubLobbyTabbedWidgetModel>();
         },
         "PokerLobbyWidget"},
        {"SlotsLobbyWidget",
         [](KSWidgetView* v) {
             auto* tabbed = dynamic_cast<kestova::KSSubLobbyTabbedWidgetView*>(v);
             // Differs from the poker row in the pan flag, which is on here because no machine is
             // current.
             return tabbed && tabbed->GetPanOnStart() && !tabbed->GetinitLoadCompletedStatus();
         },
         "SlotsLobbyWidget"},
        {"CCPAWidget", OfWithModel<kestova::CCPAWidget, kestova::CCPAWidgetModel>(), ""},
        {"DeleteConfirmationInfoWidget", Of<kestova::DeleteConfirmationWidget>(), ""},
        {"GenericDeleteInfoWidget", Of<kestova::GenericDeleteInfoWidget>(), ""},
        {"DeleteMyAccountWidget",
         [](KSWidgetView* v) {
             auto* step = dynamic_cast<kestova::DeleteMyAccountWidget*>(v);
             // The flag is off as no mobile defaults are set; the test of the delete-account steps
             // covers the other case.
             return step && !step->GetFlag();
         },
         ""},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied for each row, so that the first call seen below is this row's.
        delegate->hookCalls.clear();
        KSWidgetView* view = View(c.id);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(c.built(view));
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(delegate->hookCalls.empty());
        // Only the first call is compared: the product hook has to be asked before the casino's
        // table, whatever the row goes on to ask.
        EXPECT_EQ(delegate->hookCalls.front(), "view:" + std::string(c.id));
        // An empty name marks a row without a controller, so the test on the first character skips
        // it.
        if (*c.controller) {
            zobrin::KSWidgetController* controller = KSWidgetsManager::GetController(c.controller);
            ASSERT_NE(controller, nullptr);
            // The link has to hold both ways: the view knows the registered controller, and the
            // controller knows this view.
            EXPECT_EQ(view->GetController<zobrin::KSWidgetController>(), controller);
            EXPECT_EQ(controller->GetView<KSWidgetView>(), view);
        }
    }
    // The controllers go with their views.
    for (KSWidgetView* view : views) view->Destroy();
    // Already destroyed above, so the teardown must not find them here.
    views.clear();
    for (const ViewCase& c : cases) {
        if (*c.controller) {
            // A name still registered now would leave a controller pointing at a destroyed view.
            EXPECT_EQ(KSWidgetsManager::GetController(c.controller), nullptr) << c.id;
        }
    }
}

TEST_F(WLGameDelegateWidgetsTest, TheProductHookAnswersFirstAndUnknownIdsYieldNothing) {
    // One id the casino also knows and one it does not: the product's answer wins for the first
    // and is the only answer for the second.
    delegate->productViews = {"MainLobby", "VIPStatusTier"};
    for (const char* id : {"MainLobby", "VIPStatusTier"}) {
        delegate->hookCalls.clear();
        EXPECT_NE(dynamic_cast<zbrtest::ProductTestView*>(View(id)), nullptr) << id;
        // A single call: once the product answers, the casino's row is not run, so it asks for
        // nothing more.
        EXPECT_EQ(delegate->hookCalls, std::vector<std::string>{"view:" + std::string(id)}) << id;
    }
    delegate->productViews.clear();
    // Ids are matched exactly and by case: "SLOTS_LOBBY" is good for a screen but not for a view.
    // "SaleWidget" and "TitleWidget" are known ids that yield nothing while the registry holds no
    // sale.
    for (const char* id : {"VIPStatusTier", "PlayerCardCartWidget", "vip_lobby", "mainlobby", "SLOTS_LOBBY",
                           "SaleWidget", "TitleWidget", "PokerLobbyWidget2", "MostPlayed", ""})
        EXPECT_EQ(View(id), nullptr) << id;
}

TEST_F(WLGameDelegateWidgetsTest, LobbyViewsWithoutACasinoModelNeedTheProductsModel) {
    // Each row holds the id asked for, the layout expected, and the name under which the product
    // is asked for the model.
    const char* rows[][3] = {{"roulette_lobby", "rouletteSublobbyView", "ROULETTE"},
                             {"scratcher_lobby", "ScratchersSublobbyView", "SCRATCHERS"},
                             {"SubLobby:Trivia", "TriviaSubLobbyView", "TRIVIA"},
                             {"SubLobby:Bonus", "BonusSublobbyView", "BONUSLOBBY"}};
    // Without a product model the row gives no view at all, not a view without a model.
    for (const auto& row : rows) EXPECT_EQ(View(row[0]), nullptr) << row[0];
    // Same ids, same delegate: the added models are the only change between the null results above
    // and the views below.
    for (const auto& row : rows) delegate->productModels.insert(row[2]);
    for (const auto& row : rows) {
        auto* view = dynamic_cast<kestova::GenericSubLobbyView*>(View(row[0]));
        ASSERT_NE(view, nullptr) << row[0];
        EXPECT_EQ(view->GetWidgetId(), row[1]);
        // The test model remembers the name it was asked by, which shows that "SubLobby:Bonus"
        // asks for "BONUSLOBBY".
        EXPECT_EQ(view->GetModel<zbrtest::ProductTestModel>()->id, row[2]);
    }
}

TEST_F(WLGameDelegateWidgetsTest, IconStripsAreNamedAfterTheirIdsWithTheIconLayoutAndFont) {
    auto* mostPlayed = dynamic_cast<kestova::KSIconsContainerView*>(View("MostPlayedWidget"));
    auto* topFeatured = dynamic_cast<kestova::KSIconsContainerView*>(View("TopFeaturedWidget"));
    ASSERT_TRUE(mostPlayed && topFeatured);
    // The two strips are not named alike: the "Container" ending is in the first one's name, but
    // in the second one's widget id.
    EXPECT_EQ(mostPlayed->getName(), "MostPlayedWidgetContainer");
    EXPECT_EQ(topFeatured->getName(), "TopFeaturedWidget");
    EXPECT_EQ(topFeatured->GetWidgetId(), "TopFeaturedWidgetContainer");
    // Apart from their names both strips are set up the same, so one set of checks serves for
    // both.
    for (kestova::KSIconsContainerView* strip : {mostPlayed, topFeatured}) {
        EXPECT_EQ(strip->GetScroller()->GetScrollerType(), zobrin::kTileScrollerHorizontal);
        EXPECT_EQ(strip->GetAutoScrollDelay(), 120);
        EXPECT_FALSE(strip->GetCenterAlign());
        EXPECT_EQ(strip->GetDeferralStage(), -1) << "icons are not deferred";
        EXPECT_EQ(strip->GetIconLayout(), "MainLobbyIconWidget_layout_widget");
        EXPECT_EQ(strip->GetIconFontConfig(), "MainLobbyIconWidgetFontConfig.json");
        EXPECT_EQ(strip->GetIconFontName(), "");
    }
    auto* hourly =
        KSWidgetsManager::GetController<zobrin::HourlyBonusController>("HourlyBonusWidgetContainer");
    // Nothing is registered before the widget is created, so the controller found after the next
    // line comes from the factory.
    EXPECT_EQ(hourly, nullptr);
    View("HourlyBonusWidget");
    hourly = KSWidgetsManager::GetController<zobrin::HourlyBonusController>("HourlyBonusWidgetContainer");
    ASSERT_NE(hourly, nullptr);
    // The game delegate itself listens to the hourly bonus. The cast picks its interface part,
    // whose address may differ from that of the whole object.
    EXPECT_EQ(hourly->GetDelegate(), static_cast<zobrin::HourlyBonusControllerDelegate*>(delegate));
}

// The flag goes off only when a machine type and a machine object are both set. Type 0 with no
// object, or an object with type -1, leaves it on.
TEST_F(WLGameDelegateWidgetsTest, TheSlotsLobbyFlagIsOffWhileAMachineIsCurrent) {
    // Not released here; the pool is not drained inside the loop, so one object serves all four
    // cases.
    auto* machine = new kestova::KSMachineVO();  // the pool's
    struct Case {
        int type;
        bool machineVO;
        bool flag;
    } cases[] = {{-1, false, true}, {-1, true, true}, {0, false, true}, {0, true, false}};
    for (const Case& c : cases) {
        kestova::KSGame::GetInstance()->setCurrentMachineType(
            static_cast<kestova::KSMachineCategory>(c.type));
        kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(c.machineVO ? machine : nullptr);
        // A new view for each case, because the flag is worked out when the view is created.
        auto* view = dynamic_cast<kestova::KSSubLobbyTabbedWidgetView*>(View("SlotsLobbyWidget"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetPanOnStart(), c.flag) << c.type << " " << c.machineVO;
    }
}

TEST_F(WLGameDelegateWidgetsTest, TheDeleteAccountStepsLayoutsFontsAndFlag) {
    struct Case {
        const char* id;
        const char* layout;
    } cases[] = {{"DeleteConfirmationInfoWidget", "DeleteConfirmationWidget_layout_widget"},
                 {"GenericDeleteInfoWidget", "GenericDeleteInfoWidget_layout_widget"},
                 {"DeleteMyAccountWidget", "DeleteMyAccountWidget_layout_widget"}};
    for (const Case& c : cases) {
        auto* model = View(c.id)->GetModel<zobrin::KSGenericWidgetModel<bool>>();
        // Stops before the first layout is read if the list is empty.
        ASSERT_EQ(model->GetLayouts().size(), 1u);
        EXPECT_EQ(model->GetLayouts()[0].layoutName, c.layout);
        EXPECT_EQ(model->fontConfigFile, "GenericDeleteAccountFontConfig.json");
        EXPECT_FALSE(model->value);
    }
    auto* defaults = new kestova::KSMobileDefaultsVO();  // the pool's
    // Having a defaults object is enough to turn the flag on, since a new one is passed with no
    // field changed. The flag is read at creation, so this has to come before View.
    kestova::KSGame::SetMobileDefaults(defaults);
    EXPECT_TRUE(dynamic_cast<kestova::DeleteMyAccountWidget*>(View("DeleteMyAccountWidget"))->GetFlag());
    // The defaults are static and would otherwise carry over into later tests, where the flag is
    // expected to be off.
    kestova::KSGame::SetMobileDefaults(nullptr);
}

// The opening place decides two fields together: "lobby_carousel_2" contains "carousel", so the
// carousel flag is on and the marker empty. Any other place in the table, the empty one included,
// gives the "GiftCenter" marker and no flag.
TEST_F(WLGameDelegateWidgetsTest, TheEmailConnectWidgetTakesItsPopupsEntryOutOfTheRegistry) {
    struct Case {
        const char* openedFrom;
        bool entry;
        const char* marker;
        bool carousel;
    } cases[] = {
        {"lobby_carousel_2", true, "", true},
        {"settings", true, "GiftCenter", false},
        {"", true, "GiftCenter", false},
        // No entry at all: read as an empty opening place.
        {"", false, "GiftCenter", false},
    };
    // Kept to show at the end of each case that reading an entry neither replaces nor drops the
    // dictionary.
    engine::Dictionary* registry = delegate->getPopupParams();
    ASSERT_NE(registry, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openedFrom);
        if (c.entry) {
            // As the popup leaves it; the popup and its parameters are gone by the time the widget reads.
            zobrin::KSPopupScreen* popup =
                delegate->CreatePopupObject("KSEmailConnectPopup", Entry(c.openedFrom));
            ASSERT_NE(popup, nullptr);
            popup->release();
            // Drops the pool's references to the entry and its strings, so the registry's own
            // reference has to keep them alive for the widget.
            engine::AutoreleasePool::shared().drain();
        }
        auto* view = dynamic_cast<kestova::KSEmailConnectWidget*>(View("KSEmailConnectWidget"));
        ASSERT_NE(view, nullptr);
        auto* config = view->GetModel<kestova::KSEmailConnectConfig>();
        // In the last case there is no entry, and the earlier ones were removed, so a leftover
        // "settings" would show up here.
        EXPECT_EQ(config->openedFrom, c.openedFrom);
        EXPECT_EQ(config->popupAfterClose, c.marker);
        EXPECT_EQ(config->isFromCarousel, c.carousel);
        EXPECT_EQ(config->fontName, "IBMPlexSans-SemiBold");
        EXPECT_EQ(config->fontSize, 15);
        EXPECT_EQ(config->placeholderColor.r, 182);
        EXPECT_EQ(config->placeholderColor.g, 129);
        EXPECT_EQ(config->placeholderColor.b, 232);
        // The widget takes its entry out, so a later widget cannot pick up the opening place of an
        // earlier popup.
        EXPECT_EQ(registry->objectForKey("KSEmailConnectPopup"), nullptr);
        // The registry is the same live dictionary.
        EXPECT_EQ(delegate->getPopupParams(), registry);
    }
}

// Follows the registry through several popups: the e-mail widget empties its own entry, then the
// sale and title widgets still find theirs in the same dictionary.
TEST_F(WLGameDelegateWidgetsTest, TheSaleAndTitleWidgetsReadTheRegistryAfterAnEmailConnect) {
    engine::Dictionary* registry = delegate->getPopupParams();
    zobrin::KSPopupScreen* email = delegate->CreatePopupObject("KSEmailConnectPopup", Entry("carousel"));
    email->release();
    View("KSEmailConnectWidget");
    // A registry held by the pool alone would be gone after this drain, and the next line would
    // write to a dead object.
    engine::AutoreleasePool::shared().drain();

    // The cart's entry is put in directly, with no popup, and without placement or trigger, which
    // is why the cart rows expect "" and 0.
    registry->setObject(Entry("", Sale("cartSale")), "CartPopup");
    engine::Dictionary* saleParameters = Entry("", Sale("flash"));
    saleParameters->setObject(engine::String::create("lobby"), "initiatedFrom");
    // Passed as text and read as a number: "4" here becomes trigger type 4 in the model.
    saleParameters->setObject(engine::String::create("4"), "triggerType");
    zobrin::KSPopupScreen* salePopup = delegate->CreatePopupObject("SalePopup", saleParameters);
    ASSERT_NE(salePopup, nullptr);
    salePopup->release();
    // The sale popup is released and the pool emptied, so the flash sale lives on only through the
    // registry.
    engine::AutoreleasePool::shared().drain();

    // The order of the rows matters, as each widget may change the registry for the next one.
    struct Case {
        const char* id;
        const char* form;
        const char* saleType;
        const char* placement;
        int trigger;
    } cases[] = {
        {"SaleWidget", "sale", "flash", "lobby", 4},
        // The sale popup's entry is used once; then the cart's.
        {"SaleWidget", "cart", "cartSale", "", 0},
        {"TitleWidget", "title", "cartSale", "", 0},
        {"TitleWidget", "title", "cartSale", "", 0},
    };
    for (const Case& c : cases) {
        // The first SaleWidget uses up the "SalePopup" entry and shows the flash sale; the second
        // finds it gone and falls back to the cart's sale.
        KSWidgetView* view = View(c.id);
        ASSERT_NE(view, nullptr) << c.id;
        auto* model = view->GetModel<kestova::SaleWidgetModel>();
        EXPECT_EQ(model->GetForm(), c.form);
        // The sale has to be there before its type is read on the next line.
        ASSERT_NE(model->GetSale(), nullptr);
        EXPECT_EQ(model->GetSale()->type, c.saleType);
        EXPECT_EQ(model->GetPlacement(), c.placement);
        EXPECT_EQ(model->GetTriggerType(), c.trigger);
    }
    EXPECT_EQ(registry->objectForKey("SalePopup"), nullptr);
    // The cart's entry has been read three times and is still there, unlike the sale popup's.
    EXPECT_NE(registry->objectForKey("CartPopup"), nullptr);
    // With both entries gone neither widget has a sale to show, and the factory returns no view.
    registry->removeObjectForKey("CartPopup");
    EXPECT_EQ(View("SaleWidget"), nullptr);
    EXPECT_EQ(View("TitleWidget"), nullptr);
}

TEST_F(WLGameDelegateWidgetsTest, TheRegistryIsRetainedAndReplacedThroughItsSetter) {
    engine::Dictionary* replacement = engine::Dictionary::create();
    // The setter has to retain: the new dictionary has so far only the pool's reference, which the
    // next line drops.
    delegate->setPopupParams(replacement);
    engine::AutoreleasePool::shared().drain();
    // Still alive: the delegate holds it.
    replacement->setObject(Entry("carousel"), "KSEmailConnectPopup");
    // The entry was written after the swap, so the carousel flag shows that the widget reads the
    // replacement and not the first registry.
    EXPECT_TRUE(View("KSEmailConnectWidget")->GetModel<kestova::KSEmailConnectConfig>()->isFromCarousel);
    // A null registry is accepted and acts like one without entries: no sale view, and an e-mail
    // widget that takes its opening place as empty.
    delegate->setPopupParams(nullptr);
    EXPECT_EQ(View("SaleWidget"), nullptr);
    EXPECT_FALSE(View("KSEmailConnectWidget")->GetModel<kestova::KSEmailConnectConfig>()->isFromCarousel);
}

}  // namespace
