// The casino delegate's widget view factory: the lobby views, the lobby
// widgets with their controllers, the e-mail connect and privacy widgets, the
// sale popup's widgets read from the popup parameter registry and the
// delete-account steps, after the product's hook.
#include "account/CCPAWidget.h"
#include "account/CCPAWidgetModel.h"
#include "account/DeleteAccountWidgets.h"
#include "account/KSEmailConnectWidget.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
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

#include <string>

namespace whitelabel {

namespace {

bool Is(const std::string& id, const char* text) {
    return zobrin::ZBRString::isEqualToString(id, text);
}

// A case-sensitive substring test, looser than Is. A branch that uses it also catches longer ids
// that have the text anywhere inside, so its place in the chain of tests matters.
bool Contains(const std::string& id, const char* text) {
    return id.find(text) != std::string::npos;
}

// Registered under its own name; the view gives it up when it goes.
template <class Controller>
Controller* Register(Controller* controller) {
    zobrin::KSWidgetsManager::GetInstance();
    // The key is whatever the controller reports about itself. The names handed to the
    // constructors below follow no single pattern: the id plus "Controller" for icon containers,
    // the id plus "Container" for the hourly bonus, fixed names for the cart buttons, and the bare
    // id for the flexible and tabbed widgets. Check the branch before looking a controller up by
    // name.
    zobrin::KSWidgetsManager::AddController(controller, controller->GetControllerName());
    return controller;
}

// A view initialised with the model of the id, or nothing (and no view) when
// no model factory knows the id.
zobrin::KSWidgetView* WithModel(zobrin::KSWidgetView* view, zobrin::KSWidgetModel* model) {
    // Callers build the view and ask for the model in the same call expression, so a view already
    // exists when the model turns out to be null and has to be destroyed here.
    if (!model) {
        view->Destroy();
        return nullptr;
    }
    view->initWithModel(model);
    return view;
}

// True only when the current machine type is not -1 and the machine manager also has a current
// machine VO. With type -1 the manager is not asked at all.
bool MachineIsCurrent() {
    return static_cast<int>(kestova::KSGame::GetInstance()->getCurrentMachineType()) != -1 &&
           kestova::KSMachineManager::GetInstance()->getCurrentMachineVO();
}

// A null registry, a missing id and an object of another type all give null, so callers need just
// one check. The helpers below accept that null in turn.
engine::Dictionary* EntryOf(engine::Dictionary* registry, const char* id) {
    return registry ? dynamic_cast<engine::Dictionary*>(registry->objectForKey(id)) : nullptr;
}

// Returns a copy, which stays valid after the entry is removed from the registry. A missing entry,
// a missing key or a value that is not an engine::String reads as empty text.
std::string TextOf(engine::Dictionary* entry, const char* key) {
    auto* text = entry ? dynamic_cast<engine::String*>(entry->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// Numbers are stored as text and parsed here. Anything missing or of another type gives 0, which a
// caller cannot tell from a stored "0".
int NumberOf(engine::Dictionary* entry, const char* key) {
    auto* text = entry ? dynamic_cast<engine::String*>(entry->objectForKey(key)) : nullptr;
    return text ? text->intValue() : 0;
}

kestova::KSSalesVO* SaleOf(engine::Dictionary* entry) {
    return entry ? dynamic_cast<kestova::KSSalesVO*>(entry->objectForKey("salevo")) : nullptr;
}

// Ties a lobby id to the layout name given to its view and the id given to CreateModelForID. Model
// ids may repeat: "tablegames_lobby" gets the layout "TableGamesSublobbyView" with the model
// "BLACKJACK", the same model id as "blackjack_lobby". "vip_lobby" has no row, so in this delegate
// its view can come only from the product's hook.
struct LobbyViewRow {
    const char* id;
    const char* layout;
    const char* model;
};

// The sub-lobby views in the order they are compared.
const LobbyViewRow kSubLobbyViews[] = {
    {"slots_lobby", "SlotSublobbyView", "SLOTS"},
    {"keno_lobby", "KenoSublobbyView", "KENO"},
    {"kenobingo_lobby", "KenoBingoSublobbyView", "KENO"},
    {"tablegames_lobby", "TableGamesSublobbyView", "BLACKJACK"},
    {"poker_lobby", "PokerSublobbyView", "POKER"},
    {"blackjack_lobby", "BlackjackSublobbyView", "BLACKJACK"},
    {"roulette_lobby", "rouletteSublobbyView", "ROULETTE"},
    {"scratcher_lobby", "ScratchersSublobbyView", "SCRATCHERS"},
    {"SubLobby:Trivia", "TriviaSubLobbyView", "TRIVIA"},
    {"SubLobby:Bonus", "BonusSublobbyView", "BONUSLOBBY"},
    {"bingo_lobby", "BingoSubLobbyView", "BINGO"},
};

// Shared by the three delete-account widgets, which differ here only in view class and layout. The
// layout and font config are set before initWithModel, so the view receives a complete model.
zobrin::KSWidgetView* DeleteAccountStep(zobrin::KSWidgetView* view, const char* layout) {
    auto* model = new zobrin::KSGenericWidgetModel<bool>(false);
    model->AddLayout(layout, 1);
    model->fontConfigFile = "GenericDeleteAccountFontConfig.json";
    view->initWithModel(model);
    return view;
}

}  // namespace

zobrin::KSWidgetView* WLGameDelegate::CreateIconsContainerView(const std::string& name) {
    zobrin::KSWidgetModel* model = CreateModelForID(name);
    // The model is asked for before any view is built, so this early return leaves nothing to
    // destroy. The branches of CreateWidgetView that call CreateModelForID themselves keep the
    // same order.
    if (!model) return nullptr;
    auto* view = new kestova::KSIconsContainerView(name + "Container", 0, 120, false, false);
    view->SetCustomLayoutForIcon("MainLobbyIconWidget_layout_widget");
    view->SetCustomFontForIcon("MainLobbyIconWidgetFontConfig.json", "");
    view->initWithModel(model);
    // "TopFeaturedWidget" has its bare id set as the view's name; "MostPlayedWidget" was
    // constructed with "MostPlayedWidgetContainer" and is not renamed.
    if (Is(name, "TopFeaturedWidget")) view->setName(name);
    Register(new kestova::KSGenericIconsController(model, view, name + "Controller"));
    return view;
}

zobrin::KSWidgetView* WLGameDelegate::CreateEmailConnectWidget() {
    auto* view = new kestova::KSEmailConnectWidget();
    auto* config =
        new kestova::KSEmailConnectConfig("IBMPlexSans-SemiBold", 15, {255, 255, 255}, {182, 129, 232});
    config->AddLayout("KSEmailConnectWidget_layout_widget", 1);
    // The popup left its parameters in the registry under its own id; the
    // widget takes them out, so they do not outlive the one widget they are
    // for. A missing entry reads as an empty opening place.
    if (m_popupParams) {
        const std::string openedFrom = TextOf(EntryOf(m_popupParams, kEmailConnectPopupId), "OpenedFrom");
        // An opening place such as "lobby_carousel" sets isFromCarousel; any other, including a
        // missing one, names "GiftCenter" as popupAfterClose. Without a registry this block is
        // skipped and the config keeps its constructed values.
        const bool fromCarousel = Contains(openedFrom, "carousel");
        config->popupAfterClose = fromCarousel ? "" : "GiftCenter";
        config->isFromCarousel = fromCarousel;
        config->openedFrom = openedFrom;
        m_popupParams->removeObjectForKey(kEmailConnectPopupId);
    }
    view->initWithModel(config);
    return view;
}

zobrin::KSWidgetView* WLGameDelegate::CreateSaleWidget() {
    engine::Dictionary* sale = EntryOf(m_popupParams, "SalePopup");
    // The sale entry wins when both are present. With "SalePopup" and "CartPopup" both registered,
    // a first call builds the sale form and removes its entry, and a second call then finds only
    // the cart and builds the cart form. With neither there is no widget.
    engine::Dictionary* entry = sale ? sale : EntryOf(m_popupParams, "CartPopup");
    if (!entry) return nullptr;
    auto* view = new kestova::SaleWidgetView();
    auto* model = new kestova::SaleWidgetModel(SaleOf(entry), TextOf(entry, "initiatedFrom"),
                                               NumberOf(entry, "triggerType"));
    if (sale)
        model->InitializeSale(SaleOf(entry));
    else
        model->InitializeCart(SaleOf(entry));
    // The model is filled by InitializeSale or InitializeCart before the view gets it. Reads of
    // the entry belong above the removal that follows.
    view->initWithModel(model);
    // The sale form is for one widget; the cart's entry stays for the cart popup's other widgets.
    if (sale) m_popupParams->removeObjectForKey("SalePopup");
    return view;
}

zobrin::KSWidgetView* WLGameDelegate::CreateTitleWidget() {
    // Reads the cart's entry without removing it, so the title can be built before or after the
    // sale widget. A "SalePopup" entry is not considered.
    engine::Dictionary* cart = EntryOf(m_popupParams, "CartPopup");
    if (!cart) return nullptr;
    auto* view = new kestova::TitleWidget();
    auto* model = new kestova::SaleWidgetModel(SaleOf(cart), "", 0);
    model->InitializeTitle(SaleOf(cart));
    view->initWithModel(model);
    return view;
}

zobrin::KSWidgetView* WLGameDelegate::CreateWidgetView(const std::string& name) {
    // A view from the product's hook replaces the default one. A null from it means only that the
    // defaults below are tried, so the hook cannot suppress a built-in widget by returning null.
    if (zobrin::KSWidgetView* view = CreateWLWidgetView(name)) return view;

    if (Is(name, "MainLobby"))
        return WithModel(new kestova::MainLobbyView(true), CreateModelForID("MAINLOBBY"));
    for (const LobbyViewRow& row : kSubLobbyViews)
        if (Is(name, row.id))
            return WithModel(new kestova::GenericSubLobbyView(row.layout), CreateModelForID(row.model));

    if (Is(name, "MostPlayedWidget") || Is(name, "TopFeaturedWidget")) return CreateIconsContainerView(name);

    if (Is(name, "HourlyBonusWidget")) {
        zobrin::KSWidgetModel* model = CreateModelForID(name);
        if (!model) return nullptr;
        auto* view = new zobrin::HourlyBonusView(name);
        // The controller before the model, unlike the other widgets.
        Register(new zobrin::HourlyBonusController(model, view, name + "Container", this));
        view->initWithModel(model);
        return view;
    }
    if (Is(name, "SplitCartButtonWidget")) {
        zobrin::KSWidgetModel* model = CreateModelForID(name);
        if (!model) return nullptr;
        auto* view = new kestova::SplitCartButtonView(name);
        view->initWithModel(model);
        // Both cart button branches call OnViewLoad themselves, after the model is set and before
        // the controller is constructed with the view.
        view->OnViewLoad();
        Register(new kestova::KSCartButtonController(model, view, "SplitCartButtonController"));
        return view;
    }
    // "SplitCartButtonWidget" also contains this text, so its exact test has to stay above this
    // one. The full id selects the model, while the view and controller names are fixed for every
    // id that lands here.
    if (Contains(name, "CartButtonWidget")) {
        zobrin::KSWidgetModel* model = CreateModelForID(name);
        if (!model) return nullptr;
        auto* view = new kestova::SaleCartButtonWidget("SaleCartButton");
        view->LoadFontConfig("SaleCartButtonFontConfig.json", "");
        view->initWithModel(model);
        view->OnViewLoad();
        Register(new kestova::KSCartButtonController(model, view, "CartButtonController"));
        return view;
    }
    if (Is(name, "FlexibleWidget")) {
        zobrin::KSWidgetModel* model = CreateModelForID(name);
        if (!model) return nullptr;
        auto* view = new zobrin::FlexibleWidgetContainerView(name);
        view->initWithModel(model);
        Register(new zobrin::FlexibleWidgetController(model, view, name));
        return view;
    }
    if (Contains(name, "KSEmailConnectWidget")) return CreateEmailConnectWidget();
    if (Is(name, "PokerLobbyWidget") || Is(name, "SlotsLobbyWidget")) {
        zobrin::KSWidgetModel* model = CreateModelForID(name);
        if (!model) return nullptr;
        // True only for the slots widget while no machine is current: type -1 gives true, a
        // current type with its VO gives false. The poker widget gets false without the machine
        // being looked at.
        const bool flag = Is(name, "SlotsLobbyWidget") && !MachineIsCurrent();
        auto* view = new kestova::KSSubLobbyTabbedWidgetView(name, flag);
        view->LazyInitWithModel(model);
        Register(new kestova::KSSubLobbyTabbedWidgetController(model, view, name));
        return view;
    }
    if (Is(name, "CCPAWidget")) {
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        // This model is built directly from the game data manager's texts; CreateModelForID is not
        // involved and no controller is registered.
        auto* model =
            new kestova::CCPAWidgetModel(data->getCCPAMessage(), data->getCCPATOSURL(), data->getCCPAPPURL());
        model->AddLayout("CCPAWidget_layout_widget", 1);
        model->fontConfigFile = "CCPAWidgetFontConfig.json";
        auto* view = new kestova::CCPAWidget();
        view->initWithModel(model);
        return view;
    }
    if (Is(name, "SaleWidget")) return CreateSaleWidget();
    if (Is(name, "TitleWidget")) return CreateTitleWidget();
    // Known ids that the casino framework builds nothing for.
    if (Is(name, "VIPStatusTier") || Is(name, "PlayerCardCartWidget")) return nullptr;
    if (Is(name, "DeleteConfirmationInfoWidget"))
        return DeleteAccountStep(new kestova::DeleteConfirmationWidget(),
                                 "DeleteConfirmationWidget_layout_widget");
    if (Is(name, "GenericDeleteInfoWidget"))
        return DeleteAccountStep(new kestova::GenericDeleteInfoWidget(),
                                 "GenericDeleteInfoWidget_layout_widget");
    if (Is(name, "DeleteMyAccountWidget"))
        return DeleteAccountStep(
            new kestova::DeleteMyAccountWidget(kestova::KSGame::GetMobileDefaults() != nullptr),
            "DeleteMyAccountWidget_layout_widget");
    // An unknown id yields null, which CreateScreenObject passes on as no screen, so a new lobby
    // needs a view here or in the hook as well as its screen row.
    return nullptr;
}

}  // namespace whitelabel
