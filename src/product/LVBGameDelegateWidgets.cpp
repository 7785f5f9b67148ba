// The product's widget-view hook: the sale and cart widgets, the power-ups
// list, the main lobby view, the loading background, the coming-soon page,
// the spinner, the gift tab, the migration and hourly bonuses, and the
// sign-in, account and deletion pages, tested in a fixed order. The widgets
// of the sign-in and sale popups read what the popup factory stored for them
// in the popup parameters.
#include "account/DeleteAccountWidgets.h"
#include "account/IDFAWidget.h"
#include "account/IDFAWidgetModel.h"
#include "account/LogOutWidgetView.h"
#include "account/LogoutConfirmationWidget.h"
#include "account/OtherLoginWidgetView.h"
#include "account/RestorePasswordWidgetView.h"
#include "account/SignInWidgets.h"
#include "account/SwitchAccountsWidget.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "bingo/widgets/LoadingBGView.h"
#include "casino/GenericInfoWidget.h"
#include "casino/GenericInfoWidgetModel.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/LoadingSpinner.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/KSGiftTabWidget.h"
#include "lobby/ComingSoonWidget.h"
#include "lobby/LVBMainLobbyView.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "marketing/ZBRAdsManager.h"
#include "product/LVBGameDelegate.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "rewards/welcome/WelcomePopupWidgetView.h"
#include "sales/KSSalesVO.h"
#include "sales/SaleCartButtonWidget.h"
#include "sales/SaleWidget.h"
#include "store/KSPowerUpsVO.h"
#include "store/UserPowerUps.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace lvb {

namespace {

// Serves twice in CreateWLWidgetView, as the part searched for in the id and as the name given to
// the spinner: an id such as "ShopLoadingSpinner" still gets a spinner named "LoadingSpinner".
constexpr const char* kSpinnerName = "LoadingSpinner";
constexpr const char* kSignOnFonts = "SingleSignOnWidgetFontConfig.json";
constexpr const char* kDeleteAccountFonts = "GenericDeleteAccountFontConfig.json";
constexpr const char* kVerificationFonts = "EmailVerificationWidgetFontConfig.json";
constexpr const char* kEmailFieldFont = "IBMPlexSans-SemiBold";
const kestova::KSRGBColour kWhite{255, 255, 255};

bool Contains(const std::string& id, const char* part) {
    return id.find(part) != std::string::npos;
}

// The model gets its layout and font configuration, then binds to the view.
zobrin::KSWidgetView* Bind(zobrin::KSWidgetView* view, zobrin::KSWidgetModel* model, const char* layout,
                           int kind, const char* fonts) {
    model->AddLayout(layout, kind);
    // Null keeps the font configuration the model already has; the sale cart button relies on this
    // and loads its fonts on the view instead.
    if (fonts) model->fontConfigFile = fonts;
    view->initWithModel(model);
    return view;
}

// Creates the controller for a model and view pair and hands it to the widgets manager under the
// same name it is constructed with. No pointer is kept here, so other code has to reach the
// controller through the manager.
template <class Controller>
void Register(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view, const char* name) {
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(new Controller(model, view, name), name);
}

// The parameters the popup factory stored under the popup's name, or null
// (also while the delegate has no parameter registry yet).
engine::Dictionary* StoredParameters(engine::Dictionary* registry, const char* popup) {
    // A missing entry and an entry that is not a dictionary both come out as null. The pointer is
    // borrowed from the registry, so callers read all they need before Forget removes the entry.
    return registry ? dynamic_cast<engine::Dictionary*>(registry->objectForKey(popup)) : nullptr;
}

void Forget(engine::Dictionary* registry, const char* popup) {
    if (registry) registry->removeObjectForKey(popup);
}

// A widget of a popup that always stores its parameters was asked for
// without them: it is built with nothing from them.
void ReportMissingParameters(const std::string& widgetId, const char* popup) {
    // The report is all that happens: the calling method carries on and still creates the widget,
    // with its model's defaults. The message names both the widget and the popup whose entry was
    // absent.
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        "Popup Parameters Missing", widgetId + " built without the \"" + std::string(popup) + "\" parameters",
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

// Reads a 64-bit number that is stored as text. "5000000000" comes back whole although it exceeds
// 32 bits, "125abc" gives 125, "abc" gives 0, and a value beyond the 64-bit range is clamped to
// the nearest limit by strtoll.
int64_t Int64Member(engine::Dictionary* from, const char* key) {
    const std::string text = zobrin::TextMember(from, key);
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

// Gives 0 for a null dictionary, a missing key and a value that is not an engine string, so a
// caller cannot tell these from a stored zero.
double DoubleMember(engine::Dictionary* from, const char* key) {
    auto* text = from ? dynamic_cast<engine::String*>(from->objectForKey(key)) : nullptr;
    return text ? text->doubleValue() : 0;
}

kestova::KSSalesVO* SaleOf(engine::Dictionary* parameters) {
    return parameters ? dynamic_cast<kestova::KSSalesVO*>(parameters->objectForKey("salevo")) : nullptr;
}

// Creates the model for both the sale and the cart widget; the caller still has to initialise it,
// with InitializeSale or InitializeCart, before the view gets it.
kestova::SaleWidgetModel* SaleModelOf(engine::Dictionary* parameters) {
    return new kestova::SaleWidgetModel(SaleOf(parameters), zobrin::TextMember(parameters, "initiatedFrom"),
                                        zobrin::IntMember(parameters, "type"));
}

// "isUnsubscribeLinkEnabled" of the first "mobileDefaults" row; false without a row.
bool UnsubscribeLinkEnabled() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::MobileDefaultsVO>("mobileDefaults");
    // The count is checked before the row is read, because && binds tighter than the conditional:
    // a null or empty array leads to a null row. A row of another type also ends as null, and the
    // result is then false.
    auto* first =
        rows && rows->count() ? dynamic_cast<kestova::MobileDefaultsVO*>(rows->objectAtIndex(0)) : nullptr;
    return first && first->isUnsubscribeLinkEnabled;
}

zobrin::KSWidgetView* UserPowerUps() {
    auto* model = new kestova::UserPowerUpsModel();
    auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    model->setUserPowerUps(record ? record->GetPowerUps() : nullptr);
    model->setPowerUpDescriptions(
        kestova::KSGameDataManager::GetVODictionary<kestova::KSPowerUpsVO>("powerups", "id"));
    model->setTweening(false);
    auto* view = new kestova::UserPowerUpsView("InGameFontConfig.json", nullptr, "MyPowerUpsView",
                                               "ProfilePowerUpItemIcon");
    Bind(view, model, "ProfilePowerUpPopup_layout_widget", 1, "InGameFontConfig.json");
    view->SetDescriptionColoumnChange(true);
    return view;
}

// Does without Bind because this model gets neither a layout nor a font configuration; the four
// background names are all it is given.
zobrin::KSWidgetView* LoadingBackground() {
    auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(std::vector<std::string>{
        "LoginLoadingBG", "LoginLoadingBG01", "LoginLoadingBG02", "LoginLoadingBG03"});
    auto* view = new whitelabel::LoadingBGView();
    view->initWithModel(model);
    return view;
}

zobrin::KSWidgetView* ReconnectInfo() {
    auto* model = new zobrin::GenericInfoWidgetModel(nullptr);
    model->title = "LOGIN ERROR";
    return Bind(new zobrin::GenericInfoWidget("Reconnect"), model, "ReconnectInfoWidget_layout_widget", 1,
                kSignOnFonts);
}

}  // namespace

// Building the view also changes the delegate's screen state, so a call has lasting effects: the
// current and the previous screen both become "LobbyScreen", the active name becomes "main_lobby",
// and the new view is recorded as the main lobby view.
zobrin::KSWidgetView* LVBGameDelegate::CreateMainLobbyWidgetView() {
    auto* model = new LVBMainLobbyModel();
    model->AddLayout("MainLobby", 2);
    model->fontConfigFile = "MainLobbyIconWidgetFontConfig.json";
    model->setMainLobbyBgMusic("gamebg.mp3");
    auto* view = new LVBMainLobbyView();
    view->initWithModel(model);
    setCurrentScreen("LobbyScreen");
    setPreviousScreen("LobbyScreen");
    setActiveScreenName("main_lobby");
    setMainLobbyView(view);
    return view;
}

// Returns null when the model made for this id is not an hourly bonus model. Otherwise the steps
// build on each other: ad state into the model, controller built around model and view, view
// initialised, controller attached.
zobrin::KSWidgetView* LVBGameDelegate::CreateHourlyBonusWidgetView(const std::string& id) {
    const bool videoReady = kestova::ZBRAdsManager::GetInstance()->IsRewardedVideoAdsReadyToPlay();
    auto* view = new zobrin::HourlyBonusView(id);
    zobrin::KSWidgetModel* model = CreateModelForID(id);
    auto* hourly = dynamic_cast<zobrin::HourlyBonusModel*>(model);
    // A null model and a model of another class both fail this cast. The view has not been given
    // the model yet, so each is disposed of on its own; deleting a null model does nothing.
    if (!hourly) {
        // Another model factory's answer is no hourly bonus.
        delete model;
        view->Destroy();
        return nullptr;
    }
    // The ad counts as available only if a video is ready and the event status is true as well;
    // with no video ready, the event manager is not asked.
    hourly->setAdAvailable(videoReady && kestova::KSPlatformEventManager::GetInstance()->GetEventStatus(
                                             kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
                                             kestova::KSPlatformEvents::PopupName::HOURLY_BONUS));
    // For the id "HourlyBonusWidget" the container name is "HourlyBonusWidgetContainer".
    auto* controller = new zobrin::HourlyBonusController(model, view, id + "Container", this);
    view->initWithModel(model);
    view->SetController(controller);
    return view;
}

// The "SalePopup" entry is tried first. If both popups have stored entries, this call builds the
// sale widget and removes just that entry, and the next call finds "CartPopup" and builds the cart
// widget. With neither entry the answer is null.
zobrin::KSWidgetView* LVBGameDelegate::CreateSaleWidgetView() {
    if (engine::Dictionary* sale = StoredParameters(getPopupParams(), "SalePopup")) {
        kestova::SaleWidgetModel* model = SaleModelOf(sale);
        model->InitializeSale(SaleOf(sale));
        auto* view = new kestova::SaleWidgetView();
        view->initWithModel(model);
        // Removed last, because the model is set up from the sale inside this entry. If the entry
        // stayed, the next request would build this sale again instead of reaching the cart.
        Forget(getPopupParams(), "SalePopup");
        return view;
    }
    if (engine::Dictionary* cart = StoredParameters(getPopupParams(), "CartPopup")) {
        kestova::SaleWidgetModel* model = SaleModelOf(cart);
        kestova::KSSalesVO* sale = SaleOf(cart);
        // Coin sales share the energy layout.
        const bool powerup = sale && sale->type == "powerup";
        // A null sale, or a type other than "powerup", selects the energy layout.
        InitializeCart(model, sale,
                       powerup ? "KSCartPopup_PowerupSaleWidget_layout_widget"
                               : "KSCartPopup_EnergySaleWidget_layout_widget");
        auto* view = new kestova::SaleWidgetView();
        view->initWithModel(model);
        Forget(getPopupParams(), "CartPopup");
        return view;
    }
    return nullptr;
}

// Depends on the cart entry still being stored: once CreateSaleWidgetView has built the cart
// widget and forgotten "CartPopup", this returns null. The title therefore has to be requested
// before the cart's sale widget.
zobrin::KSWidgetView* LVBGameDelegate::CreateTitleWidgetView() {
    engine::Dictionary* cart = StoredParameters(getPopupParams(), "CartPopup");
    if (!cart) return nullptr;
    auto* model = new kestova::SaleWidgetModel(SaleOf(cart), "", 0);
    model->InitializeTitle(SaleOf(cart));
    auto* view = new kestova::TitleWidget();
    view->initWithModel(model);
    // The cart's entry stays for its sale widget.
    return view;
}

// The popup entry is optional here: without "SingleSignOnPopup" nothing is reported, and
// isImmediateVerification keeps the value the model was constructed with. Reading the flag uses up
// the entry, so it applies to one widget.
zobrin::KSWidgetView* LVBGameDelegate::CreateEmailLoginWidgetView() {
    auto* model = new kestova::EmailLoginWidgetModel(kEmailFieldFont, 7, {0, 0, 0}, {100, 100, 100});
    model->isSingleSignOn = true;
    if (engine::Dictionary* signOn = StoredParameters(getPopupParams(), "SingleSignOnPopup")) {
        model->isImmediateVerification = zobrin::FlagMember(signOn, "ImmediateVerification");
        Forget(getPopupParams(), "SingleSignOnPopup");
    }
    auto* view = new kestova::EmailLoginWidgetView();
    // Registered first: the siblings look for it from the moment it exists.
    Register<kestova::EmailLoginWidgetController>(model, view, "EmailLoginWidgetController");
    return Bind(view, model, "EmailLoginWidget_layout_widget", 1, kSignOnFonts);
}

zobrin::KSWidgetView* LVBGameDelegate::CreateSwitchAccountsWidgetView() {
    // Written on each creation of this widget, before the parameters are looked at, so the setting
    // is false even when the popup stored nothing. In setBool the value comes first, then the key.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "SSO_ENABLE_FB_SYNC_REWARD");
    auto* model = new kestova::SwitchAccountsWidgetModel();
    if (engine::Dictionary* other = StoredParameters(getPopupParams(), "SwitchAccountsPopup")) {
        model->newBlobId = zobrin::TextMember(other, "newBlobId");
        model->loginType = zobrin::TextMember(other, "loginType");
        model->coins = Int64Member(other, "Coin");
        model->energy = Int64Member(other, "Energy");
        model->xp = Int64Member(other, "XP");
        model->level = Int64Member(other, "Level");
        model->levelFactor = DoubleMember(other, "LevelFactor");
        Forget(getPopupParams(), "SwitchAccountsPopup");
    } else {
        ReportMissingParameters("SwitchAccountsWidget", "SwitchAccountsPopup");
    }
    return Bind(new kestova::SwitchAccountsWidgetView(), model, "SwitchAccountsWidget_layout_widget", 1,
                "SwitchAccountsWidgetFontConfig.json");
}

zobrin::KSWidgetView* LVBGameDelegate::CreateVerifyEmailWidgetView() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Without a user manager the timer is 0. The value is kept in a local so that the model and,
    // further down, the manager receive the same number.
    const int32_t timer = users ? users->getVerifyEmailTimer() : 0;
    auto* model = new kestova::EmailValidationModel();
    if (engine::Dictionary* verify = StoredParameters(getPopupParams(), "VerifyEmailPopup")) {
        model->setImmediateVerification(zobrin::FlagMember(verify, "ImmediateVerification"));
        Forget(getPopupParams(), "VerifyEmailPopup");
    } else {
        ReportMissingParameters("VerifyEmailWidget", "VerifyEmailPopup");
    }
    model->setTimer(timer);
    if (users) users->setVerifyEmailTimer(timer);
    return Bind(new kestova::EmailValidationWidgetView(), model, "VerifyEmailWidget_layout_widget", 1,
                kVerificationFonts);
}

zobrin::KSWidgetView* LVBGameDelegate::CreateLogoutConfirmationWidgetView() {
    auto* model = new kestova::LogoutConfirmationModel();
    // The entry stays: the popup reads it too.
    if (engine::Dictionary* logout = StoredParameters(getPopupParams(), "LogoutConfirmationPopup")) {
        model->loginType = zobrin::TextMember(logout, "loginType");
        model->delegate =
            dynamic_cast<kestova::LogoutConfirmationDelegate*>(logout->objectForKey("delegate"));
    } else {
        ReportMissingParameters("LogoutConfirmationWidget", "LogoutConfirmationPopup");
    }
    return Bind(new kestova::LogoutConfirmationWidget(), model, "LogoutConfirmationWidget_layout_widget", 1,
                kSignOnFonts);
}

// The first match wins, and exact comparisons are mixed with substring tests, so moving a line can
// change the result: an id containing both "LoadingSpinner" and "KSGiftTabWidget" gives a spinner
// because that test comes first. Null has two meanings for the caller: the id is not known here,
// or the widget is known but its data is missing, as can happen with the sale, title, migration
// and hourly bonus widgets.
zobrin::KSWidgetView* LVBGameDelegate::CreateWLWidgetView(const std::string& id) {
    if (id == "SalesBtnWidget") {
        auto* view = new kestova::SaleCartButtonWidget("SaleCartButton");
        // The fonts are loaded on the view itself, which is why Bind gets null for them.
        view->LoadFontConfig("SaleCartButtonFontConfig.json", "");
        return Bind(view, new kestova::SaleCartButtonWidgetModel(), "CartSaleWidget", 1, nullptr);
    }
    if (id == "UserPowerups") return UserPowerUps();
    if (id == "MainLobby") return CreateMainLobbyWidgetView();
    if (id == "PlayerLoginBGWidget" || id == "LoadingBgWidget") return LoadingBackground();
    if (id == "ComingSoon") return new ComingSoonWidget("ComingSoon");
    if (Contains(id, kSpinnerName)) return new zobrin::LoadingSpinner(kSpinnerName);
    if (Contains(id, "KSGiftTabWidget")) {
        auto* view = new kestova::KSGiftTabWidget();
        view->LazyInitWithModel(new zobrin::KSGenericWidgetModel<bool>(true));
        return view;
    }
    if (Contains(id, "MigrationBonus")) {
        // The model id is fixed, whatever surrounds "MigrationBonus" in the widget id. The model
        // is fetched before the view is created, so a null model can return at once with no view
        // to destroy.
        zobrin::KSWidgetModel* model = CreateModelForID("MigrationData");
        if (!model) return nullptr;
        auto* view = new lvb::WelcomePopupWidgetView("MigrationWidget");
        view->initWithModel(model);
        return view;
    }
    if (id == "HourlyBonusWidget") return CreateHourlyBonusWidgetView(id);
    if (id == "SaleWidget") return CreateSaleWidgetView();
    if (id == "TitleWidget") return CreateTitleWidgetView();
    if (id == "IDFAWidget")
        return Bind(new kestova::IDFAWidget(), new kestova::IDFAWidgetModel(), "IDFAWidget_layout_widget", 1,
                    "IDFAFontConfig.json");
    if (id == "BaseSignInWidget") {
        auto* view = new kestova::BaseSignInWidgetView();
        auto* model = new zobrin::GenericInfoWidgetModel(nullptr);
        // Registered before the layout: the siblings find it from the moment it exists.
        Register<kestova::BaseSignInWidgetController>(model, view, "BaseSignInWidgetController");
        return Bind(view, model, "BaseSignInWidget_layout_widget", 1, kSignOnFonts);
    }
    if (id == "EmailLoginWidget") return CreateEmailLoginWidgetView();
    if (id == "OtherLoginWidget")
        return Bind(new kestova::OtherLoginWidgetView(), new zobrin::GenericInfoWidgetModel(nullptr),
                    "OtherLoginWidget_layout_widget", 2, kSignOnFonts);
    if (id == "LogOutWidget") {
        auto* model = new zobrin::GenericInfoWidgetModel(nullptr);
        auto* view =
            Bind(new kestova::LogOutWidgetView(), model, "LogOutWidget_layout_widget", 1, kSignOnFonts);
        // Here the controller is registered after Bind, so it receives a view that already has its
        // model and layout, the reverse of the base sign-in and email login widgets.
        Register<kestova::LogoutWidgetController>(model, view, "LogoutWidgetController");
        return view;
    }
    if (id == "DeleteConfirmationInfoWidget")
        return Bind(new kestova::DeleteConfirmationWidget(), new zobrin::KSGenericWidgetModel<bool>(false),
                    "DeleteConfirmationWidget_layout_widget", 1, kDeleteAccountFonts);
    if (id == "GenericDeleteInfoWidget")
        return Bind(new kestova::GenericDeleteInfoWidget(), new zobrin::KSGenericWidgetModel<bool>(false),
                    "GenericDeleteInfoWidget_layout_widget", 1, kDeleteAccountFonts);
    if (id == "DeleteMyAccountWidget")
        return Bind(new kestova::DeleteMyAccountWidget(UnsubscribeLinkEnabled()),
                    new zobrin::KSGenericWidgetModel<bool>(false), "DeleteMyAccountWidget_layout_widget", 1,
                    kDeleteAccountFonts);
    if (id == "SwitchAccountsWidget") return CreateSwitchAccountsWidgetView();
    if (id == "VerifyEmailWidget") return CreateVerifyEmailWidgetView();
    // Reuses the email login view and model with another layout, but registers no controller, does
    // not set isSingleSignOn and reads no popup parameters.
    if (id == "EditEmailWidget")
        return Bind(new kestova::EmailLoginWidgetView(),
                    new kestova::EmailLoginWidgetModel(kEmailFieldFont, 10, kWhite, kWhite),
                    "EditEmailWidget_layout_widget", 1, kSignOnFonts);
    if (id == "RestorePasswordWidget")
        return Bind(new kestova::RestorePasswordWidgetView(),
                    new kestova::RestorePasswordWidgetModel(kEmailFieldFont, 10, kWhite, kWhite),
                    "RestorePasswordWidget_layout_widget", 1, kVerificationFonts);
    if (id == "ReconnectGenericInfoWidget") return ReconnectInfo();
    if (id == "LogoutConfirmationWidget") return CreateLogoutConfirmationWidgetView();
    return nullptr;
}

}  // namespace lvb
